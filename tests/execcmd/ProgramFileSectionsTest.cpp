// Where the system's icon readers find an address of a program's resources, measured under Wine
// on small programs built from a table of section layouts (programfiles::SectionLayouts: ends
// that wrap 32 bits, two sections of one start in either order, overlapping ones, a zero or short
// raw size, raw bytes past the file's end or outside it, the resource section after others,
// virtual sizes that say otherwise, an address below the headers' size). Every place a reader
// could take for the address holds a picture of its own colour, reached as the tree's root, as
// an icon group's data or as an icon's image. Each program goes to both readers in a helper
// process (icon_reader_probe.exe: a layout may end them), and the colour they draw names the
// place they took. Row by row, that place must be the one the table records, so that a Wine
// whose readers take another fails here; the check's own mapping must find that place; and the
// check must call the program sound with every other place damaged, damaged with that one
// damaged.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Harness.h"
#include "ProgramFileBytes.h"
#include "ProgramFileCheck.h"
#include "ReaderProbe.h"

using programfiles::kMaxLayoutPlaces;
using programfiles::kNoPlace;
using programfiles::kReadersEnd;
using programfiles::LayoutProgram;
using programfiles::Reached;
using programfiles::SectionLayout;

namespace {

// The place whose colour a reader drew, or kNoPlace (no icon, or a picture of no place's colour),
// or kReadersEnd for a reader that ended the program.
int PlaceOfColour(const std::string& word) {
  if (word == "ended") return kReadersEnd;
  if (word == "none") return kNoPlace;
  const std::uint32_t colour = static_cast<std::uint32_t>(std::strtoul(word.c_str(), nullptr, 16));
  for (int i = 0; i < kMaxLayoutPlaces; ++i) {
    if (programfiles::LayoutColour(i) == colour) return i;
  }
  return kNoPlace;
}

// What the readers gave for a program: the place each drew, or kReadersEnd for all of them when
// they ended the program.
struct ReadersAnswer {
  int large = kNoPlace;
  int small = kNoPlace;
  int shell = kNoPlace;
  std::string report;
};

ProgramFileReader ReaderOf(const std::string& bytes) {
  return [&bytes](std::uint64_t offset, void* out, std::size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset) return false;
    if (size != 0) std::memcpy(out, bytes.data() + offset, size);
    return true;
  };
}

// The place the check's own mapping finds for the layout's address: an index into the places,
// kNoPlace when it finds none, kMaxLayoutPlaces when it finds one that is none of them.
int CheckPlace(const LayoutProgram& program, const SectionLayout& layout, Reached reached) {
  const ProgramFileReader read = ReaderOf(program.bytes);
  PeResourceTree tree(read, program.bytes.size());
  const PeResourceTree::Layout opened = tree.Open();
  if (opened != PeResourceTree::Layout::kResources) return kNoPlace;
  std::uint64_t place = 0;
  if (!tree.MapRva(layout.address, 0, &place)) return kNoPlace;
  if (reached == Reached::kRoot) {
    // The root's place is where Open found the tree: the same mapping.
    std::uint64_t root = 0;
    if (!tree.MapRva(tree.RootRva(), 0, &root) || root != place) return kMaxLayoutPlaces;
  }
  for (std::size_t i = 0; i < program.places.size(); ++i) {
    if (program.places[i] == place) return static_cast<int>(i);
  }
  return kMaxLayoutPlaces;
}

std::string Describe(int place, const LayoutProgram& program) {
  if (place == kNoPlace) return "none";
  if (place == kReadersEnd) return "ended the program";
  if (place < 0 || place >= static_cast<int>(program.places.size())) return "elsewhere";
  char text[48];
  std::snprintf(text, sizeof text, "place %d (offset %#llx)", place,
                static_cast<unsigned long long>(program.places[static_cast<std::size_t>(place)]));
  return text;
}

class ProgramFileSections : public ::testing::Test {
 protected:
  // Hands `bytes`, as the program `name`, to both readers in the probe, and reads its report.
  ReadersAnswer Read(const std::string& name, const std::string& bytes) {
    const readerprobe::Answer answer = readerprobe::Read(folder_, name, bytes);
    return {PlaceOfColour(answer.large), PlaceOfColour(answer.small), PlaceOfColour(answer.shell),
            answer.report};
  }

  harness::ProgramFolder folder_;
};

TEST_F(ProgramFileSections, TheCheckFindsEachAddressWhereTheReadersDo) {
  int number = 0;
  std::printf("%-56s %-10s %-5s  %-26s %-26s %s\n", "layout", "reached", "kind", "the readers took",
              "the check's mapping", "check");
  for (const SectionLayout& layout : programfiles::SectionLayouts()) {
    for (const Reached reached : {Reached::kRoot, Reached::kGroup, Reached::kImage}) {
      if (layout.dataOnly && reached == Reached::kRoot) continue;
      for (const bool pe32 : {false, true}) {
        SCOPED_TRACE(std::string(layout.what) + ", " + programfiles::NameOf(reached) +
                     (pe32 ? ", PE32" : ", PE32+"));
        const LayoutProgram program = programfiles::ProgramOfLayout(layout, reached, pe32);
        const ReadersAnswer answer =
            Read("layout" + std::to_string(++number) + ".exe", program.bytes);
        const int check = CheckPlace(program, layout, reached);
        const char* verdict = readerprobe::Verdict(program.bytes);
        std::printf("%-56s %-10s %-5s  %-26s %-26s %s\n", layout.what,
                    programfiles::NameOf(reached), pe32 ? "PE32" : "PE32+",
                    Describe(answer.large, program).c_str(), Describe(check, program).c_str(),
                    verdict);

        // ExtractIconExA, at both sizes, takes the place the table says. The shell draws a
        // program with the file's own icon only where the system names ".exe" files' class (the
        // test's Wine prefix does not: it draws its generic program icon); where it draws a
        // place's picture, the place is the same.
        EXPECT_EQ(Describe(layout.readersPlace, program), Describe(answer.large, program))
            << answer.report;
        EXPECT_EQ(answer.large, answer.small) << answer.report;
        if (answer.shell != kNoPlace) {
          EXPECT_EQ(answer.large, answer.shell) << answer.report;
        }

        if (layout.readersPlace == kReadersEnd) {
          EXPECT_STREQ("damaged", verdict);
          EXPECT_EQ(kNoPlace, check) << "the readers' place lies outside the file";
          continue;
        }
        EXPECT_EQ(Describe(layout.readersPlace, program), Describe(check, program));
        if (layout.readersPlace == kNoPlace || layout.refused != nullptr) {
          EXPECT_STREQ("damaged", verdict) << (layout.refused ? layout.refused : "no place");
          continue;
        }
        EXPECT_STREQ("sound", verdict);
        // Every other place damaged: the readers never go there, and neither does the check.
        std::string others = program.bytes;
        for (std::size_t i = 0; i < program.places.size(); ++i) {
          if (static_cast<int>(i) != layout.readersPlace) {
            programfiles::DamageLayoutPlace(others, reached, program.places[i]);
          }
        }
        EXPECT_STREQ("sound", readerprobe::Verdict(others)) << "every other place damaged";
        std::string taken = program.bytes;
        programfiles::DamageLayoutPlace(
            taken, reached, program.places[static_cast<std::size_t>(layout.readersPlace)]);
        EXPECT_STREQ("damaged", readerprobe::Verdict(taken)) << "the readers' place damaged";
      }
    }
  }
}

// The programs on which the readers end the program, the one whose sections both start at
// 0xFFFFF000 among them: handed to the readers, each ends the helper, and the check refuses it.
TEST_F(ProgramFileSections, TheFormsThatEndTheReadersAreRefused) {
  for (const programfiles::ReaderCrashForm& form : programfiles::ReaderCrashPrograms()) {
    SCOPED_TRACE(form.what);
    const ReadersAnswer answer = Read(std::string(form.name) + ".exe", form.bytes);
    EXPECT_EQ(kReadersEnd, answer.large) << answer.report;
    EXPECT_STREQ("damaged", readerprobe::Verdict(form.bytes));
  }
}

}  // namespace
