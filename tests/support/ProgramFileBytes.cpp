// Small program files for the tests, as bytes (see ProgramFileBytes.h).
#include "ProgramFileBytes.h"

#include <utility>
#include <vector>

#include "IconFileBytes.h"

namespace programfiles {

namespace {

constexpr std::size_t kHeadersBytes = 0x200;
constexpr std::uint32_t kSubdirectory = 0x80000000u;

std::size_t Align(std::size_t value, std::size_t to) {
  return (value + to - 1) / to * to;
}

}  // namespace

void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
  if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

PeProgram MakePeProgram(bool pe32, int icons) {
  std::vector<std::string> images;
  for (int i = 0; i < icons; ++i) {
    images.push_back(iconfiles::Image(16, 16, 0x102030u * static_cast<std::uint32_t>(i + 1)));
  }
  return MakePeProgramOf(pe32, images);
}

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
  const std::size_t group = Align(name + 2 + 2 * 8, 4);
  const std::size_t firstImage = Align(group + 6 + 14 * count, 4);

  std::string tree;
  Put16(tree, 14, 2);
  Put32(tree, 16, 3);
  Put32(tree, 20, kSubdirectory | static_cast<std::uint32_t>(iconNames));
  Put32(tree, 24, 14);
  Put32(tree, 28, kSubdirectory | static_cast<std::uint32_t>(groupNames));
  Put16(tree, iconNames + 14, count);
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
    Put32(tree, data, program.sectionAddress + static_cast<std::uint32_t>(image));
    Put32(tree, data + 4, static_cast<std::uint32_t>(images[i].size()));
    // The group's row: width, height, colours, reserved, planes, bits, bytes, id.
    const std::size_t row = group + 6 + 14 * i;
    Put16(tree, row, 16 | (16 << 8));
    Put16(tree, row + 4, 1);
    Put16(tree, row + 6, 32);
    Put32(tree, row + 8, static_cast<std::uint32_t>(images[i].size()));
    Put16(tree, row + 12, i + 1);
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
  const std::size_t treeBytes = tree.size();
  tree.resize(Align(treeBytes, 0x200), '\0');

  std::string& file = program.bytes;
  file.assign(kHeadersBytes, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  program.header = 0x40;
  Put32(file, 0x3C, static_cast<std::uint32_t>(program.header));
  file.replace(program.header, 4, std::string("PE\0\0", 4));
  const std::uint32_t optionalSize = pe32 ? 224 : 240;
  const std::size_t directories = pe32 ? 96 : 112;
  Put16(file, program.header + 4, pe32 ? 0x14c : 0x8664);
  Put16(file, program.header + 6, 1);
  Put16(file, program.header + 20, optionalSize);
  Put16(file, program.header + 22, pe32 ? 0x102 : 0x22);
  program.optional = program.header + 24;
  const std::size_t optional = program.optional;
  Put16(file, optional, pe32 ? 0x10b : 0x20b);
  Put32(file, optional + 32, 0x1000);  // section alignment
  Put32(file, optional + 36, 0x200);   // file alignment
  Put16(file, optional + 40, 4);       // system version
  Put16(file, optional + 48, 4);
  Put32(file, optional + 56, static_cast<std::uint32_t>(Align(0x1000 + treeBytes, 0x1000)));
  Put32(file, optional + 60, kHeadersBytes);
  Put16(file, optional + 68, 2);  // a window program
  Put32(file, optional + directories - 4, 16);
  program.resourceSlot = optional + directories + 2 * 8;
  Put32(file, program.resourceSlot, program.sectionAddress);
  Put32(file, program.resourceSlot + 4, static_cast<std::uint32_t>(treeBytes));
  program.sectionRow = optional + optionalSize;
  file.replace(program.sectionRow, 5, ".rsrc");
  Put32(file, program.sectionRow + 8, static_cast<std::uint32_t>(treeBytes));
  Put32(file, program.sectionRow + 12, program.sectionAddress);
  Put32(file, program.sectionRow + 16, static_cast<std::uint32_t>(tree.size()));
  Put32(file, program.sectionRow + 20, kHeadersBytes);
  Put32(file, program.sectionRow + 36, 0x40000040u);  // initialised data, readable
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

std::string WithIconAtPageEnd(const PeProgram& program, std::size_t size) {
  constexpr std::size_t kPage = 4096;
  std::string file = program.bytes;
  const std::string image = file.substr(program.firstImage, size);
  const std::size_t place = (file.size() + size + kPage - 1) / kPage * kPage - size;
  file.resize(place, '\0');
  file += image;
  const std::uint32_t raw = static_cast<std::uint32_t>(file.size() - program.root);
  Put32(file, program.sectionRow + 8, raw);
  Put32(file, program.sectionRow + 16, raw);
  Put32(file, program.firstIconData,
        program.sectionAddress + static_cast<std::uint32_t>(place - program.root));
  Put32(file, program.firstIconData + 4, static_cast<std::uint32_t>(size));
  return file;
}

std::size_t GroupLanguages(const PeProgram& program) {
  return program.root + (Get32(program.bytes, program.groupNames + 20) & ~kSubdirectory);
}

std::string ProgramWithPngIcon(std::uint32_t rgb) {
  return MakePeProgramOf(false, {iconfiles::PngImage(256, 256, rgb)}).bytes;
}

std::string WithBitmapIconsClaiming(std::string program, std::uint16_t bits, std::uint32_t width,
                                    std::uint32_t height, int* changed) {
  int count = 0;
  const auto inside = [&](std::size_t at, std::size_t size) {
    return at <= program.size() && size <= program.size() - at;
  };
  // An address's place in the file, through the first section whose raw bytes hold it.
  const auto place = [&](std::uint32_t address, std::size_t table, std::size_t sections) {
    for (std::size_t i = 0; i < sections; ++i) {
      const std::size_t row = table + 40 * i;
      const std::uint32_t start = Get32(program, row + 12);
      if (address >= start && address - start < Get32(program, row + 16)) {
        return static_cast<std::size_t>(Get32(program, row + 20)) + (address - start);
      }
    }
    return std::string::npos;
  };
  const std::size_t header = inside(0x3C, 4) ? Get32(program, 0x3C) : program.size();
  if (inside(header, 24) && program.compare(header, 4, std::string("PE\0\0", 4)) == 0) {
    const std::size_t optional = header + 24;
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
      const std::size_t count =
          (Get32(program, at + 12) & 0xFFFF) + (Get32(program, at + 12) >> 16);
      for (std::size_t i = 0; i < count && inside(at + 16 + 8 * i, 8); ++i) {
        found.push_back({Get32(program, at + 16 + 8 * i), Get32(program, at + 20 + 8 * i)});
      }
      return found;
    };
    for (const auto& type : entries(0)) {
      if (type.first != 3 || !(type.second & kSubdirectory)) continue;
      for (const auto& name : entries(type.second)) {
        if (!(name.second & kSubdirectory)) continue;
        for (const auto& language : entries(name.second)) {
          if (language.second & kSubdirectory || !inside(root + language.second, 16)) continue;
          const std::size_t image = place(Get32(program, root + language.second), table, sections);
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
  if (changed != nullptr) *changed = count;
  return program;
}

std::vector<ReaderCrashForm> ReaderCrashPrograms() {
  constexpr std::uint32_t kFar = 0x7FFFFFF0u;
  std::vector<ReaderCrashForm> forms;
  PeProgram program = MakePeProgram(false, 3);
  Put32(program.bytes, GroupLanguages(program) + 12, 0);
  Put32(program.bytes, GroupLanguages(program) + 20, kFar);
  forms.push_back(
      {"the icon group's language directory counts no entry, the bytes after it point "
       "outside",
       "empty-language-directory", program.bytes});

  program = MakePeProgram(false, 3);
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
  return forms;
}

NeProgram MakeNeProgram() {
  NeProgram program;
  const std::string image = iconfiles::Image(16, 16, 0x3060A0);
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
  const std::size_t tableBytes = 2 + (8 + 12) * 2 + 2;
  Put16(file, program.header + 0x24, static_cast<std::uint32_t>(table));
  Put16(file, program.header + 0x26, static_cast<std::uint32_t>(table + tableBytes));
  Put16(file, program.table, kShift);
  const std::size_t iconType = program.table + 2;
  const std::size_t groupType = iconType + 8 + 12;
  program.iconRow = iconType + 8;
  program.groupRow = groupType + 8;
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

  Put16(file, iconType, 0x8003);
  Put16(file, iconType + 2, 1);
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
