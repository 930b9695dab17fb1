// Small program files for the tests, as bytes (see ProgramFileBytes.h).
#include "ProgramFileBytes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "IconFileBytes.h"
#include "ReaderLayouts.h"

namespace programfiles {

namespace {

// Room for the PE32+ headers and a short section table: the table starts at byte 328 and each row
// takes 40, so the two rows of the largest layout using this size end at 408 of 512.
constexpr std::size_t kHeadersBytes = 0x200;
constexpr std::size_t kPeHeaderAt = 0x40;
// Set in an entry's target, this bit says that the rest is the offset of another directory;
// without it the target is the offset of a data entry.
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// Rounds up by whole division, so `to` need not be a power of two but must not be 0. 0x201 to
// 0x200 gives 0x400, while 0x200 stays as it is.
std::size_t Align(std::size_t value, std::size_t to) {
  return (value + to - 1) / to * to;
}

}  // namespace

// Writes the low 16 bits, low byte first, and drops the rest of `value`. The string grows with
// zeros when it is too short, so the builders can start from an empty string and write fields in
// any order: writing at 14 gives a 16-byte directory header whose other fields are 0.
void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
  if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

// Unlike the Put functions this never grows the string: the four bytes at `at` must exist. It
// starts from the highest byte, and the cast to unsigned char keeps a byte of 0x80 or more from
// spreading its sign over the value.
std::uint32_t Get32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// The 24 bytes are the signature (4) and the file header (20); the optional header follows, 224 or
// 240 bytes long. The table is thus at 312 for PE32 and at 328 for PE32+.
std::size_t SectionTableAt(bool pe32) {
  return kPeHeaderAt + 24 + (pe32 ? 224 : 240);
}

std::string PeHeaders(const PeLayout& layout) {
  const bool pe32 = layout.pe32;
  // The size must leave room for each section row: a write past it would lengthen the string, and
  // callers who append section bytes at `headersSize` would then have them in the wrong place.
  std::string file(layout.headersSize, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, static_cast<std::uint32_t>(kPeHeaderAt));
  file.replace(kPeHeaderAt, 4, std::string("PE\0\0", 4));
  const std::uint32_t optionalSize = pe32 ? 224 : 240;
  // The data directories end the optional header: 96 + 16 * 8 = 224 for PE32 and 112 + 16 * 8 =
  // 240 for PE32+, the sizes given just above.
  const std::size_t directories = pe32 ? 96 : 112;
  Put16(file, kPeHeaderAt + 4, pe32 ? 0x14c : 0x8664);
  Put16(file, kPeHeaderAt + 6, static_cast<std::uint32_t>(layout.sections.size()));
  Put16(file, kPeHeaderAt + 20, optionalSize);
  Put16(file, kPeHeaderAt + 22, pe32 ? 0x102 : 0x22);
  const std::size_t optional = kPeHeaderAt + 24;
  Put16(file, optional, pe32 ? 0x10b : 0x20b);
  Put32(file, optional + 32, 0x1000);  // section alignment
  Put32(file, optional + 36, 0x200);   // file alignment
  Put16(file, optional + 40, 4);       // system version
  Put16(file, optional + 48, 4);
  // Summed in 64 bits so that a section at the top of the address space still counts as the
  // highest. One at 0xFFFFF000 of 0x1000 bytes ends at 0x100000000, of which the field below keeps
  // the low 32 bits, 0.
  std::uint64_t imageEnd = 0x1000;
  for (const SectionRow& row : layout.sections) {
    imageEnd = std::max<std::uint64_t>(imageEnd, std::uint64_t{row.address} + row.virtualSize);
  }
  Put32(file, optional + 56, static_cast<std::uint32_t>(Align(imageEnd, 0x1000)));
  Put32(file, optional + 60, static_cast<std::uint32_t>(layout.headersSize));
  Put16(file, optional + 68, 2);  // a window program
  // The number of directories, in the four bytes just before the first of them. The resource
  // directory is the one of index 2, hence the 2 * 8 below.
  Put32(file, optional + directories - 4, 16);
  Put32(file, optional + directories + 2 * 8, layout.rootAddress);
  Put32(file, optional + directories + 2 * 8 + 4, layout.rootSize);
  std::size_t row = SectionTableAt(pe32);
  // Rows go out in the order of the layout, without sorting or merging, since tests depend on
  // which of two overlapping sections comes first.
  for (const SectionRow& section : layout.sections) {
    file.replace(row, 5, ".rsrc");
    Put32(file, row + 8, section.virtualSize);
    Put32(file, row + 12, section.address);
    Put32(file, row + 16, section.rawSize);
    Put32(file, row + 20, section.rawOffset);
    Put32(file, row + 36, 0x40000040u);  // initialised data, readable
    row += 40;
  }
  return file;
}

// The offsets are worked out first from the number of icons, then the fields are written at them.
// A directory takes 16 bytes and 8 for each entry, so a language directory with its one entry
// takes 24, and a data entry takes 16. With one icon: icon names at 32, group names at 56,
// languages at 80, data entries at 128, 160 bytes in all.
std::string ResourceTreeOf(const DataPlace& group, const std::vector<DataPlace>& icons) {
  const std::uint32_t count = static_cast<std::uint32_t>(icons.size());
  // The root, the two types' name directories, the language directories, the data entries.
  const std::uint32_t iconNames = 16 + 2 * 8;
  const std::uint32_t groupNames = iconNames + 16 + 8 * count;
  const std::uint32_t languages = groupNames + 16 + 8;
  const std::uint32_t data = languages + 24 * (count + 1);
  std::string tree;
  // A directory header counts its named entries at 12 and its numbered ones at 14. This root has
  // two numbered ones, written in rising order, 3 before 14.
  Put16(tree, 14, 2);
  Put32(tree, 16, 3);
  Put32(tree, 20, kSubdirectory | iconNames);
  Put32(tree, 24, 14);
  Put32(tree, 28, kSubdirectory | groupNames);
  Put16(tree, iconNames + 14, count);
  Put16(tree, groupNames + 14, 1);
  Put32(tree, groupNames + 16, 1);
  Put32(tree, groupNames + 20, kSubdirectory | (languages + 24 * count));
  // One round more than there are icons: the last one writes the group's language directory and
  // data entry, after those of the icons. The group's name entry was written above, so only the
  // icons write theirs here.
  for (std::uint32_t i = 0; i <= count; ++i) {
    const DataPlace& place = i < count ? icons[i] : group;
    if (i < count) {
      Put32(tree, iconNames + 16 + 8 * i, i + 1);
      Put32(tree, iconNames + 20 + 8 * i, kSubdirectory | (languages + 24 * i));
    }
    Put16(tree, languages + 24 * i + 14, 1);
    Put32(tree, languages + 24 * i + 16, 0x411);
    // No subdirectory bit here: the target is a data entry, which ends the walk down the tree.
    Put32(tree, languages + 24 * i + 20, data + 16 * i);
    Put32(tree, data + 16 * i, place.address);
    Put32(tree, data + 16 * i + 4, place.size);
  }
  // Only the address and size of a data entry are written, so the last one would end 8 bytes
  // short; this adds its remaining fields as zeros.
  tree.resize(data + 16 * (count + 1), '\0');
  return tree;
}

// The result is 20 bytes, 6 of header and 14 of row. ProgramOfLayout and LayoutPlaceBytes write
// that 20 into their data entries, so a change of length here must be made there too.
std::string IconGroupOf(std::uint16_t id, std::uint32_t imageSize) {
  // The header (reserved, type 1, one row), then the row: width, height, colours, reserved,
  // planes, bits, bytes, id.
  std::string group;
  Put16(group, 2, 1);
  Put16(group, 4, 1);
  // Width and height are one byte each, so 16 | (16 << 8) = 0x1010 sets both with one write.
  Put16(group, 6, 16 | (16 << 8));
  Put16(group, 10, 1);
  Put16(group, 12, 32);
  Put32(group, 14, imageSize);
  Put16(group, 18, id);
  return group;
}

PeProgram MakePeProgram(bool pe32, int icons) {
  std::vector<std::string> images;
  for (int i = 0; i < icons; ++i) {
    // Each icon gets a colour of its own, 0x102030, 0x204060, 0x306090 and so on, so that a
    // picture tells which icon was read.
    images.push_back(iconfiles::Image(16, 16, 0x102030u * static_cast<std::uint32_t>(i + 1)));
  }
  return MakePeProgramOf(pe32, images);
}

// Lays out the whole tree from the number of images, fills it in, then puts the headers before it.
// Three images give icon names at 32, group names at 72, icon languages at 96, the group's
// language at 168, icon data entries at 192, the group's at 240, its name at 256, its bytes at 276
// and the first image at 324.
PeProgram MakePeProgramOf(bool pe32, const std::vector<std::string>& images) {
  PeProgram program;
  const std::uint32_t count = static_cast<std::uint32_t>(images.size());

  // The tree's parts, at offsets from its root.
  const std::size_t iconNames = 16 + 2 * 8;
  const std::size_t groupNames = iconNames + 16 + 8 * count;
  const std::size_t iconLanguages = groupNames + 16 + 8;
  const std::size_t groupLanguages = iconLanguages + 24 * count;
  const std::size_t iconData = groupLanguages + 24;
  const std::size_t groupData = iconData + 16 * count;
  const std::size_t name = groupData + 16;
  // The name before it is a 16-bit length and eight 16-bit characters, 18 bytes, so rounding to 4
  // is needed to keep the group's data aligned.
  const std::size_t group = Align(name + 2 + 2 * 8, 4);
  const std::size_t firstImage = Align(group + 6 + 14 * count, 4);

  std::string tree;
  Put16(tree, 14, 2);
  Put32(tree, 16, 3);
  Put32(tree, 20, kSubdirectory | static_cast<std::uint32_t>(iconNames));
  Put32(tree, 24, 14);
  Put32(tree, 28, kSubdirectory | static_cast<std::uint32_t>(groupNames));
  Put16(tree, iconNames + 14, count);
  // Counted at 12, not 14, because this group goes by a name. The high bit in the entry's first
  // field then marks the rest as the offset of the name's text instead of an id.
  Put16(tree, groupNames + 12, 1);
  Put32(tree, groupNames + 16, 0x80000000u | static_cast<std::uint32_t>(name));
  Put32(tree, groupNames + 20, kSubdirectory | static_cast<std::uint32_t>(groupLanguages));
  Put16(tree, groupLanguages + 14, 1);
  Put32(tree, groupLanguages + 16, 0x411);
  Put32(tree, groupLanguages + 20, static_cast<std::uint32_t>(groupData));
  std::size_t image = firstImage;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t languages = iconLanguages + 24 * i;
    const std::size_t data = iconData + 16 * i;
    Put32(tree, iconNames + 16 + 8 * i, i + 1);
    Put32(tree, iconNames + 20 + 8 * i, kSubdirectory | static_cast<std::uint32_t>(languages));
    Put16(tree, languages + 14, 1);
    Put32(tree, languages + 16, 0x411);
    Put32(tree, languages + 20, static_cast<std::uint32_t>(data));
    // Directory links count from the tree's root, but a data entry holds an address in the image,
    // so the section's address is added: offset 324 becomes 0x1144.
    Put32(tree, data, program.sectionAddress + static_cast<std::uint32_t>(image));
    Put32(tree, data + 4, static_cast<std::uint32_t>(images[i].size()));
    // The group's row: width, height, colours, reserved, planes, bits, bytes, id.
    const std::size_t row = group + 6 + 14 * i;
    Put16(tree, row, 16 | (16 << 8));
    Put16(tree, row + 4, 1);
    Put16(tree, row + 6, 32);
    Put32(tree, row + 8, static_cast<std::uint32_t>(images[i].size()));
    // Must equal the id in the icon type's name entry above, as the group finds its images by that
    // number.
    Put16(tree, row + 12, i + 1);
    // Pads up to the aligned start and cuts nothing: the tables written so far end at or before
    // the first image, and later rows fall in bytes that are already there.
    tree.resize(image);
    tree += images[i];
    image = Align(tree.size(), 4);
  }
  Put32(tree, groupData, program.sectionAddress + static_cast<std::uint32_t>(group));
  Put32(tree, groupData + 4, static_cast<std::uint32_t>(6 + 14 * count));
  const char* const groupName = "MAINICON";
  Put16(tree, name, 8);
  for (std::size_t i = 0; i < 8; ++i) Put16(tree, name + 2 + 2 * i, groupName[i]);
  Put16(tree, group + 2, 1);
  Put16(tree, group + 4, count);
  // Taken before the padding, so that it marks the true end of the last image. The resource slot
  // and the virtual size use this length, while the raw size uses the one rounded to the file
  // alignment of 0x200.
  const std::size_t treeBytes = tree.size();
  tree.resize(Align(treeBytes, 0x200), '\0');

  PeLayout layout;
  layout.pe32 = pe32;
  layout.headersSize = kHeadersBytes;
  layout.rootAddress = program.sectionAddress;
  layout.rootSize = static_cast<std::uint32_t>(treeBytes);
  layout.sections = {{program.sectionAddress, static_cast<std::uint32_t>(tree.size()),
                      static_cast<std::uint32_t>(kHeadersBytes),
                      static_cast<std::uint32_t>(treeBytes)}};
  // A reference to the result's own bytes: the headers are stored first and the tree appended,
  // which is why each place in the tree below is its offset plus `kHeadersBytes`.
  std::string& file = program.bytes;
  file = PeHeaders(layout);
  program.header = kPeHeaderAt;
  program.optional = kPeHeaderAt + 24;
  program.resourceSlot = program.optional + (pe32 ? 96 : 112) + 2 * 8;
  program.sectionRow = SectionTableAt(pe32);
  file += tree;

  program.root = kHeadersBytes;
  program.iconNames = kHeadersBytes + iconNames;
  program.firstIconLanguages = kHeadersBytes + iconLanguages;
  program.firstIconData = kHeadersBytes + iconData;
  program.groupNames = kHeadersBytes + groupNames;
  program.groupData = kHeadersBytes + groupData;
  program.groupBytes = kHeadersBytes + group;
  program.firstImage = kHeadersBytes + firstImage;
  program.imagesEnd = kHeadersBytes + treeBytes;
  return program;
}

// The image is copied to a new place and the old bytes stay, so the other recorded offsets still
// hold. For a file of 5120 bytes and a size of 1, the place is 8191 and the file ends at 8192. The
// section then has 8192 - 512 = 7680 raw bytes, and the icon's address becomes 0x1000 + 7679 =
// 0x2DFF.
std::string WithIconAtPageEnd(const PeProgram& program, std::size_t size) {
  constexpr std::size_t kPage = 4096;
  std::string file = program.bytes;
  const std::string image = file.substr(program.firstImage, size);
  const std::size_t place = (file.size() + size + kPage - 1) / kPage * kPage - size;
  file.resize(place, '\0');
  file += image;
  const std::uint32_t raw = static_cast<std::uint32_t>(file.size() - program.root);
  // The virtual size (at 8) and the raw size (at 16) both grow, so that the new place lies within
  // the section by either measure.
  Put32(file, program.sectionRow + 8, raw);
  Put32(file, program.sectionRow + 16, raw);
  Put32(file, program.firstIconData,
        program.sectionAddress + static_cast<std::uint32_t>(place - program.root));
  Put32(file, program.firstIconData + 4, static_cast<std::uint32_t>(size));
  return file;
}

std::size_t GroupLanguages(const PeProgram& program) {
  // Follows the target of the group type's first entry, at 16 + 4 from its directory, without the
  // subdirectory bit. It reads the bytes as they are now, so call it before damaging that entry.
  return program.root + (Get32(program.bytes, program.groupNames + 20) & ~kSubdirectory);
}

std::string ProgramWithPngIcon(std::uint32_t rgb) {
  return MakePeProgramOf(false, {iconfiles::PngImage(256, 256, rgb)}).bytes;
}

// Walks the tree as type, name, language and data entry, and rewrites matching headers in a copy
// of the program. The edits keep the file's length, so places already worked out stay right. The
// count goes by data entries: an image that two of them name counts twice.
std::string WithBitmapIconsClaiming(std::string program, std::uint16_t bits, std::uint32_t width,
                                    std::uint32_t height, int* changed) {
  int count = 0;
  const auto inside = [&](std::size_t at, std::size_t size) {
    // The subtraction comes after the check of `at`, so it can't wrap, as adding `at` and `size`
    // could.
    return at <= program.size() && size <= program.size() - at;
  };
  // An address's place in the file, through the first section whose raw bytes hold it.
  const auto place = [&](std::uint32_t address, std::size_t table, std::size_t sections) {
    for (std::size_t i = 0; i < sections; ++i) {
      const std::size_t row = table + 40 * i;
      const std::uint32_t start = Get32(program, row + 12);
      // Also written as a subtraction, so that a section near 2^32 can't wrap. With a section at
      // 0x1000 whose raw bytes start at 0x200, address 0x1144 is at 0x200 + 0x144 = 0x344 in the
      // file.
      if (address >= start && address - start < Get32(program, row + 16)) {
        return static_cast<std::size_t>(Get32(program, row + 20)) + (address - start);
      }
    }
    return std::string::npos;
  };
  // A file too short for this field gets its own size as the header's place, which fails the next
  // check, and the program comes back unchanged with a count of 0.
  const std::size_t header = inside(0x3C, 4) ? Get32(program, 0x3C) : program.size();
  if (inside(header, 24) && program.compare(header, 4, std::string("PE\0\0", 4)) == 0) {
    const std::size_t optional = header + 24;
    // The number of sections is the 16-bit field at 6, read here as the high half of the four
    // bytes at 4. The table's place comes from the optional header's stated size, so both kinds of
    // PE file work.
    const std::size_t sections = Get32(program, header + 4) >> 16;
    const std::size_t table = optional + (Get32(program, header + 20) & 0xFFFF);
    const bool pe32 = (Get32(program, optional) & 0xFFFF) == 0x10b;
    const std::size_t root =
        place(Get32(program, optional + (pe32 ? 96 : 112) + 16), table, sections);
    // The entries of the directory at `offset` from the root: (name, target) pairs.
    const auto entries = [&](std::uint32_t offset) {
      std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
      const std::size_t at = root + (offset & ~kSubdirectory);
      if (root == std::string::npos || !inside(at, 16)) return found;
      // Named and numbered entries follow one another in one list, so the two counts are added.
      // The loop also stops where the file ends, whatever the counts claim.
      const std::size_t count =
          (Get32(program, at + 12) & 0xFFFF) + (Get32(program, at + 12) >> 16);
      for (std::size_t i = 0; i < count && inside(at + 16 + 8 * i, 8); ++i) {
        found.push_back({Get32(program, at + 16 + 8 * i), Get32(program, at + 20 + 8 * i)});
      }
      return found;
    };
    for (const auto& type : entries(0)) {
      // Only icon images have type 3; the icon groups (14) are passed over. A target without the
      // subdirectory bit has no names below it to follow.
      if (type.first != 3 || !(type.second & kSubdirectory)) continue;
      for (const auto& name : entries(type.second)) {
        if (!(name.second & kSubdirectory)) continue;
        for (const auto& language : entries(name.second)) {
          if (language.second & kSubdirectory || !inside(root + language.second, 16)) continue;
          const std::size_t image = place(Get32(program, root + language.second), table, sections);
          // The header must give its own size as 40, which leaves out PNG images, as they start
          // with their signature. The bits a pixel are at 14, the high half of the four bytes at
          // 12.
          if (image == std::string::npos || !inside(image, 40) || Get32(program, image) != 40 ||
              (Get32(program, image + 12) >> 16) != bits) {
            continue;
          }
          Put32(program, image + 4, width);
          Put32(program, image + 8, height);
          ++count;
        }
      }
    }
  }
  // Set even when nothing matched, so a test can tell that its damage took effect.
  if (changed != nullptr) *changed = count;
  return program;
}

std::vector<ReaderCrashForm> ReaderCrashPrograms() {
  // Below the subdirectory bit, so the two can be joined with | and the offset read back
  // unchanged.
  constexpr std::uint32_t kFar = 0x7FFFFFF0u;
  std::vector<ReaderCrashForm> forms;
  PeProgram program = MakePeProgram(false, 3);
  // One 32-bit zero clears both counts, at 12 and 14. The entry after them stays in the file, and
  // its target, without the subdirectory bit, reads as a data entry far outside.
  Put32(program.bytes, GroupLanguages(program) + 12, 0);
  Put32(program.bytes, GroupLanguages(program) + 20, kFar);
  forms.push_back(
      {"the icon group's language directory counts no entry, the bytes after it point "
       "outside",
       "empty-language-directory", program.bytes});

  // Each form starts from a new program, because the damage is written into `program.bytes`
  // itself.
  program = MakePeProgram(false, 3);
  // At 24 is the id of the root's second entry, the icon group's. Its low half is still 14
  // (0x000E); only the high half differs.
  Put32(program.bytes, program.root + 24, 0x0001000Eu);
  Put32(program.bytes, program.groupNames + 20, kSubdirectory | kFar);
  forms.push_back({"the root names the icon group 0x0001000E, its names' entry points outside",
                   "group-id-high-word", program.bytes});

  forms.push_back({"a one-byte icon image ends the file on a page", "one-byte-icon-on-page-end",
                   WithIconAtPageEnd(MakePeProgram(false, 1), 1)});

  // The headers' size reaching past the tree's address: the readers look for the tree at that
  // address taken as a file offset, here inside an image, where a root naming the icon group
  // points outside.
  program = MakePeProgram(false, 3);
  const std::size_t offsetRoot = program.sectionAddress;
  Put32(program.bytes, program.optional + 60, 0x7FFFFFF0u);
  // The four bytes at 12 hold both counts: 0x00010000 means no named entry and one numbered one,
  // which the next two writes fill in.
  Put32(program.bytes, offsetRoot + 12, 0x00010000u);
  Put32(program.bytes, offsetRoot + 16, 14);
  Put32(program.bytes, offsetRoot + 20, kSubdirectory | kFar);
  forms.push_back(
      {"the headers' size reaches past the resource tree's address, where the file "
       "holds a root pointing outside",
       "headers-size-past-tree", program.bytes});

  forms.push_back(
      {"a 32-bit icon image claiming 0x10000000 x 2 pixels", "bitmap-claiming-0x10000000",
       MakePeProgramOf(
           false, {iconfiles::WithBitmapClaim(iconfiles::Image(16, 16, 0x20A0E0), 0x10000000u, 2)})
           .bytes});

  const std::string png = iconfiles::PngImage(256, 256, 0x20A0E0);
  forms.push_back({"a 256-pixel PNG icon claiming 32768 x 32768 pixels", "png-claiming-32768",
                   MakePeProgramOf(false, {iconfiles::WithPngClaim(png, 32768, 32768)}).bytes});

  // Both sections start at 0xFFFFF000. The first's end wraps to 0 in 32 bits: the readers pass it
  // by for the second, whose root names the icon group at a directory 2 GiB away.
  constexpr std::uint32_t kTop = 0xFFFFF000u;
  PeLayout layout;
  layout.rootAddress = kTop;
  layout.rootSize = 0x200;
  layout.sections = {{kTop, 0x1000, static_cast<std::uint32_t>(kHeadersBytes), 0x1000},
                     {kTop, 0x200, static_cast<std::uint32_t>(kHeadersBytes + 0x1000), 0x200}};
  // The second row's raw bytes start at 0x200 + 0x1000 = 0x1200, so the zeros added below must end
  // exactly there before `root` is appended. Zeros read as a directory with both counts 0.
  std::string top = PeHeaders(layout);
  top.resize(kHeadersBytes + 0x1000, '\0');  // an empty tree
  std::string root(0x200, '\0');
  Put16(root, 14, 1);
  Put32(root, 16, 14);
  Put32(root, 20, kSubdirectory | kFar);
  top += root;
  forms.push_back(
      {"two sections start at 0xFFFFF000: the first, whose end wraps to 0, holds an "
       "empty tree; the second's icon-group entry points 2 GiB away",
       "sections-at-the-top", top});
  for (ReaderCrashForm& form : SixteenBitCrashPrograms()) forms.push_back(std::move(form));
  return forms;
}

const char* NameOf(Reached reached) {
  switch (reached) {
    case Reached::kRoot:
      return "tree root";
    case Reached::kGroup:
      return "icon group";
    case Reached::kImage:
      return "icon image";
  }
  return "?";
}

std::vector<SectionLayout> SectionLayouts() {
  // From 0xFFFFF000 on, a raw size of 0x1000 or more ends past 2^32: summed in 32 bits, the end
  // wraps below the start.
  constexpr std::uint32_t kTop = 0xFFFFF000u;
  const char* const kPastTheEnd = "a section's raw bytes run past the file's end";
  // A row gives address, raw size, raw offset and virtual size, in that order, and the number
  // after the rows is the place the readers take. For example, 0x1010 lies just past a first
  // section of 0x10 raw bytes at 0x1000, so the second is taken: place 1. Sections starting above
  // the address get no place, so an index counts only the others.
  return {
      {"one section", 0x1000, {{0x1000, 0x1000, kLaidOut, 0x1000}}, 0},
      {"two at 0xFFFFF000, the first's end wrapping to 0",
       kTop,
       {{kTop, 0x1000, kLaidOut, 0x1000}, {kTop, 0x800, kLaidOut, 0x800}},
       1},
      {"two at 0xFFFFF000, the first's end wrapping past 0",
       kTop,
       {{kTop, 0x2000, kLaidOut, 0x2000}, {kTop, 0x800, kLaidOut, 0x800}},
       1},
      {"two at 0xFFFFF000, the first ending at 0xFFFFFFFF",
       kTop,
       {{kTop, 0xFFF, kLaidOut, 0xFFF}, {kTop, 0x800, kLaidOut, 0x800}},
       0},
      {"one at 0xFFFFF000 whose end wraps to 0, alone",
       kTop,
       {{kTop, 0x1000, kLaidOut, 0x1000}},
       kNoPlace},
      {"two of one start and size",
       0x1000,
       {{0x1000, 0x1000, kLaidOut, 0x1000}, {0x1000, 0x1000, kLaidOut, 0x1000}},
       0},
      {"two of one start, the longer first",
       0x1000,
       {{0x1000, 0x2000, kLaidOut, 0x2000}, {0x1000, 0x1000, kLaidOut, 0x1000}},
       0},
      {"two of one start, the shorter first",
       0x1000,
       {{0x1000, 0x1000, kLaidOut, 0x1000}, {0x1000, 0x2000, kLaidOut, 0x2000}},
       0},
      {"overlapping, the wider first",
       0x2800,
       {{0x1000, 0x3000, kLaidOut, 0x3000}, {0x2000, 0x1000, kLaidOut, 0x1000}},
       0},
      {"overlapping, the narrower first",
       0x2800,
       {{0x2000, 0x1000, kLaidOut, 0x1000}, {0x1000, 0x3000, kLaidOut, 0x3000}},
       0},
      {"a raw size of 0 first",
       0x1000,
       {{0x1000, 0, kLaidOut, 0x2000}, {0x1000, 0x1000, kLaidOut, 0x1000}},
       1},
      {"a raw size shorter than the data first",
       0x1000,
       {{0x1000, 0x10, kLaidOut, 0x1000}, {0x1000, 0x2000, kLaidOut, 0x2000}},
       0,
       "the data run past the raw bytes of the section the readers take"},
      {"the address just past a short first section",
       0x1010,
       {{0x1000, 0x10, kLaidOut, 0x1000}, {0x1000, 0x2000, kLaidOut, 0x2000}},
       1},
      {"virtual sizes that say otherwise",
       0x1800,
       {{0x1000, 0x1000, kLaidOut, 0x100}, {0x1000, 0x2000, kLaidOut, 0x10000}},
       0},
      {"the resource section after others",
       0x3000,
       {{0x1000, 0x1000, kLaidOut, 0x1000},
        {0x2000, 0x1000, kLaidOut, 0x1000},
        {0x3000, 0x1000, kLaidOut, 0x1000}},
       2},
      {"a raw size past the file's end, second",
       0x1000,
       {{0x1000, 0x1000, kLaidOut, 0x1000}, {0x1000, 0x100000, kLaidOut, 0x100000}},
       0,
       kPastTheEnd},
      {"a raw size past the file's end, alone",
       0x1000,
       {{0x1000, 0x100000, kLaidOut, 0x100000}},
       0,
       kPastTheEnd},
      {"the first section's bytes outside the file",
       0x1000,
       {{0x1000, 0x1000, kOutsideTheFile, 0x1000}, {0x1000, 0x1000, kLaidOut, 0x1000}},
       kReadersEnd,
       "a section's raw bytes lie outside the file"},
      {"an address below the headers' size, in no section",
       0xA00,
       {{0x1000, 0x1000, kLaidOut, 0x1000}},
       kNoPlace,
       nullptr,
       true},
      {"an address below the headers' size, in a section at 0",
       0xA00,
       {{0, 0x1000, kLaidOut, 0x1000}},
       0,
       nullptr,
       true},
  };
}

namespace {

// Large enough that an address such as 0xA00 lies inside the headers yet well past the section
// table, which starts at 328 or earlier and takes 40 bytes a row.
constexpr std::size_t kLayoutHeaders = 0x1000;
// Addresses no layout reaches: the tree's own section, and one for each place's further data.
constexpr std::uint32_t kTreeAddress = 0x60000000u;
constexpr std::uint32_t kDataAddress = 0x70000000u;
// Far more than a group and a 16-pixel image take, so the data sections of two places don't
// overlap.
constexpr std::uint32_t kDataStep = 0x10000;
constexpr std::uint32_t kLayoutColours[kMaxLayoutPlaces] = {0xE02020, 0x20B040, 0x2040E0, 0xE0A010,
                                                            0x10B0B0, 0xA020C0, 0x808000, 0x603010};

std::uint32_t DataAddress(int place) {
  return kDataAddress + kDataStep * static_cast<std::uint32_t>(place);
}

// What lies at a place of a layout, reached as `reached`.
std::string LayoutPlaceBytes(Reached reached, int place, std::uint32_t imageSize) {
  // The bytes must fit the sections that ProgramOfLayout adds. A root points to its group at the
  // place's data address and to the image 0x20 after it; a group names icon `place` + 1, the id
  // that the tree gives to that place's colour.
  switch (reached) {
    case Reached::kRoot:
      return ResourceTreeOf({DataAddress(place), 20}, {{DataAddress(place) + 0x20, imageSize}});
    case Reached::kGroup:
      return IconGroupOf(static_cast<std::uint16_t>(place + 1), imageSize);
    case Reached::kImage:
      return iconfiles::Image(16, 16, kLayoutColours[place]);
  }
  return std::string();
}

}  // namespace

std::uint32_t LayoutColour(int place) {
  // `place` is not checked and must be from 0 to `kMaxLayoutPlaces` - 1.
  return kLayoutColours[place];
}

// Works in two passes: the first lays out the file and notes where each place falls, the second
// writes the headers and the contents, once the raw offsets are known.
LayoutProgram ProgramOfLayout(const SectionLayout& layout, Reached reached, bool pe32) {
  const std::uint32_t address = layout.address;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(iconfiles::Image(16, 16, 0).size());
  int places = 0;
  for (const SectionRow& row : layout.sections) {
    // Each true condition adds 1. It must stay the same test as in the loop over the rows below,
    // because the program's own sections are made from this count before the places themselves are
    // known.
    places += row.address <= address && row.rawOffset != kOutsideTheFile;
  }
  const bool inHeaders = address < kLayoutHeaders;
  places += inHeaders;

  PeLayout pe;
  pe.pe32 = pe32;
  pe.headersSize = kLayoutHeaders;
  pe.rootAddress = reached == Reached::kRoot ? address : kTreeAddress;
  pe.rootSize = 0x200;
  // Copied before any section of the program's own is added, so that the layout's rows keep their
  // indexes and come first in the table.
  pe.sections = layout.sections;
  // The sections the program needs besides the layout's: their addresses and bytes.
  std::vector<std::pair<std::uint32_t, std::string>> own;
  switch (reached) {
    case Reached::kRoot:
      // Each place's tree has its group and image in a section of its own.
      for (int i = 0; i < places; ++i) {
        std::string data = IconGroupOf(1, imageSize);
        // Pads the 20-byte group to 0x20, where the tree from LayoutPlaceBytes says the image
        // starts.
        data.resize(0x20, '\0');
        own.push_back({DataAddress(i), data + iconfiles::Image(16, 16, kLayoutColours[i])});
      }
      break;
    case Reached::kGroup: {
      // The tree names the group at the address, and an icon of each place's colour.
      std::vector<DataPlace> icons;
      for (int i = 0; i < places; ++i) icons.push_back({DataAddress(i), imageSize});
      // The tree is the same whichever place is read; the group found there chooses the icon by
      // its id, and so the colour that shows.
      own.push_back({kTreeAddress, ResourceTreeOf({address, 20}, icons)});
      for (int i = 0; i < places; ++i) {
        own.push_back({DataAddress(i), iconfiles::Image(16, 16, kLayoutColours[i])});
      }
      break;
    }
    case Reached::kImage: {
      // The tree and its group name the one icon at the address.
      std::string tree = ResourceTreeOf({kTreeAddress + 0x200, 20}, {{address, imageSize}});
      // The group follows at 0x200, as the tree's data entry says. A tree of one icon takes 160
      // bytes, so nothing is cut.
      tree.resize(0x200, '\0');
      own.push_back({kTreeAddress, tree + IconGroupOf(1, imageSize)});
      break;
    }
  }
  // The program's own sections first in the file, then each layout row's bytes in table order,
  // so that the last row of a layout may run past the file's end.
  std::string file(kLayoutHeaders, '\0');
  for (const auto& section : own) {
    file.resize(Align(file.size(), 0x200), '\0');
    const std::uint32_t size = static_cast<std::uint32_t>(section.second.size());
    pe.sections.push_back({section.first, size, static_cast<std::uint32_t>(file.size()), size});
    file += section.second;
  }
  LayoutProgram program;
  std::vector<std::string> contents;
  for (std::size_t i = 0; i < layout.sections.size(); ++i) {
    SectionRow& row = pe.sections[i];
    // Such a row keeps its far offset in the table and gets neither bytes nor a place.
    if (row.rawOffset == kOutsideTheFile) continue;
    file.resize(Align(file.size(), 0x200), '\0');
    row.rawOffset = static_cast<std::uint32_t>(file.size());
    // A row claiming 0x100000 raw bytes gets only 0x4000 here, so as the last row it does run past
    // the file's end.
    std::size_t length = std::min<std::size_t>(row.rawSize, 0x4000);
    if (row.address <= address) {
      // The layouts keep the address within a few pages of each start below it.
      const std::uint32_t into = address - row.address;
      contents.push_back(LayoutPlaceBytes(reached, static_cast<int>(contents.size()), imageSize));
      program.places.push_back(file.size() + into);
      // Makes room for the whole content even where the raw size is shorter: a section of 0x10 raw
      // bytes still has a full image behind it in the file, though its row covers only the start.
      length = std::max<std::size_t>(length, into + contents.back().size());
    }
    file.resize(file.size() + length, '\0');
  }
  // The address taken as a file offset comes after the sections' places, so its index is the
  // highest.
  if (inHeaders) {
    contents.push_back(LayoutPlaceBytes(reached, static_cast<int>(contents.size()), imageSize));
    program.places.push_back(address);
  }
  // Made only now, as the loop above filled in the raw offsets. It must also go in before the
  // contents: it replaces all 0x1000 header bytes and would wipe a place lying among them, such as
  // one at 0xA00.
  const std::string headers = PeHeaders(pe);
  file.replace(0, headers.size(), headers);
  for (std::size_t i = 0; i < contents.size(); ++i) {
    file.replace(static_cast<std::size_t>(program.places[i]), contents[i].size(), contents[i]);
  }
  program.bytes = file;
  return program;
}

void DamageLayoutPlace(std::string& bytes, Reached reached, std::uint64_t place) {
  const std::size_t at = static_cast<std::size_t>(place);
  switch (reached) {
    case Reached::kRoot:
      // Leaves one numbered entry and makes it the icon group, over what was the icon type's
      // entry. The second entry's bytes stay but are no longer counted.
      Put16(bytes, at + 12, 0);
      Put16(bytes, at + 14, 1);
      Put32(bytes, at + 16, 14);
      Put32(bytes, at + 20, kSubdirectory | 0x7FFFFFF0u);
      break;
    case Reached::kGroup:
      // Only the count changes; the 20 bytes still hold a single row.
      Put16(bytes, at + 4, 0xFFFF);
      break;
    case Reached::kImage:
      // Overwrites the header's size field, so that the image starts neither with a bitmap
      // header's 40 nor with a PNG signature.
      Put32(bytes, at, 0xFFFFFFFFu);
      break;
  }
}

NeProgram MakeNeProgram() {
  NeProgram program;
  const std::string image = iconfiles::Image(16, 16, 0x3060A0);
  // The resource table gives offsets and lengths in units of 1 << 4 = 16 bytes, so each resource
  // must start on a multiple of 16; hence the padding after each part.
  constexpr std::uint32_t kShift = 4;
  std::string& file = program.bytes;
  file.assign(0x80, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  program.header = 0x40;
  Put32(file, 0x3C, static_cast<std::uint32_t>(program.header));
  file[program.header] = 'N';
  file[program.header + 1] = 'E';
  // The resource table right after the 64-byte header, the resident names after it.
  const std::size_t table = 0x40;
  program.table = program.header + table;
  // The shift word, then for each of the two types an 8-byte head and one 12-byte row, then a zero
  // word ending the list: 44 bytes.
  const std::size_t tableBytes = 2 + (8 + 12) * 2 + 2;
  // Both offsets count from the NE header, not from the start of the file.
  Put16(file, program.header + 0x24, static_cast<std::uint32_t>(table));
  Put16(file, program.header + 0x26, static_cast<std::uint32_t>(table + tableBytes));
  Put16(file, program.table, kShift);
  const std::size_t iconType = program.table + 2;
  const std::size_t groupType = iconType + 8 + 12;
  program.iconRow = iconType + 8;
  program.groupRow = groupType + 8;
  // The table runs from 0x80 to 0xAC; two zero bytes more stand for the resident names, and
  // rounding puts the icon at 0xB0.
  file.resize(Align(program.table + tableBytes + 2, 16), '\0');

  const std::size_t iconAt = file.size();
  file += image;
  file.resize(Align(file.size(), 16), '\0');
  const std::size_t groupAt = file.size();
  std::string group;
  Put16(group, 2, 1);
  Put16(group, 4, 1);
  Put16(group, 6, 16 | (16 << 8));
  Put16(group, 10, 1);
  Put16(group, 12, 32);
  Put32(group, 14, static_cast<std::uint32_t>(image.size()));
  Put16(group, 18, 0x8001);
  file += group;
  file.resize(Align(file.size(), 16), '\0');

  // The high bit marks a number instead of a name's offset, so 0x8003 is type 3 and 0x800E type
  // 14. The rows' ids carry it too, and the group's data names the icon by the same 0x8001.
  Put16(file, iconType, 0x8003);
  Put16(file, iconType + 2, 1);
  // In units of 16 bytes, 0xB0 is stored as 0x0B. Lengths are rounded up before the shift, or the
  // tail would be lost: the 20-byte group counts as 2 units.
  Put16(file, program.iconRow, static_cast<std::uint32_t>(iconAt >> kShift));
  Put16(file, program.iconRow + 2, static_cast<std::uint32_t>(Align(image.size(), 16) >> kShift));
  Put16(file, program.iconRow + 6, 0x8001);
  Put16(file, groupType, 0x800E);
  Put16(file, groupType + 2, 1);
  Put16(file, program.groupRow, static_cast<std::uint32_t>(groupAt >> kShift));
  Put16(file, program.groupRow + 2, static_cast<std::uint32_t>(Align(group.size(), 16) >> kShift));
  Put16(file, program.groupRow + 6, 0x8001);
  return program;
}

}  // namespace programfiles
