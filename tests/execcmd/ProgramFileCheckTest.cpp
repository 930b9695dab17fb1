// Tests of the program-file check made before a file goes to the system's icon readers: small PE
// and 16-bit programs built here, and real programs of both builds (the fuzz seeds), whole, cut
// short and damaged field by field; what the check reads; and the bound on the entries it walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "IconFileBytes.h"
#include "ProgramFileBytes.h"
#include "ProgramFileCheck.h"
#include "ReaderLayouts.h"

using programfiles::Get32;
using programfiles::GroupLanguages;
using programfiles::MakeNeProgram;
using programfiles::MakePeProgram;
using programfiles::MakePeProgramOf;
using programfiles::NeProgram;
using programfiles::PeProgram;
using programfiles::Put16;
using programfiles::Put32;
using programfiles::WithIconAtPageEnd;

namespace {

struct Read {
  std::uint64_t offset;
  std::size_t size;
};

// A reader of `bytes` that records every read in `reads` (when given).
ProgramFileReader ReaderOf(const std::string& bytes, std::vector<Read>* reads = nullptr) {
  return [&bytes, reads](std::uint64_t offset, void* out, std::size_t size) {
    if (reads != nullptr) reads->push_back({offset, size});
    if (offset > bytes.size() || size > bytes.size() - offset) return false;
    if (size != 0) std::memcpy(out, bytes.data() + offset, size);
    return true;
  };
}

ProgramFileCheck Check(const std::string& bytes) {
  return CheckProgramFile(ReaderOf(bytes), bytes.size());
}

const char* Name(ProgramFileCheck check) {
  switch (check) {
    case ProgramFileCheck::kNotProgramFile:
      return "not a program file";
    case ProgramFileCheck::kSound:
      return "sound";
    case ProgramFileCheck::kDamaged:
      return "damaged";
  }
  return "?";
}

// Small real programs and plug-ins of both builds, cut down to their headers and resources: the
// launcher (with its icons) and a plug-in (a version block, no icons).
const char* const kRealPrograms[] = {"Tavrin64-resources.exe", "Tavrin32-resources.exe",
                                     "Skylogue64.tvx", "Skylogue32.tvx"};
const char* const kRealProgramsWithIcons[] = {"Tavrin64-resources.exe", "Tavrin32-resources.exe"};

std::string RealProgram(const char* name) {
  std::ifstream file(std::string(TAVRIN_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The resource section's place in a PE file: the row whose addresses hold the tree's root.
struct ResourceSection {
  std::size_t row;
  std::uint32_t rawOffset;
  std::uint32_t rawSize;
};

ResourceSection FindResourceSection(const std::string& file) {
  const std::size_t header = Get32(file, 0x3C);
  const std::size_t sections = static_cast<unsigned char>(file[header + 6]);
  const std::size_t optionalSize = Get32(file, header + 20) & 0xFFFF;
  const std::size_t optional = header + 24;
  const bool pe32 = (Get32(file, optional) & 0xFFFF) == 0x10b;
  const std::uint32_t root = Get32(file, optional + (pe32 ? 96 : 112) + 16);
  for (std::size_t i = 0; i < sections; ++i) {
    const std::size_t row = optional + optionalSize + 40 * i;
    const std::uint32_t address = Get32(file, row + 12);
    const std::uint32_t rawSize = Get32(file, row + 16);
    if (root >= address && root - address < rawSize) {
      return {row, Get32(file, row + 20), rawSize};
    }
  }
  return {0, 0, 0};
}

// `program` with a second row of its one section's address and raw size, for a copy of the
// section's bytes at the file's end: the copy's row `first` in the table or after the original's.
// In the copy the images are no images, or, with `farRoot`, the root names the icon group at a
// directory 2 GiB away.
std::string WithSecondTreeCopy(const PeProgram& program, bool first, bool farRoot) {
  std::string file = program.bytes;
  std::string copy = file.substr(program.root);
  if (farRoot) {
    Put32(copy, 28, 0x80000000u | 0x7FFFFFF0u);
  } else {
    std::fill(copy.begin() + static_cast<std::ptrdiff_t>(program.firstImage - program.root),
              copy.begin() + static_cast<std::ptrdiff_t>(program.imagesEnd - program.root), 'x');
  }
  const std::string row = file.substr(program.sectionRow, 40);
  file.replace(program.sectionRow + 40, 40, row);
  Put32(file, program.sectionRow + (first ? 0 : 40) + 20, static_cast<std::uint32_t>(file.size()));
  Put16(file, program.header + 6, 2);
  return file + copy;
}

// `program` with its section at 0xFFFFF000 (the tree's addresses moved with it) and a second row
// of that start, whose raw size is the first's less one byte, for a copy of the section's bytes
// at the file's end. The first row's raw size reaches 2^32: its end wraps to 0, and the readers
// take the second. With `secondFar` the copy's root names the icon group at a directory 2 GiB
// away, else the original's does.
std::string AtTheTop(const PeProgram& program, bool secondFar) {
  constexpr std::uint32_t kTop = 0xFFFFF000u;
  std::string file = program.bytes;
  const std::uint32_t rawSize = Get32(file, program.sectionRow + 16);
  EXPECT_EQ(0x1000u, rawSize) << "a section of one page";
  const std::uint32_t moved = kTop - program.sectionAddress;
  Put32(file, program.resourceSlot, kTop);
  Put32(file, program.sectionRow + 12, kTop);
  for (const std::size_t data : {program.groupData, program.firstIconData,
                                 program.firstIconData + 16, program.firstIconData + 32}) {
    Put32(file, data, Get32(file, data) + moved);
  }
  std::string copy = file.substr(program.root);
  Put32(secondFar ? copy : file, (secondFar ? 0 : program.root) + 28, 0x80000000u | 0x7FFFFFF0u);
  const std::string row = file.substr(program.sectionRow, 40);
  file.replace(program.sectionRow + 40, 40, row);
  Put32(file, program.sectionRow + 40 + 16, rawSize - 1);
  Put32(file, program.sectionRow + 40 + 20, static_cast<std::uint32_t>(file.size()));
  Put16(file, program.header + 6, 2);
  return file + copy;
}

TEST(ProgramFileCheck, SoundFilesAndFilesOfOtherKinds) {
  std::string noTree = MakePeProgram(false, 2).bytes;
  Put32(noTree, MakePeProgram(false, 2).resourceSlot, 0);
  std::string fewSlots = MakePeProgram(false, 2).bytes;
  Put32(fewSlots, MakePeProgram(false, 2).optional + 108, 2);
  // Other types' subtrees are not the icon readers' business.
  PeProgram otherTypes = MakePeProgram(false, 2);
  Put32(otherTypes.bytes, otherTypes.root + 16, 5);
  Put32(otherTypes.bytes, otherTypes.root + 24, 6);
  Put32(otherTypes.bytes, otherTypes.iconNames, 0xFFFFFFFFu);
  Put16(otherTypes.bytes, otherTypes.iconNames + 12, 0xFFFF);
  std::string dos(200, 'x');
  dos[0] = 'M';
  dos[1] = 'Z';
  std::string dosPointingPast = dos;
  Put32(dosPointingPast, 0x3C, 0xFFFFFFF0u);
  std::string dosPointingAtEnd = dos;
  Put32(dosPointingAtEnd, 0x3C, 200);
  NeProgram noResources = MakeNeProgram();
  Put16(noResources.bytes, noResources.header + 0x26, 0x40 + 8);

  const struct {
    const char* what;
    std::string bytes;
    ProgramFileCheck expected;
  } cases[] = {
      {"a PE32+ program with icons", MakePeProgram(false, 3).bytes, ProgramFileCheck::kSound},
      {"a PE32 program with icons", MakePeProgram(true, 3).bytes, ProgramFileCheck::kSound},
      {"a program of one icon", MakePeProgram(false, 1).bytes, ProgramFileCheck::kSound},
      {"no resource tree", noTree, ProgramFileCheck::kSound},
      {"no resource slot among the data directories", fewSlots, ProgramFileCheck::kSound},
      {"other types, damaged, no icons", otherTypes.bytes, ProgramFileCheck::kSound},
      {"a DOS program", dos, ProgramFileCheck::kSound},
      {"a DOS program whose header offset points farEntries past the end", dosPointingPast,
       ProgramFileCheck::kSound},
      {"a DOS program whose header offset is its size", dosPointingAtEnd, ProgramFileCheck::kSound},
      {"a 16-bit program with an icon", MakeNeProgram().bytes, ProgramFileCheck::kSound},
      {"a 16-bit program without resources", noResources.bytes, ProgramFileCheck::kSound},
      {"an icon file", iconfiles::WholeFile(iconfiles::kIcon, {iconfiles::Image(16, 16, 1)}),
       ProgramFileCheck::kNotProgramFile},
      {"a text", "MM not a program", ProgramFileCheck::kNotProgramFile},
      {"one byte", "M", ProgramFileCheck::kNotProgramFile},
      {"nothing", "", ProgramFileCheck::kNotProgramFile},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Name(c.expected), Name(Check(c.bytes))) << c.what;
  }
  for (const char* name : kRealPrograms) {
    const std::string program = RealProgram(name);
    ASSERT_GT(program.size(), 0x400u) << name;
    EXPECT_STREQ("sound", Name(Check(program))) << name;
  }
}

TEST(ProgramFileCheck, DamagedFormsAreRefused) {
  const PeProgram base = MakePeProgram(false, 3);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  const auto damage = [&](const char* what, auto change) {
    PeProgram program = base;
    change(program);
    cases.push_back({what, program.bytes});
  };
  const std::uint32_t kFar = 0x7FFFFFF0u;
  const std::uint32_t kSub = 0x80000000u;
  damage("the icon type's entry points farEntries outside",
         [&](PeProgram& p) { Put32(p.bytes, p.root + 20, kSub | kFar); });
  damage("the group type's entry points farEntries outside",
         [&](PeProgram& p) { Put32(p.bytes, p.root + 28, kSub | kFar); });
  damage("the root claims 131,070 entries",
         [&](PeProgram& p) { Put32(p.bytes, p.root + 12, 0xFFFFFFFFu); });
  damage("the icon type's directory claims 65,535 entries",
         [&](PeProgram& p) { Put16(p.bytes, p.iconNames + 14, 0xFFFF); });
  damage("a language directory claims 65,535 named entries",
         [&](PeProgram& p) { Put16(p.bytes, p.firstIconLanguages + 12, 0xFFFF); });
  damage("an icon's data entry points outside", [&](PeProgram& p) {
    Put32(p.bytes, p.firstIconLanguages + 20, static_cast<std::uint32_t>(p.bytes.size()));
  });
  damage("an icon's data lies outside",
         [&](PeProgram& p) { Put32(p.bytes, p.firstIconData, 0x7FFF0000u); });
  damage("an icon's data runs past its section",
         [&](PeProgram& p) { Put32(p.bytes, p.firstIconData + 4, 0x10000); });
  damage("an icon's address plus size wraps 32 bits",
         [&](PeProgram& p) { Put32(p.bytes, p.firstIconData + 4, 0xFFFFFFF0u); });
  damage("the group's data lies outside",
         [&](PeProgram& p) { Put32(p.bytes, p.groupData, 0x00F00000u); });
  damage("the group counts more images than its size holds",
         [&](PeProgram& p) { Put16(p.bytes, p.groupBytes + 4, 4); });
  damage("the group's data is shorter than its header",
         [&](PeProgram& p) { Put32(p.bytes, p.groupData + 4, 4); });
  damage("the group's name lies outside",
         [&](PeProgram& p) { Put32(p.bytes, p.groupNames + 16, kSub | kFar); });
  damage("the group's name runs outside", [&](PeProgram& p) {
    const std::uint32_t name = Get32(p.bytes, p.groupNames + 16) & ~kSub;
    Put16(p.bytes, p.root + name, 0xFFFF);
  });
  damage("a directory cycle: an icon's name leads back to the icon type's directory",
         [&](PeProgram& p) {
           Put32(p.bytes, p.iconNames + 20,
                 kSub | static_cast<std::uint32_t>(p.iconNames - p.root));
         });
  damage("a directory cycle through the root",
         [&](PeProgram& p) { Put32(p.bytes, p.root + 20, kSub); });
  damage("two icons share one language directory",
         [&](PeProgram& p) { Put32(p.bytes, p.iconNames + 28, Get32(p.bytes, p.iconNames + 20)); });
  damage("an icon's name entry is a data entry", [&](PeProgram& p) {
    Put32(p.bytes, p.iconNames + 20, Get32(p.bytes, p.iconNames + 20) & ~kSub);
  });
  damage("an icon's language entry is a directory",
         [&](PeProgram& p) { Put32(p.bytes, p.firstIconLanguages + 20, kSub | 0); });
  damage("the section's raw data lies outside",
         [&](PeProgram& p) { Put32(p.bytes, p.sectionRow + 20, 0x7FFFFE00u); });
  damage("the section's raw data runs past the end",
         [&](PeProgram& p) { Put32(p.bytes, p.sectionRow + 16, 0x10000); });
  damage("the section's raw offset plus size wraps 32 bits",
         [&](PeProgram& p) { Put32(p.bytes, p.sectionRow + 16, 0xFFFFFE00u); });
  damage("the tree's root in no section",
         [&](PeProgram& p) { Put32(p.bytes, p.resourceSlot, 0x9000); });
  damage("more sections than the loader takes",
         [&](PeProgram& p) { Put16(p.bytes, p.header + 6, 97); });
  damage("a section table past the end", [&](PeProgram& p) {
    Put16(p.bytes, p.header + 20, static_cast<std::uint32_t>(p.bytes.size() - p.optional - 20));
  });
  damage("an optional header of unknown kind",
         [&](PeProgram& p) { Put16(p.bytes, p.optional, 0x10c); });
  damage("an optional header past the end",
         [&](PeProgram& p) { Put16(p.bytes, p.header + 20, 0xFFFF); });
  damage("the PE header offset at the last two bytes", [&](PeProgram& p) {
    Put32(p.bytes, 0x3C, static_cast<std::uint32_t>(p.bytes.size() - 2));
  });
  cases.push_back({"an MZ file shorter than its DOS header", std::string("MZ\x90\0\3\0\0\0", 8)});

  // Cut short: within the headers, the tree, the group, the images, a byte short.
  const std::size_t cuts[] = {2,
                              63,
                              0x40 + 10,
                              base.sectionRow + 20,
                              base.root + 8,
                              base.groupBytes + 4,
                              base.firstImage + 100,
                              base.imagesEnd - 1,
                              base.bytes.size() - 1};
  for (std::size_t cut : cuts) cases.push_back({"cut short", base.bytes.substr(0, cut)});

  // Cut short with the section table mended to match, so that only the tree tells.
  for (const std::size_t cut : {base.iconNames + 20, base.groupData + 8, base.firstImage + 100}) {
    std::string mended = base.bytes.substr(0, cut);
    Put32(mended, base.sectionRow + 16, static_cast<std::uint32_t>(cut - base.root));
    cases.push_back({"cut short, section mended", mended});
  }

  NeProgram ne = MakeNeProgram();
  const auto damageNe = [&](const char* what, auto change) {
    NeProgram program = ne;
    change(program);
    cases.push_back({what, program.bytes});
  };
  damageNe("16-bit: the icon lies outside",
           [](NeProgram& p) { Put16(p.bytes, p.iconRow, 0xFFFF); });
  damageNe("16-bit: the group runs past the end",
           [](NeProgram& p) { Put16(p.bytes, p.groupRow + 2, 0x1000); });
  damageNe("16-bit: the group counts more images than its size holds", [](NeProgram& p) {
    const std::size_t group = static_cast<std::size_t>(Get32(p.bytes, p.groupRow) & 0xFFFF) << 4;
    Put16(p.bytes, group + 4, 40);
  });
  damageNe("16-bit: a shift beyond 16 bits", [](NeProgram& p) { Put16(p.bytes, p.table, 17); });
  damageNe("16-bit: the table runs off the end without its closing type", [](NeProgram& p) {
    p.bytes.resize(p.groupRow + 12);
    Put16(p.bytes, p.iconRow, 0);
    Put16(p.bytes, p.iconRow + 2, 0);
    Put16(p.bytes, p.groupRow - 8, 0x8005);
  });
  damageNe("16-bit: a type claims 65,535 rows",
           [](NeProgram& p) { Put16(p.bytes, p.iconRow - 6, 0xFFFF); });
  damageNe("16-bit: the header cut short", [](NeProgram& p) { p.bytes.resize(p.header + 40); });

  for (const Case& c : cases) {
    EXPECT_STREQ("damaged", Name(Check(c.bytes))) << c.what << " (" << c.bytes.size() << " bytes)";
  }
}

// Forms the system's readers take otherwise than the check once did, found by the sweep of
// mutants against Wine's readers (tests/sweep) or by trying the launcher as a hostile user would:
// there each of them ends the program. The readers match ids by their low word, take a language
// directory's first entry whatever its counts, read an image's header whatever its size, decode a
// PNG image as big as its IHDR claims, and find an address in the first section of the table
// whose start plus raw size, summed in 32 bits, lies beyond it.
TEST(ProgramFileCheck, FormsTheReadersTakeOtherwiseAreRefused) {
  const PeProgram base = MakePeProgram(false, 3);
  const std::string png = iconfiles::PngImage(256, 256, 0x20A0E0);
  const PeProgram withPng = MakePeProgramOf(false, {iconfiles::Image(16, 16, 1), png});
  const std::uint32_t kFar = 0x7FFFFFF0u;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> damaged;
  const auto damage = [&](const char* what, const PeProgram& from, auto change) {
    PeProgram program = from;
    change(program);
    damaged.push_back({what, program.bytes});
  };
  damage("the root's icon-group entry is 0x0001000E, the group's data lies outside", base,
         [&](PeProgram& p) {
           Put32(p.bytes, p.root + 24, 0x0001000Eu);
           Put32(p.bytes, p.groupData, 0x00F00000u);
         });
  damage("the root's icon entry is 0xFFFF0003, an icon's data lies outside", base,
         [&](PeProgram& p) {
           Put32(p.bytes, p.root + 16, 0xFFFF0003u);
           Put32(p.bytes, p.firstIconData, kFar);
         });
  damage("the group's language directory counts no entry, the bytes after it point outside", base,
         [&](PeProgram& p) {
           Put32(p.bytes, GroupLanguages(p) + 12, 0);
           Put32(p.bytes, GroupLanguages(p) + 20, kFar);
         });
  damage("the group's language directory counts no entry", base,
         [&](PeProgram& p) { Put32(p.bytes, GroupLanguages(p) + 12, 0); });
  damage("an icon's language directory counts no entry", base,
         [&](PeProgram& p) { Put32(p.bytes, p.firstIconLanguages + 12, 0); });
  for (const std::size_t size : {0, 1, 3, 39}) {
    damaged.push_back(
        {"an icon's image cut short at the file's end, on a page", WithIconAtPageEnd(base, size)});
  }
  damage("an icon's image of 3 bytes", base,
         [&](PeProgram& p) { Put32(p.bytes, p.firstIconData + 4, 3); });
  damage("an icon's image with a header of 41 bytes", base,
         [&](PeProgram& p) { p.bytes[p.firstImage] = 41; });
  damage("an icon's image beginning RIFF", base,
         [&](PeProgram& p) { p.bytes.replace(p.firstImage, 4, "RIFF"); });
  {
    PeProgram claim = withPng;
    const std::string claimed = iconfiles::WithPngClaim(png, 32768, 32768);
    const std::size_t at = claim.bytes.find(png.substr(0, 33));
    ASSERT_NE(std::string::npos, at);
    claim.bytes.replace(at, 33, claimed.substr(0, 33));
    damaged.push_back({"a PNG icon claiming 32768 x 32768", claim.bytes});
  }
  // A second row of the section table maps the tree's addresses again, to a copy of the tree
  // whose images are no images, placed first in the table: the readers read there.
  damage("an earlier section holds the icons' addresses, with no image there", base,
         [&](PeProgram& p) { p.bytes = WithSecondTreeCopy(p, true, false); });
  // Two sections start at 0xFFFFF000: the first one's end wraps to 0, so the readers take
  // the second, whose tree points 2 GiB away; the first holds a whole tree.
  damage("the first of two sections at 0xFFFFF000 wraps to 0, the second's tree points outside",
         base, [&](PeProgram& p) { p.bytes = AtTheTop(p, true); });
  for (const programfiles::ReaderCrashForm& form : programfiles::ReaderCrashPrograms()) {
    damaged.push_back({form.what, form.bytes});
  }
  // The readers look up icon 0 through a group of no row; not finding it, ExtractIconEx answers
  // an icon with the small one's handle left unset.
  damaged.push_back({"a program whose icon group counts no row", MakePeProgram(false, 0).bytes});
  damage("an icon's image claiming 1025 pixels wide", base,
         [&](PeProgram& p) { Put32(p.bytes, p.firstImage + 4, 1025); });
  damage("an icon's image claiming 0x07FFFFFF x 8 pixels", base, [&](PeProgram& p) {
    Put32(p.bytes, p.firstImage + 4, 0x07FFFFFFu);
    Put32(p.bytes, p.firstImage + 8, 8);
  });
  damage("the headers' size one byte past the tree's address", base,
         [&](PeProgram& p) { Put32(p.bytes, p.optional + 60, p.sectionAddress + 1); });
  NeProgram ne = MakeNeProgram();
  Put16(ne.bytes, ne.iconRow + 2, 1);  // 16 bytes: less than the icon's header
  damaged.push_back({"16-bit: an icon shorter than its header", ne.bytes});
  ne = MakeNeProgram();
  // The icon's row holds its offset in units of the table's shift.
  const std::size_t neImage = static_cast<std::size_t>(Get32(ne.bytes, ne.iconRow) & 0xFFFF)
                              << (Get32(ne.bytes, ne.table) & 0xFFFF);
  Put32(ne.bytes, neImage + 4, 0x10000000u);
  Put32(ne.bytes, neImage + 8, 2);
  damaged.push_back({"16-bit: an icon claiming 0x10000000 x 2 pixels", ne.bytes});

  for (const Case& c : damaged) {
    EXPECT_STREQ("damaged", Name(Check(c.bytes))) << c.what << " (" << c.bytes.size() << " bytes)";
  }

  std::string headersUpToTree = base.bytes;
  Put32(headersUpToTree, base.optional + 60, base.sectionAddress);
  std::string wholeIdsHighWord = base.bytes;
  Put32(wholeIdsHighWord, base.root + 24, 0x0001000Eu);
  std::string namedLanguage = base.bytes;
  Put16(namedLanguage, base.firstIconLanguages + 12, 1);
  Put16(namedLanguage, base.firstIconLanguages + 14, 0);
  const std::string withNamedLanguage = [&] {
    // The language entry named: a name of length 0 at the group's name's place.
    std::string file = namedLanguage;
    Put32(file, base.firstIconLanguages + 16,
          0x80000000u | (Get32(file, base.groupNames + 16) & 0x7FFFFFFFu));
    return file;
  }();
  std::string pngClaim1024 = withPng.bytes;
  {
    const std::string claimed = iconfiles::WithPngClaim(png, 1024, 768);
    const std::size_t at = pngClaim1024.find(png.substr(0, 33));
    ASSERT_NE(std::string::npos, at);
    pngClaim1024.replace(at, 33, claimed.substr(0, 33));
  }
  std::string bitmapClaim1024 = base.bytes;
  Put32(bitmapClaim1024, base.firstImage + 4, 1024);
  Put32(bitmapClaim1024, base.firstImage + 8, 2048);
  const struct {
    const char* what;
    std::string bytes;
  } sound[] = {
      {"an icon group of id 0x0001000E over a whole subtree", wholeIdsHighWord},
      {"an icon's image claiming 1024 x 2048", bitmapClaim1024},
      {"a program of a 256-pixel bitmap icon",
       MakePeProgramOf(false, {iconfiles::Image(256, 256, 0x20A0E0)}).bytes},
      {"the headers' size up to the tree's address", headersUpToTree},
      {"an icon's language entry named", withNamedLanguage},
      {"a PNG icon of 256 pixels", withPng.bytes},
      {"the built program of a PNG icon", programfiles::ProgramWithPngIcon(0x20A0E0)},
      {"a PNG icon claiming 1024 x 768", pngClaim1024},
      {"an icon's whole image ending the file on a page",
       WithIconAtPageEnd(base, Get32(base.bytes, base.firstIconData + 4))},
      {"an icon's image of just its header ending the file on a page", WithIconAtPageEnd(base, 40)},
      {"a later section holds the icons' addresses, with no image there",
       WithSecondTreeCopy(base, false, false)},
      {"a later section of the tree's address holds a tree pointing outside",
       WithSecondTreeCopy(base, false, true)},
      {"the first of two sections at 0xFFFFF000 wraps to 0 and holds a tree pointing outside",
       AtTheTop(base, false)},
  };
  for (const auto& c : sound) {
    EXPECT_STREQ("sound", Name(Check(c.bytes))) << c.what;
  }
}

// The section layouts whose places the readers take as measured under Wine
// (programfiles::SectionLayouts; ProgramFileSectionsTest.cpp hands them to the readers): every
// address reached through them, as the tree's root, an icon group's data or an icon's image, in
// PE32+ and PE32, is mapped to the readers' place; the program is sound with every other place
// damaged and damaged with that one damaged, and refused where the readers find no place, end
// the program, or read past the raw bytes of their section.
TEST(ProgramFileCheck, SectionLayoutsAreReadWhereTheReadersReadThem) {
  using programfiles::Reached;
  for (const programfiles::SectionLayout& layout : programfiles::SectionLayouts()) {
    for (const Reached reached : {Reached::kRoot, Reached::kGroup, Reached::kImage}) {
      if (layout.dataOnly && reached == Reached::kRoot) continue;
      for (const bool pe32 : {false, true}) {
        SCOPED_TRACE(std::string(layout.what) + ", " + programfiles::NameOf(reached) +
                     (pe32 ? ", PE32" : ", PE32+"));
        const programfiles::LayoutProgram program =
            programfiles::ProgramOfLayout(layout, reached, pe32);
        const ProgramFileReader read = ReaderOf(program.bytes);
        PeResourceTree tree(read, program.bytes.size());
        const bool opened = tree.Open() == PeResourceTree::Layout::kResources;
        std::uint64_t place = 0;
        const bool mapped = opened && tree.MapRva(layout.address, 0, &place);
        if (layout.readersPlace < 0) {
          EXPECT_FALSE(mapped) << "mapped to " << place;
          EXPECT_STREQ("damaged", Name(Check(program.bytes)));
          continue;
        }
        const std::uint64_t readers = program.places[static_cast<std::size_t>(layout.readersPlace)];
        EXPECT_TRUE(mapped);
        EXPECT_EQ(readers, place);
        if (layout.refused != nullptr) {
          EXPECT_STREQ("damaged", Name(Check(program.bytes))) << layout.refused;
          continue;
        }
        EXPECT_STREQ("sound", Name(Check(program.bytes)));
        std::string others = program.bytes;
        for (const std::uint64_t other : program.places) {
          if (other != readers) programfiles::DamageLayoutPlace(others, reached, other);
        }
        EXPECT_STREQ("sound", Name(Check(others))) << "every other place damaged";
        std::string taken = program.bytes;
        programfiles::DamageLayoutPlace(taken, reached, readers);
        EXPECT_STREQ("damaged", Name(Check(taken))) << "the readers' place damaged";
      }
    }
  }
}

// The layouts whose reading by the readers was measured under Wine (ReaderLayoutsTest.cpp hands
// them to the readers): the check calls each sound exactly where the readers neither end the
// program, nor leave the small icon's handle unset, nor read past the file's end. A sound one
// stays sound with every place but the readers' own damaged (where the check reads none of them),
// and is refused with the readers' own damaged.
void ExpectLayoutsJudgedAsTheReadersReadThem(
    const std::vector<programfiles::ReaderLayout>& layouts) {
  for (const programfiles::ReaderLayout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    EXPECT_STREQ(layout.Sound() ? "sound" : "damaged", Name(Check(layout.bytes)));
    if (!layout.Sound()) continue;
    if (layout.othersUnread) {
      std::string others = layout.bytes;
      for (std::size_t i = 0; i < layout.places.size(); ++i) {
        if (static_cast<int>(i) != layout.readersPlace) {
          programfiles::DamageLayoutPlace(others, programfiles::Reached::kImage, layout.places[i]);
        }
      }
      EXPECT_STREQ("sound", Name(Check(others))) << "every other place damaged";
    }
    if (layout.readersPlace >= 0) {
      std::string taken = layout.bytes;
      programfiles::DamageLayoutPlace(taken, programfiles::Reached::kImage,
                                      layout.places[static_cast<std::size_t>(layout.readersPlace)]);
      EXPECT_STREQ("damaged", Name(Check(taken))) << "the readers' place damaged";
    }
  }
}

TEST(ProgramFileCheck, SixteenBitLayoutsAreJudgedAsTheReadersReadThem) {
  ExpectLayoutsJudgedAsTheReadersReadThem(programfiles::SixteenBitLayouts());
}

TEST(ProgramFileCheck, EveryIconAGroupNamesIsOneTheReadersFind) {
  ExpectLayoutsJudgedAsTheReadersReadThem(programfiles::IconGroupLayouts());
}

// The cuts a half-downloaded or half-updated file shows, on real programs: at several points and
// nine tenths into the resource section; and, with the section table mended to the cut, so that
// only the tree tells, inside the root directory and inside the last structure the check reads.
TEST(ProgramFileCheck, RealProgramsCutShortAreDamaged) {
  for (const char* name : kRealPrograms) {
    const std::string program = RealProgram(name);
    ASSERT_GT(program.size(), 0x400u) << name;
    const ResourceSection section = FindResourceSection(program);
    ASSERT_NE(0u, section.row) << name;
    ASSERT_LE(std::uint64_t{section.rawOffset} + section.rawSize, program.size()) << name;
    const std::size_t cuts[] = {0x100,
                                0x180,
                                section.rawOffset + 16,
                                section.rawOffset + section.rawSize * 9 / 10,
                                program.size() * 2 / 3,
                                program.size() - 1};
    for (std::size_t cut : cuts) {
      EXPECT_STREQ("damaged", Name(Check(program.substr(0, cut)))) << name << " cut at " << cut;
    }
    std::vector<Read> reads;
    ASSERT_EQ(ProgramFileCheck::kSound,
              CheckProgramFile(ReaderOf(program, &reads), program.size()));
    std::size_t lastRead = 0;
    for (const Read& read : reads) {
      lastRead = std::max<std::size_t>(lastRead, static_cast<std::size_t>(read.offset + read.size));
    }
    ASSERT_GT(lastRead, section.rawOffset + 24u) << name;
    for (const std::size_t cut : {std::size_t{section.rawOffset} + 20, lastRead - 1}) {
      std::string mended = program.substr(0, cut);
      Put32(mended, section.row + 16, static_cast<std::uint32_t>(cut - section.rawOffset));
      EXPECT_STREQ("damaged", Name(Check(mended))) << name << " cut at " << cut << ", mended";
    }
  }
  // The top-level entries pointing farEntries outside; the 32-bit icons claiming 0x10000000 x 2.
  for (const char* name : kRealProgramsWithIcons) {
    int claimed = 0;
    const std::string wide =
        programfiles::WithBitmapIconsClaiming(RealProgram(name), 32, 0x10000000u, 2, &claimed);
    ASSERT_GT(claimed, 0) << name << " has no 32-bit icon";
    EXPECT_STREQ("damaged", Name(Check(wide))) << name << ", 32-bit icons 0x10000000 x 2";
    std::string farEntries = RealProgram(name);
    ASSERT_GT(farEntries.size(), 0x400u) << name;
    const std::size_t root = FindResourceSection(farEntries).rawOffset;
    const std::uint32_t entries =
        (Get32(farEntries, root + 12) & 0xFFFF) + (Get32(farEntries, root + 12) >> 16);
    for (std::uint32_t i = 0; i < entries; ++i) {
      Put32(farEntries, root + 20 + 8 * i, 0x80000000u | 0x7FFFFF00u);
    }
    EXPECT_STREQ("damaged", Name(Check(farEntries)))
        << name << ", top-level entries farEntries outside";
  }
}

// Headers, directories and the first bytes of each image only: no other byte of an image is read,
// and only a few reads are made.
TEST(ProgramFileCheck, ReadsHeadersDirectoriesAndImageHeadsOnly) {
  for (const bool pe32 : {false, true}) {
    const PeProgram program = MakePeProgram(pe32, 4);
    std::vector<Read> reads;
    ASSERT_EQ(ProgramFileCheck::kSound,
              CheckProgramFile(ReaderOf(program.bytes, &reads), program.bytes.size()));
    std::size_t imageHeads = 0;
    for (const Read& read : reads) {
      if (read.offset + read.size <= program.firstImage || read.offset >= program.imagesEnd) {
        continue;
      }
      // An image's first bytes: where a data entry says an image begins.
      bool atAnImage = false;
      for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t rva = Get32(program.bytes, program.firstIconData + 16 * i);
        atAnImage |= read.offset == program.root + (rva - program.sectionAddress);
      }
      EXPECT_TRUE(atAnImage && read.size == 40) << read.offset << " + " << read.size;
      ++imageHeads;
    }
    EXPECT_EQ(4u, imageHeads);
    // Headers (8), root (2), per type a directory (2), per icon or group its language directory
    // (2) and data entry, the group's name, header and rows, each image's head.
    EXPECT_LE(reads.size(), 8u + 2 + 2 * 2 + 5 * 3 + 3 + 4);
  }
}

TEST(ProgramFileCheck, AFailingReadIsDamage) {
  const std::string program = MakePeProgram(false, 2).bytes;
  std::vector<Read> made;
  ASSERT_EQ(ProgramFileCheck::kSound, CheckProgramFile(ReaderOf(program, &made), program.size()));
  for (std::size_t failAt = 1; failAt < made.size(); ++failAt) {
    std::size_t count = 0;
    const ProgramFileReader failing = [&](std::uint64_t offset, void* out, std::size_t size) {
      if (count++ == failAt) return false;
      std::memcpy(out, program.data() + offset, size);
      return true;
    };
    EXPECT_EQ(ProgramFileCheck::kDamaged, CheckProgramFile(failing, program.size())) << failAt;
  }
}

// A tree more entries than the bound: every one inside the file, yet refused, as the walk would
// otherwise take as long as the file asks.
TEST(ProgramFileCheck, TheWalkIsBounded) {
  // One icon name per language directory: the names' directory and the language directories
  // together hold 2 x 65,535 entries, over the bound.
  const std::uint32_t icons = 0xFFFF;
  PeProgram program = MakePeProgram(false, 1);
  std::string& file = program.bytes;
  const std::size_t languages = file.size();
  const std::size_t dataEntry = program.firstIconData;
  std::string names(16 + 8 * icons, '\0');
  Put16(names, 14, icons);
  std::string tree;
  for (std::uint32_t i = 0; i < icons; ++i) {
    const std::size_t at = languages + tree.size();
    Put32(names, 16 + 8 * i, i + 1);
    Put32(names, 20 + 8 * i, 0x80000000u | static_cast<std::uint32_t>(at - program.root));
    std::string language(24, '\0');
    Put16(language, 14, 1);
    Put32(language, 20, static_cast<std::uint32_t>(dataEntry - program.root));
    tree += language;
  }
  const std::size_t namesAt = languages + tree.size();
  tree += names;
  file += tree;
  Put32(file, program.root + 20, 0x80000000u | static_cast<std::uint32_t>(namesAt - program.root));
  const std::uint32_t rawSize = static_cast<std::uint32_t>(file.size() - program.root);
  Put32(file, program.sectionRow + 8, rawSize);
  Put32(file, program.sectionRow + 16, rawSize);
  EXPECT_STREQ("damaged", Name(Check(file)));

  // Half as many names: within the bound, and sound.
  Put16(file, namesAt + 14, icons / 2);
  EXPECT_STREQ("sound", Name(Check(file)));
}

// Icon groups whose rows, all together, pass the bound on the walk: each group's rows are read
// for the icons they name, so many groups sharing one group of 65,535 rows would ask for billions
// of look-ups. Every row lies inside the file, yet three such groups are refused; one is sound.
TEST(ProgramFileCheck, TheGroupRowsReadAreBounded) {
  const auto withGroups = [](std::uint16_t groups) {
    NeProgram program = MakeNeProgram();
    std::string file = program.bytes;
    const std::string iconRow = file.substr(program.iconRow, 12);
    // A table of its own after the program's bytes, its group type's rows all naming one group
    // of 65,535 rows after it, each row naming icon 1.
    file.resize((file.size() + 15) / 16 * 16, '\0');
    const std::size_t table = file.size();
    const std::size_t group = (table + 2 + 8 + 12 + 8 + 12 * groups + 2 + 15) / 16 * 16;
    std::string rows;
    Put16(rows, 2, 1);
    Put16(rows, 4, 0xFFFF);
    for (std::size_t i = 0; i < 0xFFFF; ++i) {
      Put16(rows, 6 + 14 * i, 16 | (16 << 8));
      Put16(rows, 6 + 14 * i + 12, 1);
    }
    std::string types;
    Put16(types, 0, 4);
    Put16(types, 2, 0x8003);
    Put16(types, 4, 1);
    types.append(4, '\0');
    types += iconRow;
    Put16(types, types.size(), 0x800E);
    Put16(types, types.size(), groups);
    types.append(4, '\0');
    for (std::uint16_t i = 0; i < groups; ++i) {
      std::string row(12, '\0');
      Put16(row, 0, static_cast<std::uint32_t>(group >> 4));
      Put16(row, 2, static_cast<std::uint32_t>((rows.size() + 15) >> 4));
      Put16(row, 6, 0x8001);
      types += row;
    }
    types.append(2, '\0');
    file += types;
    file.resize(group, '\0');
    file += rows;
    file.resize((file.size() + 15) / 16 * 16, '\0');
    Put16(file, program.header + 0x24, static_cast<std::uint32_t>(table - program.header));
    return file;
  };
  EXPECT_STREQ("sound", Name(Check(withGroups(1)))) << "one group of 65,535 rows";
  EXPECT_STREQ("damaged", Name(Check(withGroups(3)))) << "three groups of 65,535 rows";
}

}  // namespace
