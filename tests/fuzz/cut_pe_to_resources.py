#!/usr/bin/env python3
"""Cuts a PE library down to its headers and its resource section, for a small seed or fixture.

    cut_pe_to_resources.py LIBRARY OUT

The section holding the resource tree keeps its bytes (up to its virtual size) and its addresses;
it is moved to just after the headers (on a 512-byte boundary, as the loader expects), and every
other section is left without raw data. The resource tree's addresses are relative to the image, so the file
reads as the library did for anyone walking its resources.
"""
import struct
import sys

FILE_ALIGNMENT = 0x200


def align(value, to):
    return (value + to - 1) // to * to


def cut(library):
    pe = struct.unpack_from("<I", library, 0x3C)[0]
    if library[pe:pe + 4] != b"PE\0\0":
        raise SystemExit("not a PE file")
    sections, = struct.unpack_from("<H", library, pe + 6)
    optional_size, = struct.unpack_from("<H", library, pe + 20)
    optional = pe + 24
    magic, = struct.unpack_from("<H", library, optional)
    directories = optional + {0x10B: 96, 0x20B: 112}[magic]
    resource_rva, = struct.unpack_from("<I", library, directories + 2 * 8)
    table = optional + optional_size
    headers_end = align(table + sections * 40, FILE_ALIGNMENT)

    out = bytearray(library[:headers_end])
    struct.pack_into("<II", out, pe + 8, 0, 0)  # no COFF symbol table
    found = False
    for i in range(sections):
        entry = table + i * 40
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
            "<IIII", out, entry + 8)
        if raw_size and virtual_address <= resource_rva < virtual_address + raw_size:
            # The raw data's padding past what the section holds is left out too.
            if virtual_size:
                raw_size = min(raw_size, align(virtual_size, FILE_ALIGNMENT))
            struct.pack_into("<II", out, entry + 16, raw_size, len(out))
            out += library[raw_offset:raw_offset + raw_size]
            found = True
        else:
            struct.pack_into("<II", out, entry + 16, 0, 0)
    if not found:
        raise SystemExit("no resource section")
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as source:
        library = source.read()
    with open(sys.argv[2], "wb") as target:
        target.write(cut(library))


if __name__ == "__main__":
    main()
