// What the system's icon readers take from a 16-bit program's header and resource table, and which
// icon they look up through an icon group, measured under Wine on the programs of
// programfiles::SixteenBitLayouts and programfiles::IconGroupLayouts: every icon image a reader
// could take holds a picture of its own colour, and each program goes to both readers in a
// helper process (icon_reader_probe.exe: a layout may end them). Row by row, what ExtractIconExA
// drew must be what the table records, so that a Wine whose readers take another fails here; and
// the check must call the program sound exactly where the readers neither end the program, nor
// leave the small icon's handle unset, nor read bytes past the file's end.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Harness.h"
#include "ReaderLayouts.h"
#include "ReaderProbe.h"

using programfiles::kNoPlace;
using programfiles::kReadersEnd;
using programfiles::ReaderLayout;

namespace {

// The place whose colour a reader drew: an index into `places`, kNoPlace for no icon, kReadersEnd
// when the readers ended the program, places.size() for a picture of no place's colour.
int PlaceOf(const std::string& word, const std::vector<std::uint64_t>& places) {
  if (word == "ended") return kReadersEnd;
  if (word == "none") return kNoPlace;
  const std::uint32_t colour = static_cast<std::uint32_t>(std::strtoul(word.c_str(), nullptr, 16));
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (programfiles::LayoutColour(static_cast<int>(i)) == colour) return static_cast<int>(i);
  }
  return static_cast<int>(places.size());
}

std::string Describe(int place) {
  if (place == kNoPlace) return "none";
  if (place == kReadersEnd) return "ended the program";
  return "place " + std::to_string(place);
}

class ReaderLayouts : public ::testing::Test {
 protected:
  // Hands each layout's program to the readers and prints the table: what they drew, the count
  // ExtractIconExA answered, the check's verdict.
  void ExpectEachRow(const char* kind, const std::vector<ReaderLayout>& layouts) {
    std::printf("%-84s %-18s %-5s %s\n", kind, "the readers drew", "count", "check");
    int number = 0;
    for (const ReaderLayout& layout : layouts) {
      SCOPED_TRACE(layout.what);
      const readerprobe::Answer answer =
          readerprobe::Read(folder_, "layout" + std::to_string(++number) + ".exe", layout.bytes);
      const int large = PlaceOf(answer.large, layout.places);
      const char* verdict = readerprobe::Verdict(layout.bytes);
      std::printf("%-84s %-18s %-5u %s%s%s\n", layout.what, Describe(large).c_str(), answer.count,
                  verdict, layout.refused ? ": " : "", layout.refused ? layout.refused : "");

      EXPECT_EQ(Describe(layout.readersPlace), Describe(large)) << answer.report;
      if (layout.smallUnset) {
        // An icon answered, no large one: the small one's handle is whatever was there.
        EXPECT_NE(0u, answer.count) << answer.report;
        EXPECT_EQ("none", answer.large) << answer.report;
      } else if (layout.readersPlace == kNoPlace) {
        EXPECT_EQ("none", answer.small) << answer.report;
      } else if (layout.readersPlace >= 0) {
        EXPECT_EQ(answer.large, answer.small) << answer.report;
      }
      EXPECT_STREQ(layout.Sound() ? "sound" : "damaged", verdict);
    }
  }

  harness::ProgramFolder folder_;
};

TEST_F(ReaderLayouts, TheCheckFollowsA16BitTableWhereTheReadersDo) {
  ExpectEachRow("16-bit layout", programfiles::SixteenBitLayouts());
}

TEST_F(ReaderLayouts, EveryIconAGroupNamesIsOneTheReadersFind) {
  ExpectEachRow("icon-group layout", programfiles::IconGroupLayouts());
}

}  // namespace
