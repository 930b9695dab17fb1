#!/usr/bin/env python3
"""The differential sweep of the icon check against the system's icon readers, run by hand (not
in CI), through tests/sweep/icon-sweep.sh, which builds the child program, starts Wine in the
sweep's own prefix (build/sweep/wineprefix, with Wine's crash dialog off) and runs this script:

  tests/sweep/icon-sweep.sh [--per-kind N] [--seed S] [--kinds k1,k2] [--timeout SECONDS]

With a fixed seed (39 unless given) it makes mutants of real programs (this build's launcher and
plug-ins, the i686 launcher when it is built, programs of the prefix's system32, and resource-only
libraries built here whose icons hold PNG images) and of icon files (those of the project's
resources, and icons built here of bitmap and PNG images from 16 to 768 pixels): cuts; bytes of every field of the PE
headers, of resource directories, data entries, icon groups and image headers (BITMAPINFOHEADER
fields, PNG IHDR, truncated IDAT); an image moved to the file's end, cut so that the file ends on
a page. The child (IconSweepChild.cpp) judges each mutant with the launcher's check and hands
every one it calls sound to ExtractIconExA and SHGetFileInfoA; a crash or a hang there (no word
for --timeout seconds) is a fault. Faulty mutants are kept in build/sweep/faults, and a table of
mutants by kind (damaged, sound, crashes, hangs) is printed and written to build/sweep/counts.txt.

The class section-table mutates a program's section table: a row's start, raw size, file offset
or virtual size, at the edges of the readers' 32-bit sums among other values; the number of
sections; the rows' order; the resource section moved to the top of the address space, the
tree's addresses with it; a decoy row beside the resource section's, for a copy of its bytes,
either copy damaged. The sweep's own parser finds every address by the readers' rule
(PeFile.section_of).

The class bitmap-size claims a bitmap image's width and height at their extremes or inside the
real sizes, against bit counts and compressions, in programs and icon files alike. With
--bitmap-claims (as with --png-claims) it makes no mutants: it measures which bitmap header claims
the readers survive, draw, and how long they take, as grids written to build/sweep.

The class ne-table mutates 16-bit (NE) programs built here of the icon files' images (the family
"ne"): the header's offsets of the resource table and the resident names (in either order, at
differences around 8, past the file, into the header or an icon's bytes), the alignment shift, a
type's id or count, a row's offset, length or id (shifted past the file's end), an icon group's
header and the ids it names, the closing type, the file cut inside the table or ending on a page
after it. The class png-chunks puts a chunk of any kind into a PNG image, before or after the
image data or after an early IEND, claiming a length that fits the image, passes it by a byte or
claims up to 4 GiB; or changes a chunk's length in place, or cuts the image's size inside a
chunk; in programs, icon files and 16-bit programs. Both come after the earlier kinds and draw
their own seeds from a generator of their own, so that a seed still makes the earlier kinds'
mutants as before. A sound mutant whose reading by both readers takes a second or more counts as
slow, and is kept with the faults; so is every crash and hang. With --png-chunks it makes no
mutants: it measures which chunks the readers read, before and after the image data, and what a
claimed length costs them.
"""
import argparse
import itertools
import os
import random
import select
import shutil
import struct
import subprocess
import sys
import time
import zlib

# A read of both readers that takes this many seconds or more counts as slow.
SLOW_READ = 1.0

# ---------------------------------------------------------------- little-endian fields

def u8(b, o):
    return b[o]


def u16(b, o):
    return struct.unpack_from('<H', b, o)[0]


def u32(b, o):
    return struct.unpack_from('<I', b, o)[0]


def put(b, o, width, value):
    value &= (1 << (8 * width)) - 1
    if o + width > len(b):
        b.extend(b'\0' * (o + width - len(b)))
    b[o:o + width] = value.to_bytes(width, 'little')


def get(b, o, width):
    return int.from_bytes(b[o:o + width], 'little')


def interesting(rng, value, width):
    """A value for a field of `width` bytes that once held `value`: the edges of its range, the
    neighbours of the old value, a flipped bit, a high word added, or any value."""
    top = (1 << (8 * width)) - 1
    choices = [0, 1, 2, 3, 4, 8, 16, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
               0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, value + 1, value - 1, value + 2, value - 2,
               value + 4, value - 4, value + 8, value - 8, value + 16, value - 16, value * 2,
               value // 2, value ^ (1 << rng.randrange(8 * width)), value | 0x10000,
               value ^ 0x80000000, value + 0x1000, value - 0x1000, rng.getrandbits(8 * width)]
    return rng.choice(choices) & top


# ---------------------------------------------------------------- images built here

def png_chunk(kind, data):
    return (struct.pack('>I', len(data)) + kind + data +
            struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))


def make_png(size, rng):
    """An RGBA PNG of `size` x `size` pixels: a gradient with a few random blocks."""
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes(((x * 255) // size, (y * 255) // size, 128, 255 if x + y > 2 else 0))
        rows.append(bytes(row))
    raw = b''.join(rows)
    ihdr = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', ihdr) +
            png_chunk(b'IDAT', zlib.compress(raw, 6)) + png_chunk(b'IEND', b''))


def make_chunky_png(size, rng):
    """make_png's image with the chunks real icons carry: sRGB, gAMA, pHYs, a tEXt and an iCCP
    profile before the image data, a tEXt after it."""
    png = make_png(size, rng)
    ihdr_end = 33
    idat = png.index(b'IDAT') - 4
    idat_end = idat + 12 + int.from_bytes(png[idat:idat + 4], 'big')
    before = (png_chunk(b'sRGB', b'\0') + png_chunk(b'gAMA', struct.pack('>I', 45455)) +
              png_chunk(b'pHYs', struct.pack('>IIB', 3780, 3780, 1)) +
              png_chunk(b'tEXt', b'Software\0icon sweep') +
              png_chunk(b'iCCP', b'icc\0\0' + zlib.compress(bytes(rng.randrange(256)
                                                                for _ in range(200)))))
    after = png_chunk(b'tEXt', b'Comment\0' + bytes(rng.randrange(32, 127) for _ in range(40)))
    return png[:ihdr_end] + before + png[ihdr_end:idat_end] + after + png[idat_end:]


def make_bmp_image(size, bits, rng):
    """An icon image of `size` pixels and `bits` bits a pixel: header, colour table, colour rows,
    mask rows."""
    colours = 1 << bits if bits <= 8 else 0
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    table = b''.join(bytes((rng.randrange(256), rng.randrange(256), rng.randrange(256), 0))
                     for _ in range(colours))
    stride = (size * bits + 31) // 32 * 4
    pixels = bytes(rng.randrange(256) for _ in range(stride * size))
    mask_stride = (size + 31) // 32 * 4
    mask = bytes(mask_stride * size)
    return header + table + pixels + mask


def make_ico(images):
    """An icon file of (width, height, bits, bytes) images."""
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for width, height, bits, data in images:
        out += struct.pack('<BBBBHHII', width & 0xFF, height & 0xFF, 0, 0, 1, bits, len(data),
                           offset)
        offset += len(data)
    for _, _, _, data in images:
        out += data
    return bytes(out)


# ---------------------------------------------------------------- what a file holds

class Image:
    """An icon image: where its bytes lie and where its size is said."""
    def __init__(self, offset, size, size_field, rva_field=None):
        self.offset = offset
        self.size = size
        self.size_field = size_field  # where the image's size is stored (4 bytes)
        self.rva_field = rva_field    # a program's data-entry address, or an icon file's offset


def image_kind(data, image):
    start = bytes(data[image.offset:image.offset + 8])
    if start == b'\x89PNG\r\n\x1a\n':
        return 'png'
    return 'bmp'


class PeFile:
    """The parts of a PE file the sweep mutates."""
    def __init__(self, data):
        self.ok = False
        self.fields = []        # (offset, width) of every header field
        self.directories = []   # (offset, entries, level)
        self.data_entries = []  # (offset, type)
        self.groups = []        # (offset, size)
        self.images = []        # Image
        if len(data) < 64 or data[:2] != b'MZ':
            return
        self.fields += [(0, 2), (0x3C, 4)] + [(o, 2) for o in range(2, 0x3C, 2)]
        header = u32(data, 0x3C)
        if header + 24 > len(data) or data[header:header + 4] != b'PE\0\0':
            return
        self.header = header
        self.optional = header + 24
        self.fields += [(header, 4), (header + 4, 2), (header + 6, 2), (header + 8, 4),
                        (header + 12, 4), (header + 16, 4), (header + 20, 2), (header + 22, 2)]
        sections = u16(data, header + 6)
        optional_size = u16(data, header + 20)
        optional = header + 24
        magic = u16(data, optional)
        pe32 = magic == 0x10b
        if magic not in (0x10b, 0x20b):
            return
        o = optional
        layout = [(0, 2), (2, 1), (3, 1), (4, 4), (8, 4), (12, 4), (16, 4), (20, 4)]
        layout += [(24, 4), (28, 4)] if pe32 else [(24, 8)]
        layout += [(32, 4), (36, 4), (40, 2), (42, 2), (44, 2), (46, 2), (48, 2), (50, 2),
                   (52, 4), (56, 4), (60, 4), (64, 4), (68, 2), (70, 2)]
        if pe32:
            layout += [(72, 4), (76, 4), (80, 4), (84, 4), (88, 4), (92, 4)]
        else:
            layout += [(72, 8), (80, 8), (88, 8), (96, 8), (104, 4), (108, 4)]
        directories = 96 if pe32 else 112
        for i in range(16):
            layout += [(directories + 8 * i, 4), (directories + 8 * i + 4, 4)]
        self.fields += [(o + at, w) for at, w in layout if at + w <= optional_size]
        self.table = optional + optional_size
        self.sections = []
        for i in range(sections):
            row = self.table + 40 * i
            if row + 40 > len(data):
                return
            self.fields += [(row + at, w) for at, w in
                            [(0, 4), (4, 4), (8, 4), (12, 4), (16, 4), (20, 4), (24, 4), (28, 4),
                             (32, 2), (34, 2), (36, 4)]]
            self.sections.append((u32(data, row + 12), u32(data, row + 16), u32(data, row + 20),
                                  row))
        if u32(data, optional + directories - 4) <= 2:
            return
        root_rva = u32(data, optional + directories + 16)
        self.resource_slot = optional + directories + 16
        self.root_rva = root_rva
        self.root = None
        section = self.section_of(root_rva)
        if section is None:
            return
        va, raw, ptr, row = section
        self.root = ptr + root_rva - va
        self.resource_section = section
        self.walk(data, 0, 0, None, set())
        self.ok = True

    def section_of(self, rva):
        """The readers' rule: the first section in table order whose start is at most `rva` and
        whose end, its start plus its raw size summed in 32 bits, lies beyond it."""
        for section in self.sections:
            va, raw = section[0], section[1]
            if va <= rva < (va + raw) & 0xFFFFFFFF:
                return section
        return None

    def map(self, rva, size):
        section = self.section_of(rva)
        if section is None:
            return None
        return section[2] + rva - section[0]

    def walk(self, data, offset, level, kind, seen):
        at = self.root + offset
        if offset in seen or at + 16 > len(data) or len(seen) > 4000:
            return
        seen.add(offset)
        count = u16(data, at + 12) + u16(data, at + 14)
        if at + 16 + 8 * count > len(data):
            return
        self.directories.append((at, count, level, kind))
        for i in range(count):
            entry = at + 16 + 8 * i
            name = u32(data, entry)
            target = u32(data, entry + 4)
            entry_kind = kind if level > 0 else (name if name < 0x80000000 else None)
            if target & 0x80000000:
                if level < 2:
                    self.walk(data, target & 0x7FFFFFFF, level + 1, entry_kind, seen)
            elif level == 2 and self.root + target + 16 <= len(data):
                self.data_entry(data, self.root + target, entry_kind)

    def data_entry(self, data, at, kind):
        self.data_entries.append((at, kind))
        rva, size = u32(data, at), u32(data, at + 4)
        place = self.map(rva, size)
        if place is None or place + size > len(data):
            return
        if kind == 14:
            self.groups.append((place, size))
        elif kind == 3:
            self.images.append(Image(place, size, at + 4, at))


class IcoFile:
    def __init__(self, data):
        self.ok = len(data) >= 6 and u16(data, 0) == 0 and u16(data, 2) in (1, 2)
        self.images = []
        if not self.ok:
            return
        count = u16(data, 4)
        for i in range(count):
            entry = 6 + 16 * i
            if entry + 16 > len(data):
                break
            size, offset = u32(data, entry + 8), u32(data, entry + 12)
            if offset + size <= len(data):
                self.images.append(Image(offset, size, entry + 8, entry + 12))
        self.count = count


# ---------------------------------------------------------------- mutations

BMP_FIELDS = [(0, 4), (4, 4), (8, 4), (12, 2), (14, 2), (16, 4), (20, 4), (24, 4), (28, 4),
              (32, 4), (36, 4)]
IHDR_FIELDS = [(8, 4), (12, 4), (16, 4), (20, 4), (24, 1), (25, 1), (26, 1), (27, 1), (28, 1),
               (29, 4)]


def fix_ihdr_crc(data, image):
    at = image.offset
    if at + 33 <= len(data) and bytes(data[at + 12:at + 16]) == b'IHDR':
        put_be = zlib.crc32(bytes(data[at + 12:at + 29])) & 0xFFFFFFFF
        data[at + 29:at + 33] = struct.pack('>I', put_be)


def png_size_value(rng, value):
    """A claimed PNG width or height: around the real sizes, around the overflow edges, any."""
    return rng.choice([value + 1, value - 1, value * 2, value * 4, 1024, 2048, 4096, 8192,
                       16384, 23170, 23171, 32767, 32768, 32769, 46340, 46341, 65535, 65536,
                       0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0, 1, rng.randrange(1, 1 << 17),
                       rng.getrandbits(32)]) & 0xFFFFFFFF


def mutate_image_header(rng, data, image):
    if image_kind(data, image) == 'png':
        if rng.random() < 0.1:
            at = image.offset + rng.randrange(8)
            data[at] = rng.randrange(256)
            return 'png signature byte %d' % (at - image.offset)
        at, width = rng.choice(IHDR_FIELDS)
        old = int.from_bytes(data[image.offset + at:image.offset + at + width], 'big')
        if at in (16, 20):
            new = png_size_value(rng, old)
            if rng.random() < 0.3:
                other = 20 if at == 16 else 16
                data[image.offset + other:image.offset + other + 4] = new.to_bytes(4, 'big')
        else:
            new = interesting(rng, old, width)
        data[image.offset + at:image.offset + at + width] = new.to_bytes(width, 'big')
        fixed = at != 29 and rng.random() < 0.85
        if fixed:
            fix_ihdr_crc(data, image)
        return 'png IHDR +%d = %#x%s' % (at, new, ' (crc fixed)' if fixed else '')
    at, width = rng.choice(BMP_FIELDS)
    old = get(data, image.offset + at, width)
    new = interesting(rng, old, width)
    put(data, image.offset + at, width, new)
    return 'bitmap header +%d: %#x -> %#x' % (at, old, new)


# Claimed bitmap sides: the real ones and their edges, around the bounds, where width x bits
# wraps at 2^31 or 2^32 for each bit count, huge and negative.
BITMAP_SIDES = [0, 1, 2, 3, 4, 8, 15, 16, 17, 24, 32, 48, 64, 128, 256, 512, 768, 1023, 1024,
                1025, 2047, 2048, 2049, 4096, 32767, 32768, 65535, 65536, 0x01000000, 0x06000000,
                0x07FFFFFF, 0x08000000, 0x08000001, 0x0AAAAAAB, 0x0C000000, 0x10000000,
                0x10000001, 0x15555556, 0x20000000, 0x40000000, 0x40000001, 0x7FFFFFFF,
                0x80000000, 0x80000001, 0xC0000000, -1, -2, -16, -32, -1024, -2048, -0x10000000]
BITMAP_BITS = [0, 1, 2, 3, 4, 8, 15, 16, 24, 32, 33, 48, 64, 0x1000, 0x4000, 0x8000, 0xFFFF]
BITMAP_COMPRESSIONS = [0, 1, 2, 3, 4, 5, 6, 11, 0x7FFFFFFF, 0xFFFFFFFF]


def bitmap_side(rng, inside, limit):
    """A claimed width or height: `inside` one of 1 to `limit` (mostly the real ones), else an
    extreme, a wrap of some bit count's rows, or any 32 bits."""
    if inside:
        return rng.choice([rng.randrange(1, limit + 1), limit, limit - 1, 1, 2,
                           rng.choice([16, 24, 32, 48, 64, 128, 256, 512, 768, 1024, 2048])])
    how = rng.random()
    if how < 0.6:
        return rng.choice(BITMAP_SIDES)
    if how < 0.9:
        # Where width x bits, or rows x stride, reaches 2^31 or 2^32, and a little past it.
        bits = rng.choice([1, 2, 4, 8, 16, 24, 32, 64])
        return ((rng.choice([1 << 31, 1 << 32, 3 << 31]) + bits - 1) // bits + rng.choice(
            [-1, 0, 0, 1, 2, 8, rng.randrange(1 << 12)])) & 0xFFFFFFFF
    return rng.getrandbits(32)


def mutate_bitmap_size(rng, data, image):
    """A bitmap image's claimed width and height, at their extremes or inside the real ones
    (whether or not the image holds that many rows), against a bit count and a compression, and
    now and then its image size or colour count; sometimes as a 12-byte core header, whose fields
    are words."""
    at = image.offset
    inside = rng.random() < 0.5
    width = bitmap_side(rng, inside or rng.random() < 0.3, 1024)
    height = bitmap_side(rng, inside or rng.random() < 0.3, 2048)
    if inside and rng.random() < 0.2:
        height = 2 * width
    bits = get(data, at + 14, 2) if rng.random() < 0.6 else rng.choice(BITMAP_BITS)
    if rng.random() < 0.15:
        put(data, at, 4, 12)
        put(data, at + 4, 2, width)
        put(data, at + 6, 2, height)
        put(data, at + 8, 2, 1)
        put(data, at + 10, 2, bits)
        return 'core header claiming %d x %d, %d bits' % (width & 0xFFFF, height & 0xFFFF, bits)
    what = '%s x %s, %d bits' % (claim_name(width), claim_name(height), bits)
    put(data, at + 4, 4, width)
    put(data, at + 8, 4, height)
    put(data, at + 14, 2, bits)
    if rng.random() < 0.3:
        compression = rng.choice(BITMAP_COMPRESSIONS)
        put(data, at + 16, 4, compression)
        what += ', compression %#x' % compression
    if rng.random() < 0.15:
        field, name = rng.choice([(20, 'image size'), (32, 'colours used')])
        value = interesting(rng, get(data, at + field, 4), 4)
        put(data, at + field, 4, value)
        what += ', %s %#x' % (name, value)
    return 'bitmap header claiming ' + what


def mutate_png_idat(rng, data, image):
    if image_kind(data, image) != 'png':
        return None
    # The chunks after the signature.
    at = image.offset + 8
    end = image.offset + image.size
    idat = None
    while at + 12 <= end:
        length = int.from_bytes(data[at:at + 4], 'big')
        if bytes(data[at + 4:at + 8]) == b'IDAT':
            idat = (at, length)
            break
        at += 12 + length
    if idat is None:
        return None
    at, length = idat
    how = rng.randrange(4)
    if how == 0:
        # The image's size cut inside its IDAT.
        new = at + 8 + rng.randrange(max(1, length)) - image.offset
        put(data, image.size_field, 4, new)
        return 'image size cut inside IDAT: %d of %d' % (new, image.size)
    if how == 1:
        new = interesting(rng, length, 4)
        data[at:at + 4] = new.to_bytes(4, 'big')
        return 'IDAT length %d -> %d' % (length, new)
    if how == 2:
        # The compressed stream cut short, the chunk's length and CRC kept right.
        keep = rng.randrange(max(1, length))
        chunk = bytes(data[at + 8:at + 8 + keep])
        data[at:at + 4] = keep.to_bytes(4, 'big')
        data[at + 8:at + 8 + keep] = chunk
        crc = zlib.crc32(b'IDAT' + chunk) & 0xFFFFFFFF
        data[at + 8 + keep:at + 12 + keep] = crc.to_bytes(4, 'big')
        return 'IDAT stream cut to %d of %d bytes, CRC right' % (keep, length)
    # Bytes of the compressed stream changed, the CRC made right.
    for _ in range(rng.randrange(1, 8)):
        if length:
            data[at + 8 + rng.randrange(length)] = rng.randrange(256)
    crc = zlib.crc32(bytes(data[at + 4:at + 8 + length])) & 0xFFFFFFFF
    data[at + 8 + length:at + 12 + length] = crc.to_bytes(4, 'big')
    return 'IDAT stream bytes changed, CRC right'


def put_image_at_end(data, info, image, new, program, page_end=False):
    """`new` in place of the image, put at the end of the file (so that it ends the file on a 4 KiB
    page, with `page_end`), the image's entry saying its place and size. In a program the resource
    section grows to hold it; in a 16-bit program the row says both in units of the shift."""
    shift = getattr(info, 'shift', 0)
    place = len(data)
    if page_end:
        place = (len(data) + len(new) + 4095) // 4096 * 4096 - len(new)
    place = (place + (1 << shift) - 1) >> shift << shift
    data.extend(b'\0' * (place - len(data)))
    data.extend(new)
    if getattr(info, 'kind', '') == 'ne':
        units = (len(new) + (1 << shift) - 1) >> shift
        data.extend(b'\0' * ((units << shift) - len(new)))
        put(data, image.rva_field, 2, place >> shift)
        put(data, image.size_field, 2, units)
        return
    if program:
        va, raw, ptr, row = info.resource_section
        # Sections after it keep their bytes but claim none, so that the resources end the file.
        for _, _, other_ptr, other_row in info.sections:
            if other_ptr > ptr:
                put(data, other_row + 16, 4, 0)
        put(data, row + 16, 4, len(data) - ptr)
        put(data, row + 8, 4, max(u32(data, row + 8), len(data) - ptr))
        put(data, image.rva_field, 4, va + place - ptr)
    else:
        put(data, image.rva_field, 4, place)
    put(data, image.size_field, 4, len(new))


def image_to_page_end(rng, data, info, image, program):
    """The image's first n bytes moved to the end of the file, which then ends on a 4 KiB page;
    the image's size says n."""
    n = rng.choice([0, 1, 2, 3, 4, 5, 8, 12, 16, 20, 24, 32, 39, 40, 41, 48, 56, 64, 100,
                    rng.randrange(1, 300)])
    n = min(n, image.size) if rng.random() < 0.9 else n
    head = bytes(data[image.offset:image.offset + n]).ljust(n, b'\0')
    put_image_at_end(data, info, image, head, program, page_end=True)
    return 'image of %d bytes at the file end, on a page' % n


IMAGE_KINDS = ('image-header', 'png-idat', 'page-end', 'bitmap-size')


# ---------------------------------------------------------------- the section table

FAR = 0x7FFFFFF0


def relocate(data, info, base, delta):
    """Moves the resource section's addresses by `delta` in the copy of its bytes at file offset
    `base`: every data entry of the tree whose address lies in the section."""
    va, raw, ptr, row = info.resource_section
    for at, _ in info.data_entries:
        entry = base + at - ptr
        if entry + 4 > len(data) or not 0 <= at - ptr < raw:
            continue
        rva = u32(data, entry)
        if va <= rva < va + raw:
            put(data, entry, 4, rva + delta)


def damage_copy(rng, data, info, base):
    """Damages the copy of the resource section at `base` so that a reader walking it ends the
    program: the root's entries all pointing 2 GiB away, or an icon group counting 65,535 icons;
    or so that the check must refuse it: an icon image's header that is none."""
    va, raw, ptr, row = info.resource_section
    how = rng.random()
    groups = [g for g in info.groups if ptr <= g[0] < ptr + raw]
    images = [i for i in info.images if ptr <= i.offset < ptr + raw]
    if how < 0.2 and groups:
        put(data, base + rng.choice(groups)[0] - ptr + 4, 2, 0xFFFF)
        return 'an icon group counting 65,535'
    if how < 0.35 and images:
        put(data, base + rng.choice(images).offset - ptr, 4, 0xFFFFFFFF)
        return 'an image of no header'
    root = base + info.root - ptr
    entries = u16(data, root + 12) + u16(data, root + 14)
    for i in range(entries):
        put(data, root + 20 + 8 * i, 4, 0x80000000 | FAR)
    return 'the root pointing 2 GiB away'


def section_value(rng, info, data, row, field):
    """A new value for a section row's field: the edges of the 32-bit sums the readers make, the
    file's end, the root's place, or any value."""
    va, raw, ptr = u32(data, row + 12), u32(data, row + 16), u32(data, row + 20)
    into = (info.root_rva - va) & 0xFFFFFFFF
    top = 1 << 32
    if field == 12:
        special = [0xFFFFF000, 0xFFFFFFFF, top - raw, top - raw + 1, top - raw - 1,
                   info.root_rva, info.root_rva + 1, va + 0x1000, va - 0x1000]
    elif field == 16:
        special = [0, 1, 0x10, top - va, top - va - 1, top - va + 1, len(data) - ptr,
                   len(data) - ptr + 1, raw // 2, into, into + 1, into + 16, 0xFFFFFFFF]
    elif field == 20:
        special = [0, len(data), len(data) - raw, len(data) - 1, ptr + 0x200, ptr - 0x200,
                   rng.choice(info.sections)[2]]
    else:
        special = [0, 1, raw * 2, raw // 2, 0xFFFFFFFF]
    if rng.random() < 0.6:
        return rng.choice(special) & 0xFFFFFFFF
    return interesting(rng, u32(data, row + field), 4)


def add_row(rng, data, info, fields, before):
    """A row of `fields` (address, raw size, file offset, virtual size) put into the section table
    next to the resource section's, before or after it: inserted where the headers have room for
    one more row, else over another section's row. False when neither can be done."""
    va, raw, ptr, row = info.resource_section
    count = len(info.sections)
    end = info.table + 40 * count
    firsts = [p for _, r, p, _ in info.sections if r and p]
    room = end + 40 <= min(firsts + [u32(data, info.optional + 60)])
    address, raw_size, offset, virtual = fields
    new = bytearray(data[row:row + 40])
    put(new, 8, 4, virtual)
    put(new, 12, 4, address)
    put(new, 16, 4, raw_size)
    put(new, 20, 4, offset)
    if room:
        at = row if before else row + 40
        data[at:end + 40] = new + data[at:end]
        put(data, info.header + 6, 2, count + 1)
        return True
    others = [r for _, _, _, r in info.sections if r != row and (r < row) == before]
    if not others:
        return False
    at = rng.choice(others)
    data[at:at + 40] = new
    return True


def mutate_sections(rng, data, info):
    """The section table: a field of a row (its start, raw size, file offset, virtual size), the
    number of sections, the rows' order, the resource section moved to the top of the address
    space, or a second row for a copy of its bytes (a decoy) beside it, either copy damaged."""
    va, raw, ptr, row = info.resource_section
    rows = [r for _, _, _, r in info.sections]
    how = rng.random()
    if how < 0.3:
        target = row if rng.random() < 0.6 else rng.choice(rows)
        field = rng.choice([8, 12, 16, 20])
        old = u32(data, target + field)
        new = section_value(rng, info, data, target, field)
        put(data, target + field, 4, new)
        return 'section row %d +%d: %#x -> %#x' % ((target - info.table) // 40, field, old, new)
    if how < 0.4:
        old = len(rows)
        new = rng.choice([0, 1, old - 1, old + 1, old + 2, 96, 97, rng.randrange(200), 0xFFFF])
        put(data, info.header + 6, 2, new)
        return 'number of sections %d -> %d' % (old, new)
    if how < 0.5:
        if len(rows) < 2:
            return None
        other = rng.choice([r for r in rows if r != row])
        data[row:row + 40], data[other:other + 40] = data[other:other + 40], data[row:row + 40]
        return 'section rows %d and %d swapped' % ((row - info.table) // 40,
                                                   (other - info.table) // 40)
    # The resource section moved near the top of the address space: its start plus its raw size
    # around 2^32, the root and the data entries moved with it.
    moved = ''
    if how < 0.65 or rng.random() < 0.5:
        delta_end = rng.choice([-0x1000, -0x200, -0x10, -1, 0, 1, 0x10, 0x200, 0x1000])
        new_va = ((1 << 32) - raw + delta_end) & 0xFFFFFFFF
        if not 0 <= info.root_rva - va < (1 << 32) - new_va:
            return None
        delta = (new_va - va) & 0xFFFFFFFF
        relocate(data, info, ptr, delta)
        put(data, info.resource_slot, 4, info.root_rva + delta)
        put(data, row + 12, 4, new_va)
        moved = 'moved to %#x (its end %#x)' % (new_va, new_va + raw)
        va = new_va
        if how < 0.65:
            return 'resource section ' + moved
    # A decoy: the section's bytes copied to the file's end, a row for the copy beside its own.
    base = (len(data) + 0x1FF) // 0x200 * 0x200
    copy = bytes(data[ptr:ptr + raw])
    data.extend(b'\0' * (base - len(data)))
    data.extend(copy)
    damaged = 'neither damaged'
    which = rng.random()
    if which < 0.4:
        damaged = 'the decoy damaged: ' + damage_copy(rng, data, info, base)
    elif which < 0.8:
        damaged = 'the resource section damaged: ' + damage_copy(rng, data, info, ptr)
    decoy_raw = rng.choice([raw, raw, raw - 1, raw + 1, raw // 2, 0, 1, 0x10,
                            rng.randrange(1, raw + 1), (1 << 32) - va,
                            (1 << 32) - va + 0x1000]) & 0xFFFFFFFF
    if rng.random() < 0.3:
        put(data, row + 16, 4, rng.choice([raw, raw - 1, raw // 2, (1 << 32) - va, 0x10, 0]))
    decoy_va = va if rng.random() < 0.8 else rng.choice([va - 0x1000, va + 0x10, 0xFFFFF000])
    virtual = rng.choice([raw, 0, decoy_raw, 0xFFFFFFFF])
    before = rng.random() < 0.5
    own_raw = u32(data, row + 16)
    if not add_row(rng, data, info, (decoy_va & 0xFFFFFFFF, decoy_raw, base, virtual), before):
        return None
    return 'decoy %s the resource row: (%#x, raw %#x) beside (%#x, raw %#x), %s%s' % (
        'before' if before else 'after', decoy_va & 0xFFFFFFFF, decoy_raw, va, own_raw, damaged,
        ', resource section ' + moved if moved else '')


def mutate_image(rng, kind, data, info, program):
    """The mutations of one icon image, alike in programs and .ico files."""
    if kind == 'image-header':
        return mutate_image_header(rng, data, rng.choice(info.images))
    if kind == 'png-idat':
        pngs = [i for i in info.images if image_kind(data, i) == 'png']
        return mutate_png_idat(rng, data, rng.choice(pngs)) if pngs else None
    if kind == 'bitmap-size':
        bitmaps = [i for i in info.images if i.size >= 40 and u32(data, i.offset) == 40]
        return mutate_bitmap_size(rng, data, rng.choice(bitmaps)) if bitmaps else None
    return image_to_page_end(rng, data, info, rng.choice(info.images), program)


def mutate_program(rng, kind, data, info):
    if kind == 'cut':
        if rng.random() < 0.5 and info.ok:
            va, raw, ptr, row = info.resource_section
            cut = ptr + rng.randrange(max(1, raw))
        else:
            cut = rng.randrange(len(data))
        del data[cut:]
        return 'cut at %d' % cut
    if kind == 'pe-header':
        at, width = rng.choice(info.fields)
        old = get(data, at, width)
        new = interesting(rng, old, width)
        put(data, at, width, new)
        return 'header field at %#x (%d bytes): %#x -> %#x' % (at, width, old, new)
    if kind == 'res-directory':
        how = rng.random()
        languages = [d for d in info.directories if d[2] == 2 and d[3] in (3, 14) and d[1]]
        if how < 0.15 and languages:
            # A language directory that counts no entry, its first entry's bytes then anything.
            at, count, level, _ = rng.choice(languages)
            put(data, at + 12, 4, 0)
            target = interesting(rng, u32(data, at + 20), 4)
            if rng.random() < 0.7:
                put(data, at + 20, 4, target)
            return 'language directory counts none, the entry after it %#x' % u32(data, at + 20)
        if how < 0.3:
            # The root's icon or group type with a high word, and its subtree damaged too.
            root = info.directories[0][0]
            named = u16(data, root + 12)
            types = [root + 16 + 8 * i for i in range(named, info.directories[0][1])
                     if u32(data, root + 16 + 8 * i) in (3, 14)]
            if types:
                entry = rng.choice(types)
                kind_id = u32(data, entry)
                put(data, entry, 4, kind_id | (rng.choice([1, 2, 0x8000, 0xFFFF]) << 16))
                entries = [d[0] for d in info.data_entries if d[1] == kind_id]
                below = [d for d in info.directories if d[3] == kind_id and d[1]]
                what = 'nothing'
                if entries and rng.random() < 0.4:
                    field = rng.choice(entries) + rng.choice([0, 4])
                    put(data, field, 4, interesting(rng, u32(data, field), 4))
                    what = 'a data entry'
                elif below and rng.random() < 0.85:
                    at, count, level, _ = rng.choice(below)
                    field = at + 16 + 8 * rng.randrange(count) + rng.choice([4, 4, 0])
                    put(data, field, 4, interesting(rng, u32(data, field), 4))
                    what = 'a level %d directory entry' % level
                return 'root type %d given the id %#x, %s under it changed' % (
                    kind_id, u32(data, entry), what)
        # Mostly the icon and group subtrees and the root.
        pool = [d for d in info.directories if d[3] in (3, 14) or d[2] == 0]
        at, count, level, _ = rng.choice(pool or info.directories)
        if count and rng.random() < 0.7:
            entry = at + 16 + 8 * rng.randrange(count)
            field = entry + 4 * rng.randrange(2)
            old = u32(data, field)
            how = rng.randrange(3)
            if how == 0 and field == entry:
                new = (old & 0xFFFF) | (rng.randrange(1, 0x10000) << 16)
            elif how == 1:
                new = old ^ 0x80000000
            else:
                new = interesting(rng, old, 4)
            put(data, field, 4, new)
            return 'level %d entry %s: %#x -> %#x' % (
                level, 'name' if field == entry else 'target', old, new)
        field = rng.choice([(at, 4), (at + 4, 4), (at + 8, 2), (at + 10, 2), (at + 12, 2),
                            (at + 12, 2), (at + 14, 2), (at + 14, 2)])
        old = get(data, field[0], field[1])
        new = interesting(rng, old, field[1]) if rng.random() < 0.5 else rng.choice(
            [0, old + 1, old - 1]) & 0xFFFF
        put(data, field[0], field[1], new)
        return 'level %d directory +%d: %#x -> %#x' % (level, field[0] - at, old, new)
    if kind == 'data-entry':
        pool = [d for d in info.data_entries if d[1] in (3, 14)]
        at, _ = rng.choice(pool or info.data_entries)
        field, width = rng.choice([(0, 4), (0, 4), (4, 4), (4, 4), (8, 4), (12, 4)])
        old = get(data, at + field, width)
        new = interesting(rng, old, width)
        put(data, at + field, width, new)
        return 'data entry +%d: %#x -> %#x' % (field, old, new)
    if kind == 'icon-group':
        place, size = rng.choice(info.groups)
        rows = (size - 6) // 14
        if rng.random() < 0.25 or rows <= 0:
            field, width = rng.choice([(0, 2), (2, 2), (4, 2)])
        else:
            row = 6 + 14 * rng.randrange(rows)
            field, width = rng.choice([(row, 1), (row + 1, 1), (row + 2, 1), (row + 3, 1),
                                       (row + 4, 2), (row + 6, 2), (row + 8, 4), (row + 12, 2)])
        old = get(data, place + field, width)
        new = interesting(rng, old, width)
        put(data, place + field, width, new)
        return 'icon group +%d: %#x -> %#x' % (field, old, new)
    if kind in IMAGE_KINDS:
        return mutate_image(rng, kind, data, info, True)
    if kind == 'section-table':
        return mutate_sections(rng, data, info)
    if kind == 'random-bytes':
        va, raw, ptr, row = info.resource_section
        for _ in range(rng.randrange(1, 5)):
            data[ptr + rng.randrange(max(1, min(raw, len(data) - ptr)))] = rng.randrange(256)
        return 'random bytes in the resources'
    return None


def mutate_icon(rng, kind, data, info):
    if kind == 'cut':
        cut = rng.randrange(len(data))
        del data[cut:]
        return 'cut at %d' % cut
    if kind == 'ico-directory':
        count = min(info.count, (len(data) - 6) // 16)
        if rng.random() < 0.25 or count == 0:
            field, width = rng.choice([(0, 2), (2, 2), (4, 2)])
        else:
            entry = 6 + 16 * rng.randrange(count)
            field, width = rng.choice([(entry, 1), (entry + 1, 1), (entry + 2, 1), (entry + 3, 1),
                                       (entry + 4, 2), (entry + 6, 2), (entry + 8, 4),
                                       (entry + 12, 4)])
        old = get(data, field, width)
        new = interesting(rng, old, width)
        put(data, field, width, new)
        return 'directory +%d: %#x -> %#x' % (field, old, new)
    if not info.images:
        return None
    if kind in IMAGE_KINDS:
        return mutate_image(rng, kind, data, info, False)
    if kind == 'random-bytes':
        for _ in range(rng.randrange(1, 5)):
            data[rng.randrange(len(data))] = rng.randrange(256)
        return 'random bytes'
    return None


# ---------------------------------------------------------------- 16-bit programs

NE_HEADER = 0x40
NE_ICON = 0x8003
NE_GROUP = 0x800E


class NeFile:
    """The parts of a 16-bit (NE) program the sweep mutates: its header's two offsets, the
    resource table (walked to its closing type, every type), its icon rows and groups."""
    kind = 'ne'

    def __init__(self, data):
        self.ok = False
        self.types = []    # (offset, id, count)
        self.rows = []     # (offset, type id)
        self.images = []   # Image: offset and size in bytes; the row's offset and length fields
        self.groups = []   # (offset, size, row)
        if len(data) < 64 or data[:2] != b'MZ':
            return
        self.header = u32(data, 0x3C)
        if self.header + 64 > len(data) or data[self.header:self.header + 2] != b'NE':
            return
        self.table = self.header + u16(data, self.header + 0x24)
        if self.table + 2 > len(data):
            return
        self.shift = u16(data, self.table)
        if self.shift > 16:
            return
        at = self.table + 2
        while at + 2 <= len(data) and u16(data, at) != 0 and len(self.types) < 1000:
            if at + 8 > len(data):
                return
            type_id, count = u16(data, at), u16(data, at + 2)
            if at + 8 + 12 * count > len(data):
                return
            self.types.append((at, type_id, count))
            for i in range(count):
                row = at + 8 + 12 * i
                self.rows.append((row, type_id))
                offset = u16(data, row) << self.shift
                size = u16(data, row + 2) << self.shift
                if offset + size > len(data):
                    continue
                if type_id == NE_ICON:
                    self.images.append(Image(offset, size, row + 2, row))
                elif type_id == NE_GROUP:
                    self.groups.append((offset, size, row))
            at += 8 + 12 * count
        self.end = at
        self.ok = True


def make_ne_program(images, rng):
    """A 16-bit program whose resources are the icon images (width, height, bits, bytes) in one or
    two icon groups, among other types (a named type, a version-like one), as a linker lays them
    out: the header, the resource table, the resident names, then the resources aligned to the
    table's shift."""
    shift = rng.choice([4, 4, 4, 9, 0, 1, 6])
    # Offsets and lengths are words in units of the shift: large enough units for the whole file.
    while sum(len(data) + (1 << shift) for _, _, _, data in images) + 0x1000 > 0xFFFF << shift:
        shift += 1
    count = len(images)
    split = rng.randrange(1, count) if count > 1 and rng.random() < 0.4 else count
    groups = [list(range(split))] + ([list(range(split, count))] if split < count else [])
    blobs = [data for _, _, _, data in images]
    for members in groups:
        group = bytearray(struct.pack('<HHH', 0, 1, len(members)))
        for k in members:
            width, height, bits, data = images[k]
            group += struct.pack('<BBBBHHIH', width & 0xFF, height & 0xFF, 0, 0, 1, bits,
                                 len(data), k + 1)
        blobs.append(bytes(group))
    other = [(0x0050, [b'\x03ABC']), (0x8010, [b'\x00' * 64])] if rng.random() < 0.6 else []
    for _, datas in other:
        blobs += datas
    types = []
    if other and rng.random() < 0.5:
        types.append((other[0][0], [count + len(groups)]))
    types.append((NE_ICON, list(range(count))))
    types.append((NE_GROUP, list(range(count, count + len(groups)))))
    if other:
        if not types[0][0] == other[0][0]:
            types.append((other[0][0], [count + len(groups)]))
        types.append((other[1][0], [count + len(groups) + 1]))
    if rng.random() < 0.3:
        types[-2:] = types[-2:][::-1]
    table_size = 2 + sum(8 + 12 * len(rows) for _, rows in types) + 2
    names = b'\x04NEWP\x00\x00\x00'
    data = bytearray(NE_HEADER + 64)
    data[0:2] = b'MZ'
    put(data, 0x3C, 4, NE_HEADER)
    data[NE_HEADER:NE_HEADER + 2] = b'NE'
    put(data, NE_HEADER + 0x24, 2, 64)
    put(data, NE_HEADER + 0x26, 2, 64 + table_size)
    put(data, NE_HEADER + 0x32, 2, shift)
    places = []
    at = NE_HEADER + 64 + table_size + len(names)
    for blob in blobs:
        at = (at + (1 << shift) - 1) >> shift << shift
        places.append(at)
        at += len(blob)
    table = bytearray(struct.pack('<H', shift))
    for type_id, rows in types:
        table += struct.pack('<HHI', type_id, len(rows), 0)
        for k in rows:
            units = (len(blobs[k]) + (1 << shift) - 1) >> shift
            table += struct.pack('<HHHHHH', places[k] >> shift, units, 0x1C30,
                                 0x8001 + (k if k < count else k - count), 0, 0)
    table += b'\0\0'
    data += table + names
    for place, blob in zip(places, blobs):
        data.extend(b'\0' * (place - len(data)))
        data += blob
    data.extend(b'\0' * (-len(data) % (1 << shift)))
    return bytes(data)


def ne_value(rng, info, data, old, width=2):
    """A new value for a field of a 16-bit program's table: the file's end in units of the shift
    and its neighbours, the edges of the word, or an interesting value."""
    end = len(data) >> info.shift
    if rng.random() < 0.4:
        return rng.choice([end, end + 1, end - 1, 0xFFFF, 0xFFF0, 0x8000, 0, 1]) & 0xFFFF
    return interesting(rng, old, width)


def mutate_ne_table(rng, data, info):
    """A 16-bit program's resource table as the readers walk it: the header's offsets of the
    resource table and the resident names (in either order, at differences of 0 to 10, past the
    file, into the header or an icon's bytes), the alignment shift, a type's id or count, a row's
    offset, length or id, an icon group's header or ids, the closing type, the file cut inside
    the table or ending on a page after it."""
    header = info.header
    resources = u16(data, header + 0x24)
    names = u16(data, header + 0x26)
    how = rng.random()
    if how < 0.15:
        images = [i.offset for i in info.images]
        new = rng.choice([0xFFF0, 0xFFFF, 0x0100, names + 1, names + rng.randrange(1, 64),
                          rng.randrange(0, 0x40), len(data) - header, len(data) - header + 2,
                          len(data) - header - 2,
                          (rng.choice(images) - header + rng.randrange(64)) if images else 0,
                          interesting(rng, resources, 2)]) & 0xFFFF
        put(data, header + 0x24, 2, new)
        return 'resource table offset %#x -> %#x (resident names at %#x)' % (resources, new, names)
    if how < 0.27:
        new = rng.choice([resources + rng.randrange(0, 11), resources - 1, resources - 8, 0,
                          0xFFFF, interesting(rng, names, 2)]) & 0xFFFF
        put(data, header + 0x26, 2, new)
        return 'resident names offset %#x -> %#x (resource table at %#x)' % (names, new, resources)
    if how < 0.37:
        new = rng.choice(list(range(0, 21)) + [31, 32, 33, 36, 48, 0x8004, 0xFFFF,
                                                info.shift + 1, info.shift - 1]) & 0xFFFF
        put(data, info.table, 2, new)
        return 'shift %d -> %d' % (info.shift, new)
    if how < 0.52 and info.types:
        at, type_id, count = rng.choice(info.types)
        if rng.random() < 0.5:
            new = rng.choice([0, NE_ICON, NE_GROUP, 0x0003, 0x000E, 0x880E, 0x8005, 0x8001,
                              rng.randrange(1, 0x8000), rng.randrange(0x10000)])
            put(data, at, 2, new)
            return 'type %#x id -> %#x' % (type_id, new)
        new = rng.choice([0, count + 1, count - 1, count + 2, 0xFFFF, 0x7FFF,
                          rng.randrange(0x10000)]) & 0xFFFF
        put(data, at + 2, 2, new)
        return 'type %#x count %d -> %d' % (type_id, count, new)
    if how < 0.75 and info.rows:
        row, type_id = rng.choice(info.rows)
        field = rng.choice([0, 0, 2, 2, 6])
        old = u16(data, row + field)
        if field == 6:
            new = rng.choice([old ^ 0x8000, old + 1, old - 1, 0x8000, 0, interesting(rng, old, 2)])
        else:
            new = ne_value(rng, info, data, old)
        put(data, row + field, 2, new)
        return 'type %#x row +%d: %#x -> %#x' % (type_id, field, old, new & 0xFFFF)
    if how < 0.88 and info.groups:
        place, size, row = rng.choice(info.groups)
        rows = u16(data, place + 4) if place + 6 <= len(data) else 0
        if rng.random() < 0.4 or rows == 0 or place + 6 + 14 * rows > len(data):
            field = rng.choice([0, 2, 4])
            old = u16(data, place + field)
            new = rng.choice([1, 0, 2, 3, 4, old + 1, old - 1, 0xFFFF, interesting(rng, old, 2)])
        else:
            field = 6 + 14 * rng.randrange(rows) + 12
            old = u16(data, place + field)
            new = rng.choice([old + 1, old + 20, 0, old | 0x8000, 0x8000, interesting(rng, old, 2)])
        put(data, place + field, 2, new)
        return 'icon group +%d: %#x -> %#x' % (field, old, new & 0xFFFF)
    if how < 0.94:
        new = rng.choice([0x8005, NE_ICON, NE_GROUP, 0x0050])
        put(data, info.end, 2, new)
        if rng.random() < 0.5:
            put(data, info.end + 2, 2, rng.choice([0, 1, 0xFFFF]))
        if rng.random() < 0.5:
            del data[info.end + 8:]
            data.extend(b'\0' * (-len(data) % 4096))
            return 'closing type -> %#x, the file cut after it to a page' % new
        return 'closing type -> %#x' % new
    if rng.random() < 0.5:
        cut = rng.randrange(info.table, info.end + 2)
        del data[cut:]
        return 'cut inside the resource table at %d' % cut
    del data[info.end + 2:]
    data.extend(b'\0' * (-len(data) % 4096))
    return 'the file ending on a page after the resource table'


# ---------------------------------------------------------------- PNG chunks

def png_chunk_claim(rng, left):
    """A claimed chunk length, `left` bytes of the image following the chunk's header: lengths that
    fit and their edges (the CRC one byte past), up to the claims the readers take for seconds and
    those they refuse at once."""
    return rng.choice([left - 4, left - 3, left - 5, left, left + 1, 0, 1, 16, 13,
                       rng.randrange(1 << 20), 0x00100000, 0x01000000, 0x10000000, 0x40000000,
                       0x7FFF0000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                       rng.getrandbits(32)]) & 0xFFFFFFFF


def mutate_png_chunks(rng, data, info, image, program):
    """A PNG image's chunks as the readers read them up to the image data: a chunk of any kind put
    before the image data (or after it, or after an early IEND) claiming a length that fits the
    image, passes it by a byte or claims far more; a chunk's length changed in place; the image's
    size cut inside a chunk before the image data. A changed image is put at the file's end."""
    png = bytes(data[image.offset:image.offset + image.size])
    chunks = png_chunks(png)
    idat = next((c for c in chunks if c[2] == b'IDAT'), None)
    if idat is None or not chunks or chunks[0][2] != b'IHDR':
        return None
    how = rng.random()
    if how < 0.2:
        at, length, kind = rng.choice(chunks)
        new = png_chunk_claim(rng, image.size - at - 8)
        data[image.offset + at:image.offset + at + 4] = new.to_bytes(4, 'big')
        return '%s chunk length %#x -> %#x in place' % (kind.decode('latin-1'), length, new)
    if how < 0.3:
        before = [c for c in chunks if c[0] < idat[0] and c[2] != b'IHDR'] or [idat]
        at, length, kind = rng.choice(before)
        cut = at + rng.randrange(12 + length)
        put(data, image.size_field, 2 if getattr(info, 'kind', '') == 'ne' else 4,
            cut >> getattr(info, 'shift', 0))
        return 'image size cut inside %s at %d' % (kind.decode('latin-1'), cut)
    kind = rng.choice(PNG_CHUNK_KINDS[:-1] + [b'tEXt', b'zTXt', b'iTXt', b'sPLT'])
    after = how > 0.85
    early_end = 0.75 < how <= 0.85
    places = [c[0] for c in chunks if 8 < c[0] <= idat[0]]
    at = idat[0] + 12 + idat[1] if after else rng.choice(places)
    held = rng.choice([16, 16, 0, 4, rng.randrange(64)])
    if rng.random() < 0.3:
        held = rng.randrange(1 << 12)
    body = bytes(rng.randrange(256) for _ in range(min(held, 64))) + bytes(max(0, held - 64))
    # The bytes the image holds after the new chunk's length and type (its CRC aside).
    claim = held if rng.random() < 0.2 else png_chunk_claim(rng, len(png) - at + held)
    chunk = claim.to_bytes(4, 'big') + kind + body
    if claim == held:
        chunk += struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    new = png[:at] + (png_chunk(b'IEND', b'') if early_end else b'') + chunk + png[at:]
    put_image_at_end(data, info, image, new, program)
    return '%s claiming %#x (%d held) %s' % (
        kind.decode('latin-1'), claim, held,
        'after the image data' if after else 'after an early IEND' if early_end else
        'at %d, before the image data' % at)


# Kinds added later come last, so that a seed still makes the same mutants of the earlier ones.
PROGRAM_KINDS = ['cut', 'pe-header', 'res-directory', 'data-entry', 'icon-group', 'image-header',
                 'png-idat', 'page-end', 'random-bytes', 'section-table', 'bitmap-size']
ICON_KINDS = ['cut', 'ico-directory', 'image-header', 'png-idat', 'page-end', 'random-bytes',
              'bitmap-size']
# Swept after all of those, each on its own pool of seeds: PNG chunks (in programs, icon files and
# 16-bit programs), and a 16-bit program's resource table (the family 'ne').
def mutate_later(rng, kind, data, info, program):
    if kind == 'ne-table':
        return mutate_ne_table(rng, data, info)
    pngs = [i for i in info.images if image_kind(data, i) == 'png']
    return mutate_png_chunks(rng, data, info, rng.choice(pngs), program) if pngs else None


# ---------------------------------------------------------------- seeds

def build_png_library(work, name, ico, cross):
    """A resource-only library holding `ico` as its icon, made with the cross tools."""
    ico_path = os.path.join(work, name + '.ico')
    with open(ico_path, 'wb') as f:
        f.write(ico)
    rc = os.path.join(work, name + '.rc')
    with open(rc, 'w') as f:
        f.write('1 ICON "%s"\n' % ico_path)
    obj = os.path.join(work, name + '.o')
    out = os.path.join(work, name + '.dll')
    subprocess.run([cross + 'windres', rc, '-O', 'coff', '-o', obj], check=True)
    subprocess.run([cross + 'gcc', '-shared', '-nostdlib', '-Wl,--entry=0', '-s', '-o', out, obj],
                   check=True)
    with open(out, 'rb') as f:
        return f.read()


def seeds(args, rng, work):
    programs, icons = [], []

    def add_program(path):
        if os.path.exists(path):
            with open(path, 'rb') as f:
                programs.append((os.path.basename(path), f.read()))

    builds = args.seeds or args.build
    bin_dir = os.path.join(builds, 'x64', 'bin')
    add_program(os.path.join(bin_dir, 'Tavrin.exe'))
    add_program(os.path.join(bin_dir, 'Seting.exe'))
    for plugin in ('Pathnook.tvx', 'Horaly.tvx', 'Stackpick.tvx'):
        add_program(os.path.join(bin_dir, 'Plugin', plugin))
    add_program(os.path.join(builds, 'x86', 'bin', 'Tavrin.exe'))
    system = os.path.join(os.environ['WINEPREFIX'], 'drive_c', 'windows', 'system32')
    for name in ('notepad.exe', 'winemine.exe', 'regedit.exe', 'winefile.exe', 'taskmgr.exe',
                 'explorer.exe', 'progman.exe', 'winhlp32.exe', 'clock.exe', 'comdlg32.dll',
                 ):
        add_program(os.path.join(system, name))

    # The icons of the programs' resources, not the tests' damaged ones.
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for folder, _, files in os.walk(root):
        inside = os.path.relpath(folder, root).split(os.sep)[0]
        if inside in ('build', 'tests', '.git'):
            continue
        for name in files:
            if name.endswith('.ico'):
                with open(os.path.join(folder, name), 'rb') as f:
                    icons.append((name, f.read()))

    bmp = [(s, s, b, make_bmp_image(s, b, rng)) for s, b in
           ((16, 4), (32, 8), (48, 32), (24, 24), (32, 1))]
    png = {s: make_png(s, rng) for s in (256, 512, 768)}
    icons.append(('png256.ico', make_ico([(0, 0, 32, png[256])])))
    icons.append(('png512.ico', make_ico([(0, 0, 32, png[512])])))
    icons.append(('png768.ico', make_ico([(0, 0, 32, png[768])])))
    icons.append(('mixed.ico', make_ico(bmp + [(0, 0, 32, png[256])])))
    icons.append(('bitmaps.ico', make_ico(bmp)))
    for name, ico in (('pngicon256', make_ico([(0, 0, 32, png[256])])),
                      ('pngmixed', make_ico(bmp[:3] + [(0, 0, 32, png[256])])),
                      ('png512', make_ico([(0, 0, 32, png[512]), bmp[1]]))):
        programs.append((name + '.dll', build_png_library(work, name, ico, args.cross)))
    return programs, icons


# ---------------------------------------------------------------- the child

def winpath(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


class Child:
    """Runs the child over a list, restarting it after a crash or a hang."""
    def __init__(self, args, unjudged=False):
        self.args = args
        self.unjudged = unjudged

    def judge(self, paths):
        """{index: (verdict, step, code)} for every path."""
        list_path = os.path.join(os.path.dirname(paths[0]), 'list.txt')
        with open(list_path, 'w', newline='\r\n') as f:
            for path in paths:
                f.write(winpath(path) + '\n')
        results = {}
        start = 0
        while start < len(paths):
            command = [self.args.wine, self.args.child, winpath(list_path), str(start)]
            if self.unjudged:
                command.append('readers')
            process = subprocess.Popen(command, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            current, step, buffer, finished = None, None, b'', False
            began = time.time()
            deadline = time.time() + self.args.timeout + 10  # the first one starts Wine's parts
            while True:
                left = deadline - time.time()
                ready = select.select([process.stdout], [], [], max(0, left))[0]
                if not ready:
                    process.kill()
                    process.wait()
                    if current is None:
                        current = start
                    results[current] = ('hang', step, '')
                    break
                chunk = os.read(process.stdout.fileno(), 4096)
                if not chunk:
                    process.wait()
                    if current is not None and current not in results:
                        results[current] = ('crash', step, 'exit %d' % process.returncode)
                    break
                buffer += chunk
                while b'\n' in buffer:
                    line, buffer = buffer.split(b'\n', 1)
                    words = line.decode().split()
                    if not words:
                        continue
                    deadline = time.time() + self.args.timeout
                    if words[0] == 'done':
                        finished = True
                        continue
                    index = int(words[1])
                    if words[0] in ('judge', 'read'):
                        current, step = index, words[0]
                        began = time.time()
                    elif words[0] in ('damaged', 'sound'):
                        # A sound file's line says whether the first reader gave an icon.
                        drawn = ' icon' if words[2:] == ['icon'] else ''
                        results[index] = (words[0], step,
                                          '%.2f s%s' % (time.time() - began, drawn))
                    elif words[0] == 'crash':
                        results[index] = ('crash', step, words[2])
            if finished:
                break
            start = (current + 1) if current is not None else start + 1
        return results


# ---------------------------------------------------------------- what the PNG reader survives

PNG_CLAIMS = [256, 512, 768, 1024, 2048, 4096, 8192, 16384, 23170, 23171, 32767, 32768, 32769,
              46340, 46341, 65535, 65536, 131072, 1 << 20, 0x7FFFFFFF]


def measure_png_claims(args, out):
    """Icon files of one real 256 x 256 PNG whose IHDR (its CRC made right) claims each width and
    height of PNG_CLAIMS, and real PNG icons of 256 to 2048 pixels, given to the readers unjudged:
    which claims they survive, and how long each takes."""
    rng = random.Random(args.seed)
    folder = os.path.join(out, 'png-claims')
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    png = make_png(256, rng)
    files = []
    for width in PNG_CLAIMS:
        for height in PNG_CLAIMS:
            claimed = bytearray(png)
            claimed[16:24] = struct.pack('>II', width, height)
            claimed[29:33] = struct.pack('>I', zlib.crc32(bytes(claimed[12:29])) & 0xFFFFFFFF)
            files.append(('claims %d x %d' % (width, height), make_ico([(0, 0, 32, bytes(claimed))])))
    for size in (256, 512, 768, 1024, 2048):
        files.append(('real %d x %d' % (size, size), make_ico([(0, 0, 32, make_png(size, rng))])))
    # Claims whose IDAT holds every row (black, so that it packs small): what decoding them costs.
    for width, height in ((4096, 4096), (8192, 8192), (16384, 16384), (23170, 23170),
                          (32767, 32767), (32768, 32768), (65536, 16384)):
        stream = zlib.compressobj(9)
        row = bytes(4 * width + 1)
        packed = b''.join(stream.compress(row) for _ in range(height)) + stream.flush()
        ihdr = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
        full = (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', ihdr) + png_chunk(b'IDAT', packed) +
                png_chunk(b'IEND', b''))
        files.append(('full %d x %d' % (width, height), make_ico([(0, 0, 32, full)])))
    paths = []
    for i, (_, data) in enumerate(files):
        path = os.path.join(folder, 'c%04d.ico' % i)
        with open(path, 'wb') as f:
            f.write(data)
        paths.append(path)
    started = time.time()
    results = Child(args, unjudged=True).judge(paths)
    lines = []
    for i, (what, _) in enumerate(files):
        verdict, step, code = results.get(i, ('lost', None, ''))
        lines.append('%-32s %s %s' % (what, 'survived' if verdict == 'sound' else verdict, code))
    text = '\n'.join(lines) + '\n%d files in %.0f s\n' % (len(files), time.time() - started)
    print(text)
    with open(os.path.join(out, 'png-claims.txt'), 'w') as f:
        f.write(text)
    return 0


# ---------------------------------------------------------------- what the PNG reader reads

# Chunks a PNG image may hold before or after its image data: the ancillary ones of the standard,
# PLTE, an unknown ancillary and an unknown critical one; and IDAT itself.
PNG_CHUNK_KINDS = [b'tEXt', b'zTXt', b'iTXt', b'sPLT', b'iCCP', b'eXIf', b'pHYs', b'gAMA',
                   b'cHRM', b'sRGB', b'sBIT', b'bKGD', b'hIST', b'tRNS', b'tIME', b'PLTE',
                   b'abCd', b'ABCD', b'IDAT']
PNG_CHUNK_CLAIMS = [0x00100000, 0x01000000, 0x10000000, 0x40000000, 0x7FFF0000, 0x7FFFFFFF,
                    0x80000000, 0xFFFFFFFF]
# A finer run of claims for the kinds the readers take slowly: what each claimed byte costs.
PNG_COST_CLAIMS = [0x00100000, 0x00400000, 0x01000000, 0x04000000, 0x10000000, 0x20000000,
                   0x40000000, 0x60000000, 0x7FFF0000, 0x7FFFFFFF]


def png_chunks(png):
    """(offset, length, kind) of each chunk after the signature, as far as they lie whole."""
    chunks = []
    at = 8
    while at + 12 <= len(png):
        length = int.from_bytes(png[at:at + 4], 'big')
        chunks.append((at, length, bytes(png[at + 4:at + 8])))
        if at + 12 + length > len(png):
            break
        at += 12 + length
    return chunks


def with_claiming_chunk(png, kind, claim, after_idat, held=16):
    """`png` with a chunk of `kind` claiming `claim` bytes of which the image holds `held` (zeros),
    right after IHDR or right after the image data; for IDAT, its own length claims them."""
    chunks = png_chunks(png)
    idat = next(c for c in chunks if c[2] == b'IDAT')
    if kind == b'IDAT':
        out = bytearray(png)
        out[idat[0]:idat[0] + 4] = claim.to_bytes(4, 'big')
        return bytes(out)
    at = idat[0] + 12 + idat[1] if after_idat else 33
    return png[:at] + claim.to_bytes(4, 'big') + kind + bytes(held) + png[at:]


def measure_png_chunks(args, out):
    """Icon files (and a few resource-only libraries) of one real 256 x 256 PNG holding a chunk of
    each kind of PNG_CHUNK_KINDS, before or after the image data, that claims each length of
    PNG_CHUNK_CLAIMS while the image holds 16 bytes of it, given to the readers unjudged: which
    chunks they read, and what a claimed length costs them. Then the cost of each claimed length
    (PNG_COST_CLAIMS) for the kinds that took a second or more."""
    rng = random.Random(args.seed)
    folder = os.path.join(out, 'png-chunks')
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    png = make_png(256, rng)
    files = [('whole', 'none', 0, make_ico([(0, 0, 32, png)]))]
    for place in ('before', 'after'):
        for kind in PNG_CHUNK_KINDS:
            if kind == b'IDAT' and place == 'after':
                continue
            for claim in PNG_CHUNK_CLAIMS:
                image = with_claiming_chunk(png, kind, claim, place == 'after')
                files.append((place, kind.decode(), claim, make_ico([(0, 0, 32, image)])))

    def run(batch, prefix):
        paths = []
        for i, entry in enumerate(batch):
            path = os.path.join(folder, '%s%04d%s' % (prefix, i, entry[4] if len(entry) > 4
                                                      else '.ico'))
            with open(path, 'wb') as f:
                f.write(entry[3])
            paths.append(path)
        results = Child(args, unjudged=True).judge(paths)
        return [results.get(i, ('lost', None, '')) for i in range(len(batch))]

    def seconds(result):
        verdict, _, code = result
        return float(code.split()[0]) if verdict == 'sound' else None

    def mark(result):
        verdict, _, code = result
        if verdict != 'sound':
            return verdict
        return '%s%s' % (code.split()[0], ' icon' if code.endswith('icon') else '')

    started = time.time()
    results = run(files, 'c')
    lines = ['whole image: %s' % mark(results[0]), '']
    for place in ('before', 'after'):
        lines.append('a chunk %s the image data claiming (seconds for both readers; "icon": '
                     'ExtractIconExA drew it):' % place)
        lines.append('  %-5s %s' % ('', ' '.join('%14s' % ('%#x' % c) for c in PNG_CHUNK_CLAIMS)))
        for kind in PNG_CHUNK_KINDS:
            row = [mark(r) for f, r in zip(files, results)
                   if f[0] == place and f[1] == kind.decode()]
            if row:
                lines.append('  %-5s %s' % (kind.decode(), ' '.join('%14s' % m for m in row)))
        lines.append('')
    slow = sorted({f[1] for f, r in zip(files, results)
                   if f[0] == 'before' and (seconds(r) is None or seconds(r) >= 1)})
    # The cost of a claim, for each slow kind; and in a resource-only library, as a program's icon.
    costs = []
    for kind in slow:
        for claim in PNG_COST_CLAIMS:
            image = with_claiming_chunk(png, kind.encode(), claim, False)
            costs.append(('cost', kind, claim, make_ico([(0, 0, 32, image)])))
    for kind in slow[:2]:
        image = with_claiming_chunk(png, kind.encode(), 0x7FFF0000, False)
        library = build_png_library(folder, 'lib-' + kind, make_ico([(0, 0, 32, image)]),
                                    args.cross)
        costs.append(('library', kind, 0x7FFF0000, library, '.dll'))
    if costs:
        measured = run(costs, 'cost')
        lines.append('the cost of a claim before the image data, by claimed length:')
        lines.append('  %-5s %s' % ('', ' '.join('%12s' % ('%#x' % c) for c in PNG_COST_CLAIMS)))
        for kind in slow:
            row = [mark(r) for f, r in zip(costs, measured) if f[0] == 'cost' and f[1] == kind]
            lines.append('  %-5s %s' % (kind, ' '.join('%12s' % m for m in row)))
        for f, r in zip(costs, measured):
            if f[0] == 'library':
                lines.append('  as the icon of a resource-only library, %s claiming %#x: %s' % (
                    f[1], f[2], mark(r)))
    text = '\n'.join(lines) + '\n%d files in %.0f s\n' % (len(files) + len(costs),
                                                          time.time() - started)
    print(text)
    with open(os.path.join(out, 'png-chunks.txt'), 'w') as f:
        f.write(text)
    return 0


# ---------------------------------------------------------------- what the bitmap reader survives

BMP_WIDTHS = [0, 1, 2, 8, 16, 32, 256, 1024, 1025, 2048, 4096, 65535, 65536, 0x01000000,
              0x06000000, 0x07FFFFFF, 0x08000000, 0x08000001, 0x0AAAAAAB, 0x0C000000, 0x10000000,
              0x10000001, 0x20000000, 0x40000000, 0x40000001, 0x7FFFFFFF, 0x80000000, 0x80000001,
              0xC0000000, 0xF8000000, -16, -2, -1]
BMP_HEIGHTS = [0, 1, 2, 3, 4, 8, 15, 16, 17, 32, 64, 512, 2048, 2049, 4096, 65536, 0x10000000,
               0x7FFFFFFF, 0x80000000, -1, -2, -8, -64, -2048]
BMP_DEPTHS = [0, 1, 2, 3, 4, 8, 15, 16, 24, 32, 33, 48, 64, 0xFFFF]
BMP_COMPRESSIONS = [(0, 'RGB'), (1, 'RLE8'), (2, 'RLE4'), (3, 'BITFIELDS'), (4, 'JPEG'),
                    (5, 'PNG'), (6, 'ALPHABITFIELDS'), (11, 'CMYK'), (0x7FFFFFFF, '7FFFFFFF')]
BMP_HEADER_SIZES = [40, 52, 56, 64, 108, 124]
# The corners of the size grid the other grids take: around the real sizes and the wraps.
BMP_CORNER_WIDTHS = [1, 32, 1024, 65536, 0x07FFFFFF, 0x08000000, 0x10000000, 0x20000000,
                     0x40000000, 0x7FFFFFFF, 0x80000000, -1]
BMP_CORNER_HEIGHTS = [1, 2, 4, 8, 17, 64, 2048, -2]
CORE_SIDES = [0, 1, 2, 3, 4, 8, 16, 17, 32, 256, 1024, 1025, 2048, 4096, 0x7FFF, 0x8000, 0xFFFF]
CLAIM_DATA_LIMIT = 8 << 20


def bitmap_claim_rows(width, height, bits, compression=0, colours_used=0, fill=True):
    """How many bytes follow the header of a claimed bitmap image: the colour table and rows a
    real image of that claim holds, when `fill` and that is at most CLAIM_DATA_LIMIT, else those
    of a real 32 x 32 image of 32 bits."""
    def row_bytes(w, b):
        return (abs(w) * b + 31) // 32 * 4
    table = 4 * (colours_used or (1 << bits if bits <= 8 else 0)) + (12 if compression == 3 else 0)
    wanted = table + (row_bytes(width, bits) + row_bytes(width, 1)) * (abs(height) // 2)
    real = 32 * 32 * 4 + 4 * 32
    return wanted if fill and real < wanted <= CLAIM_DATA_LIMIT else real


PIXELS_WITH_ALPHA = b'\xe0\xa0\x20\xff'
# Pixels whose alpha is 0, after a first colour and the next colour's first byte that, read where
# a BITMAPINFOHEADER holds its bit count, say 32.
PIXELS_WITHOUT_ALPHA = b'\0\0\x20\0' + b'\xe0\xa0\x20\0' * 2


def bitmap_claim(width, height, bits, compression=0, header_size=40, colours_used=0,
                 image_size=0, planes=1, data_size=4224, pixels=PIXELS_WITH_ALPHA):
    """An icon image whose header claims these fields, followed by `data_size` bytes of
    `pixels` (its colour table, if any, among them) over and over."""
    if header_size == 12:
        header = struct.pack('<IHHHH', 12, width & 0xFFFF, height & 0xFFFF, planes, bits)
    else:
        header = struct.pack('<IIIHHIIiiII', header_size, width & 0xFFFFFFFF,
                             height & 0xFFFFFFFF, planes, bits & 0xFFFF, compression, image_size,
                             0, 0, colours_used, 0).ljust(header_size, b'\0')
    return header + (pixels * (data_size // len(pixels) + 1))[:data_size]


def ico_ending_on_page(image):
    """An icon file of `image`, placed so that the file ends with it on a 4 KiB page: a reader
    reading a byte past the image reads past the file's mapping."""
    place = (6 + 16 + len(image) + 4095) // 4096 * 4096 - len(image)
    directory = struct.pack('<HHHBBBBHHII', 0, 1, 1, 32, 32, 0, 0, 1, 32, len(image), place)
    return directory + bytes(place - len(directory)) + image


def claim_name(value):
    if value < 0:
        return '%d' % value
    return '%#x' % value if value >= 0x10000 else '%d' % value


def measure_bitmap_claims(args, out):
    """Icon files of one bitmap image whose header claims each width and height of the grids
    against each bit depth, compression and header kind, the image ending the file on a page
    (ico_ending_on_page), given to the readers unjudged: which claims they survive, which they
    draw, and how long each takes. Printed as one character a claim: 'o' drawn (ExtractIconExA
    gave an icon), '.' survived without an icon, 'S' and 's' the same taking a second or more,
    'C' crashed, 'H' hung; a grid of nothing but '.' as its count alone."""
    grids = []  # (title, row labels, column labels, {(row, column): file index})
    files = []  # the claims, as bitmap_claim's arguments, each once
    known = {}

    def add(width, height, bits, compression=0, header_size=40, colours_used=0, image_size=0,
            planes=1, fill=True, pixels=PIXELS_WITH_ALPHA):
        claim = (width, height, bits, compression, header_size, colours_used, image_size, planes,
                 bitmap_claim_rows(width, height, bits, compression, colours_used, fill), pixels)
        if claim not in known:
            known[claim] = len(files)
            files.append(claim)
        return known[claim]

    for bits in BMP_DEPTHS:
        for fill in (False, True):
            cells = {}
            for w in BMP_WIDTHS:
                for h in BMP_HEIGHTS:
                    cells[(w, h)] = add(w, h, bits, fill=fill)
            grids.append(('40-byte header, BI_RGB, %d bits, %s' % (
                bits, 'rows as claimed' if fill else 'rows of 32 x 32'),
                BMP_WIDTHS, BMP_HEIGHTS, cells))
    corners = [(w, h) for w in BMP_CORNER_WIDTHS for h in BMP_CORNER_HEIGHTS]
    # The bounds' inside: every bit count, the real ones, the odd ones and those past them, up to
    # where width x bits x rows / 8 reaches 2^31 or wraps at 2^32 (1024 x 2048 x 0x8000 bits is
    # exactly 2^32 bytes).
    inside_bits = [0, 1, 2, 3, 4, 5, 8, 15, 16, 24, 32, 33, 48, 64, 0x1000, 0x4000, 0x8000,
                   0xFFFF]
    inside = [(w, h) for w in (1, 2, 3, 16, 32, 33, 100, 256, 554, 1023, 1024)
              for h in (1, 2, 3, 16, 64, 65, 512, 1023, 1024, 2047, 2048)]
    for fill in (False, True):
        rows = 'rows as claimed' if fill else 'rows of 32 x 32'
        for compression, name in BMP_COMPRESSIONS[1:]:
            cells = {}
            for bits in BMP_DEPTHS:
                for w, h in corners:
                    cells[(bits, (w, h))] = add(w, h, bits, compression, fill=fill)
            grids.append(('40-byte header, %s, %s' % (name, rows), BMP_DEPTHS, corners, cells))
        for size in BMP_HEADER_SIZES[1:]:
            for compression, name in BMP_COMPRESSIONS[:1] + BMP_COMPRESSIONS[3:4]:
                cells = {}
                for bits in BMP_DEPTHS:
                    for w, h in corners:
                        cells[(bits, (w, h))] = add(w, h, bits, compression, size, fill=fill)
                grids.append(('%d-byte header, %s, %s' % (size, name, rows), BMP_DEPTHS,
                              corners, cells))
        for bits in BMP_DEPTHS:
            cells = {}
            for w in CORE_SIDES:
                for h in CORE_SIDES:
                    cells[(w, h)] = add(w, h, bits, header_size=12, fill=fill)
            grids.append(('12-byte core header, %d bits, %s' % (bits, rows), CORE_SIDES,
                          CORE_SIDES, cells))
        for size, compression, name in ((40, 0, 'RGB'), (40, 3, 'BITFIELDS'), (12, 0, 'core')):
            cells = {}
            for bits in inside_bits:
                for w, h in inside:
                    cells[(bits, (w, h))] = add(w, h, bits, compression, size, fill=fill)
            grids.append(('%d-byte header, %s, sizes inside the bounds, %s' % (size, name, rows),
                          inside_bits, inside, cells))
    # Pixels without alpha, which the readers look for through a 32-bit image (or through what
    # they take for one), on sizes inside the bounds, the rows held whole or not.
    real_bits = [1, 4, 8, 16, 24, 32]
    real_claims = [(1, 2), (16, 32), (32, 64), (48, 96), (256, 512), (1024, 2048), (2, 2047),
                   (2, 2048), (167, 334), (1024, 2)]
    for fill in (True, False):
        for size, compression, name in ((40, 0, 'RGB'), (40, 3, 'BITFIELDS'), (12, 0, 'core')):
            cells = {}
            for bits in real_bits:
                for w, h in real_claims:
                    cells[(bits, (w, h))] = add(w, h, bits, compression, size, fill=fill,
                                                pixels=PIXELS_WITHOUT_ALPHA)
            grids.append(('%d-byte header, %s, pixels without alpha, %s' % (
                size, name, 'rows as claimed' if fill else 'rows of 32 x 32'),
                real_bits, real_claims, cells))
    # Real images, of each bit count the readers take, up to the largest some programs carry.
    real_sizes = [16, 32, 48, 64, 128, 256, 512, 768, 1024]
    for size in (40, 12):
        cells = {}
        for side in real_sizes:
            for bits in real_bits:
                cells[(side, bits)] = add(side, 2 * side, bits, header_size=size)
        grids.append(('%d-byte header, real images (side x bits)' % size, real_sizes, real_bits,
                      cells))
    # The colour table's and the image's claimed sizes, and the planes, on real images.
    real_sides = [16, 32, 256]
    for field, values in (('biClrUsed', [0, 1, 2, 15, 16, 255, 256, 257, 0x10000, 0x7FFFFFFF,
                                         0x80000000, 0xFFFFFFFF]),
                          ('biSizeImage', [0, 1, 0x1000, 0x100000, 0x7FFFFFFF, 0xFFFFFFFF]),
                          ('biPlanes', [0, 1, 2, 0xFFFF])):
        for compression, name in BMP_COMPRESSIONS[:1] + BMP_COMPRESSIONS[3:4]:
            cells = {}
            for bits in (1, 4, 8, 16, 24, 32):
                for side in real_sides:
                    for value in values:
                        claim = dict(colours_used=0, image_size=0, planes=1)
                        claim[{'biClrUsed': 'colours_used', 'biSizeImage': 'image_size',
                               'biPlanes': 'planes'}[field]] = value
                        cells[((bits, side), value)] = add(side, 2 * side, bits, compression,
                                                           **claim)
            grids.append(('%s on real images, %s' % (field, name),
                          [(b, s) for b in (1, 4, 8, 16, 24, 32) for s in real_sides], values,
                          cells))

    folder = os.path.join(out, 'bitmap-claims')
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    started = time.time()
    results = {}
    for first in range(0, len(files), args.batch):
        paths = []
        for i in range(first, min(first + args.batch, len(files))):
            path = os.path.join(folder, 'c%06d.ico' % i)
            with open(path, 'wb') as f:
                f.write(ico_ending_on_page(bitmap_claim(*files[i])))
            paths.append(path)
        for i, result in Child(args, unjudged=True).judge(paths).items():
            results[first + i] = result
        for path in paths:
            os.remove(path)
        print('%d of %d claims, %.0f s' % (min(first + args.batch, len(files)), len(files),
                                           time.time() - started), flush=True)

    def mark(index):
        verdict, _, code = results.get(index, ('lost', None, ''))
        if verdict == 'sound':
            slow = float(code.split()[0]) >= 1
            if code.endswith('icon'):
                return 'S' if slow else 'o'
            return 's' if slow else '.'
        return {'crash': 'C', 'hang': 'H'}.get(verdict, '?')

    def label(value):
        if isinstance(value, tuple):
            return 'x'.join(claim_name(v) for v in value)
        return claim_name(value)

    lines = []
    slow = []
    slow_seen = set()
    for title, rows, columns, cells in grids:
        marks = {key: mark(index) for key, index in cells.items()}
        faults = sum(m in 'CH?' for m in marks.values())
        lines.append('')
        lines.append('%s: %d claims, %d crashed or hung' % (title, len(marks), faults))
        if all(m == '.' for m in marks.values()) and 'real images' not in title:
            continue
        lines.append('  columns: ' + ' '.join(label(c) for c in columns))
        width = max(len(label(r)) for r in rows)
        for r in rows:
            lines.append('  %*s %s' % (width, label(r), ''.join(marks[(r, c)] for c in columns)))
        if 'real images' in title:
            lines.append('  seconds for both readers:')
            for r in rows:
                lines.append('  %*s %s' % (width, label(r), ' '.join(
                    '%5s' % results.get(cells[(r, c)], ('', '', '?'))[2].split()[0]
                    for c in columns)))
        for key, index in cells.items():
            verdict, _, code = results.get(index, ('lost', None, ''))
            if verdict == 'sound' and float(code.split()[0]) >= 1 and index not in slow_seen:
                slow_seen.add(index)
                slow.append('%s, %s x %s: %s' % (title, label(key[0]), label(key[1]), code))
    lines.append('')
    lines.append('slow (a second or more): %d' % len(slow))
    lines += ['  ' + s for s in slow]
    # The claims inside the check's bounds: a header from 40 bytes, a width of at most 1024, a
    # height of at most 2048, 1 to 32 bits.
    bounded = [i for i, claim in enumerate(files) if claim[4] >= 40 and
               0 <= claim[0] <= 1024 and 0 <= claim[1] <= 2048 and 1 <= claim[2] <= 32]
    survived = [i for i in bounded if results.get(i, ('lost',))[0] == 'sound']
    slowest = max(survived, key=lambda i: float(results[i][2].split()[0]), default=None)
    lines.append('inside the bounds: %d claims, %d crashed or hung, the slowest %s' % (
        len(bounded), len(bounded) - len(survived),
        '%s x %s, %d bits, %d-byte header: %s' % (
            claim_name(files[slowest][0]), claim_name(files[slowest][1]), files[slowest][2],
            files[slowest][4], results[slowest][2]) if slowest is not None else 'none'))
    text = '\n'.join(lines) + '\n%d files in %.0f s\n' % (len(files), time.time() - started)
    print(text)
    with open(os.path.join(out, 'bitmap-claims.txt'), 'w') as f:
        f.write(text)
    return 0


# ---------------------------------------------------------------- the run

def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', required=True)
    parser.add_argument('--wine', required=True)
    parser.add_argument('--child', required=True)
    parser.add_argument('--cross', default='x86_64-w64-mingw32-')
    parser.add_argument('--seeds', default='',
                        help='a build folder whose programs are the seeds (default: --build), so '
                             'that two checks can be swept over the same mutants')
    parser.add_argument('--per-kind', type=int, default=400)
    parser.add_argument('--seed', type=int, default=39)
    parser.add_argument('--kinds', default='')
    parser.add_argument('--timeout', type=float, default=30)
    parser.add_argument('--batch', type=int, default=250)
    parser.add_argument('--out', default='')
    parser.add_argument('--range', default='',
                        help='FIRST:END: judge only these mutants (the others are made and '
                             'dropped, so that each keeps its bytes), to look at a fault again')
    parser.add_argument('--png-claims', action='store_true',
                        help='measure which PNG sizes the readers survive, instead of the sweep')
    parser.add_argument('--png-chunks', action='store_true',
                        help='measure which PNG chunks the readers read and what a claimed '
                             'length costs them, instead of the sweep')
    parser.add_argument('--bitmap-claims', action='store_true',
                        help='measure which bitmap header claims the readers survive, instead '
                             'of the sweep')
    args = parser.parse_args()
    out = args.out or os.path.join(args.build, 'sweep')
    if args.png_claims:
        os.makedirs(out, exist_ok=True)
        return measure_png_claims(args, out)
    if args.bitmap_claims:
        os.makedirs(out, exist_ok=True)
        return measure_bitmap_claims(args, out)
    if args.png_chunks:
        os.makedirs(out, exist_ok=True)
        return measure_png_chunks(args, out)
    work = os.path.join(out, 'work')
    faults = os.path.join(out, 'faults')
    shutil.rmtree(work, ignore_errors=True)
    shutil.rmtree(faults, ignore_errors=True)
    os.makedirs(work)
    os.makedirs(faults)

    rng = random.Random(args.seed)
    programs, icons = seeds(args, rng, work)
    print('seeds: %d programs, %d icon files' % (len(programs), len(icons)), flush=True)
    parsed_programs = [(n, d, PeFile(d)) for n, d in programs]
    parsed_programs = [p for p in parsed_programs if p[2].ok and p[2].images]
    parsed_icons = [(n, d, IcoFile(d)) for n, d in icons]
    parsed_icons = [p for p in parsed_icons if p[2].ok and p[2].images]
    # The later kinds' own seeds, made with a generator of their own so that the earlier kinds'
    # mutants stay as they were: 16-bit programs of the icon files' images, and icons of a PNG
    # image with the chunks real ones carry before and after the image data.
    later = random.Random(args.seed * 1000003 + 16)
    chunky = [('pngchunks.ico', make_ico([(0, 0, 32, make_chunky_png(256, later))])),
              ('pngchunks-mixed.ico', make_ico([(0, 0, 32, make_chunky_png(256, later))] + [
                  (16, 16, 32, make_bmp_image(16, 32, later))]))]
    parsed_chunky = parsed_icons + [(n, d, IcoFile(d)) for n, d in chunky]
    parsed_ne = []
    for name, data, info in parsed_chunky:
        images = [(u8(data, 6 + 16 * i), u8(data, 7 + 16 * i), u16(data, 12 + 16 * i),
                   bytes(data[image.offset:image.offset + image.size]))
                  for i, image in enumerate(info.images)]
        program = make_ne_program(images, later)
        parsed_ne.append((name.rsplit('.', 1)[0] + '-16bit.exe', program, NeFile(program)))
    parsed_ne = [p for p in parsed_ne if p[2].ok and p[2].images]
    print('later kinds\' seeds: %d 16-bit programs' % len(parsed_ne), flush=True)
    wanted = set(args.kinds.split(',')) if args.kinds else None

    def with_png(pool):
        return [p for p in pool if any(image_kind(p[1], i) == 'png' for i in p[2].images)]

    def later_kind(program):
        return lambda rng_, kind, data, info: mutate_later(rng_, kind, data, info, program)

    def mutants():
        """The mutants in order, made as they are needed: the same seed makes the same ones."""
        for family, kinds, pool, mutate, extension in (
                ('program', PROGRAM_KINDS, parsed_programs, mutate_program, '.exe'),
                ('icon', ICON_KINDS, parsed_icons, mutate_icon, '.ico'),
                ('program', ['png-chunks'], with_png(parsed_programs), later_kind(True), '.exe'),
                ('icon', ['png-chunks'], with_png(parsed_chunky), later_kind(False), '.ico'),
                ('ne', ['ne-table'], parsed_ne, later_kind(False), '.exe'),
                ('ne', ['png-chunks'], with_png(parsed_ne), later_kind(False), '.exe')):
            for kind in kinds:
                if wanted and kind not in wanted and '%s:%s' % (family, kind) not in wanted:
                    continue
                made = 0
                tries = 0
                while made < args.per_kind and tries < args.per_kind * 20:
                    tries += 1
                    name, original, info = rng.choice(pool)
                    if kind == 'icon-group' and not info.groups:
                        continue
                    data = bytearray(original)
                    what = mutate(rng, kind, data, info)
                    if what is None:
                        continue
                    yield family, kind, name, what, bytes(data), extension
                    made += 1

    counts = {}
    log = open(os.path.join(out, 'mutants.tsv'), 'w')
    started = time.time()
    made = mutants()
    first = 0
    if args.range:
        begin, end = (int(n) for n in args.range.split(':'))
        made = itertools.islice(made, begin, end)
        first = begin
    while True:
        batch = list(itertools.islice(made, args.batch))
        if not batch:
            break
        folder = os.path.join(work, 'b%05d' % first)
        os.makedirs(folder, exist_ok=True)
        paths = []
        for i, (family, kind, name, what, data, extension) in enumerate(batch):
            path = os.path.join(folder, 'm%06d%s' % (first + i, extension))
            with open(path, 'wb') as f:
                f.write(data)
            paths.append(path)
        results = Child(args).judge(paths)
        for i, (family, kind, name, what, data, extension) in enumerate(batch):
            verdict, step, code = results.get(i, ('lost', None, ''))
            key = (family, kind)
            row = counts.setdefault(key, {'mutants': 0, 'damaged': 0, 'sound': 0, 'crash': 0,
                                          'hang': 0, 'slow': 0, 'check fault': 0, 'lost': 0})
            row['mutants'] += 1
            # Both readers took a second or more over a file the check called sound.
            slow = verdict == 'sound' and float(code.split()[0]) >= SLOW_READ
            if verdict in ('crash', 'hang') and step == 'judge':
                row['check fault'] += 1
            elif verdict in ('crash', 'hang'):
                row['sound'] += 1
                row[verdict] += 1
            else:
                row[verdict] += 1
                row['slow'] += slow
            log.write('%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' % (first + i, family, kind, name, what,
                                                           verdict, step or '', code))
            if verdict in ('crash', 'hang', 'lost') or slow:
                keep = os.path.join(faults, '%s-%s-%06d-%s%s' % ('slow' if slow else verdict, kind,
                                                                 first + i, name.split('.')[0],
                                                                 extension))
                shutil.copyfile(paths[i], keep)
                with open(keep + '.txt', 'w') as f:
                    f.write('%s %s from %s: %s (%s at %s %s)\n' % (family, kind, name, what,
                                                                    verdict, step, code))
        shutil.rmtree(folder)
        first += len(batch)
        faults_now = sum(r['crash'] + r['hang'] + r['slow'] + r['check fault']
                         for r in counts.values())
        print('%d mutants, %d faults, %.0f s' % (first, faults_now, time.time() - started),
              flush=True)
    log.close()

    lines = ['%-8s %-14s %8s %8s %8s %8s %8s %8s %8s' % ('family', 'kind', 'mutants', 'damaged',
                                                         'sound', 'crashes', 'hangs', 'slow',
                                                         'check')]
    total = {}
    for (family, kind), row in sorted(counts.items()):
        lines.append('%-8s %-14s %8d %8d %8d %8d %8d %8d %8d' % (
            family, kind, row['mutants'], row['damaged'], row['sound'], row['crash'], row['hang'],
            row['slow'], row['check fault'] + row['lost']))
        for k, v in row.items():
            total[k] = total.get(k, 0) + v
    lines.append('%-8s %-14s %8d %8d %8d %8d %8d %8d %8d' % (
        'all', '', total['mutants'], total['damaged'], total['sound'], total['crash'],
        total['hang'], total['slow'], total['check fault'] + total['lost']))
    lines.append('seed %d, %d mutants a kind, %.0f s; "slow": both readers took %g s or more over '
                 'a sound mutant; "check": the check itself crashed or hung'
                 % (args.seed, args.per_kind, time.time() - started, SLOW_READ))
    text = '\n'.join(lines)
    print(text)
    with open(os.path.join(out, 'counts.txt'), 'w') as f:
        f.write(text + '\n')
    return 1 if (total['crash'] + total['hang'] + total['slow'] + total['check fault'] +
                 total['lost']) else 0


if __name__ == '__main__':
    sys.exit(main())
