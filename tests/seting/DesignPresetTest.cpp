// The four design presets applied to a settings object full of sentinels: exactly the preset's
// keys change, to the preset's values, and in the preset's order.
#include "DesignPreset.h"

#include "Parm.h"
#include "ParmId.h"
#include "ParmTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kFolder = "C:\\Tools\\タブ\\";

// The looks as the wizard's pictures show them; colours are 0x00BBGGRR.
struct ExpectedPreset {
  // Passed to ApplyDesignPreset as it stands, while `name` only labels failures.
  int preset;
  const char* name;
  // Wanted value by setting id. An id left out is a claim too: green has no IDS_SPANELALPHA, so
  // that setting must keep its filler. The map sorts by id, so the order of the rows here is not
  // checked.
  std::map<int, int> ints;
  bool setsCaptionBitmap;
};

// Entries stand at the index of their preset constant, since the violet test looks its entry up as
// kExpected[DESIGN_VIOLET]. As a colour example, 0xFF0000 is pure blue and 0x0000FF pure red.
const ExpectedPreset kExpected[] = {
    {DESIGN_BLUE,
     "blue",
     {{IDS_SROOTSIZE, 26},
      {IDS_SOTHERSIZE, 34},
      {IDS_SCOLORCHG1, 0xFF0000},
      {IDS_SPANELCOLOR, 0xFF0000},
      {IDS_SCAPTIONCOLOR, 0x808040},
      {IDS_SCAPTIONSIZE, 12},
      {IDS_SPANELSPACEW, 1},
      {IDS_SPANELSPACEH, 1},
      {IDS_SPANELALPHA, 255},
      {IDS_SPANELEDGE1, 2},
      {IDS_SPANELEDGE2, 1},
      {IDS_SAUTOALPHA, 1},
      {IDS_SBUTTONEDGETYPE, 1},
      {IDS_SBUTTONEDGE1, 0xFF5555},
      {IDS_SBUTTONEDGE2, 0xFFAAAA},
      {IDS_SBUTTONEDGE3, 0xC02F2F},
      {IDS_SBUTTONEDGE4, 0x413030}},
     true},
    {DESIGN_SILVER,
     "silver",
     {{IDS_SROOTSIZE, 34},
      {IDS_SOTHERSIZE, 34},
      {IDS_SCOLORCHG1, 0xC0C0C0},
      {IDS_SPANELCOLOR, 0xC0C0C0},
      {IDS_SCAPTIONCOLOR, 0xFF0000},
      {IDS_SCAPTIONSIZE, 10},
      {IDS_SPANELSPACEW, 2},
      {IDS_SPANELSPACEH, 2},
      {IDS_STRANSBITMAP2, 0},
      {IDS_SPANELALPHA, 255},
      {IDS_SPANELEDGE1, 1},
      {IDS_SPANELEDGE2, 1},
      {IDS_SBUTTONEDGETYPE, 0},
      {IDS_SBUTTONEDGE1, 0xDFDFDF},
      {IDS_SBUTTONEDGE2, 0xEEEEEE},
      {IDS_SBUTTONEDGE3, 0x606060},
      {IDS_SBUTTONEDGE4, 0x303030}},
     false},
    {DESIGN_GREEN,
     "green",
     {{IDS_SROOTSIZE, 34},
      {IDS_SOTHERSIZE, 34},
      {IDS_SCOLORCHG1, 0x408000},
      {IDS_SPANELCOLOR, 0x004000},
      {IDS_SCAPTIONCOLOR, 0x00FF00},
      {IDS_SCAPTIONSIZE, 5},
      {IDS_SPANELSPACEW, 2},
      {IDS_SPANELSPACEH, 2},
      {IDS_SPANELEDGE1, 2},
      {IDS_SPANELEDGE2, 1},
      {IDS_SBUTTONEDGETYPE, 3},
      {IDS_SBUTTONEDGE1, 0x71AA38},
      {IDS_SBUTTONEDGE2, 0xB1D48D},
      {IDS_SBUTTONEDGE3, 0x3B6017},
      {IDS_SBUTTONEDGE4, 0x1B2017}},
     false},
    {DESIGN_VIOLET,
     "violet",
     {{IDS_SROOTSIZE, 34},
      {IDS_SOTHERSIZE, 34},
      {IDS_SCOLORCHG1, 0xFF8080},
      {IDS_SPANELCOLOR, 0xFF8080},
      {IDS_SCAPTIONCOLOR, 0x0000FF},
      {IDS_SCAPTIONSIZE, 7},
      {IDS_SPANELSPACEW, 1},
      {IDS_SPANELSPACEH, 1},
      {IDS_STRANSBITMAP2, 0},
      {IDS_SPANELEDGE1, 0},
      {IDS_SPANELEDGE2, 1},
      {IDS_SBUTTONEDGETYPE, 2},
      {IDS_SBUTTONEDGE1, 0xFFAAAA},
      {IDS_SBUTTONEDGE2, 0xFFD4D4},
      {IDS_SBUTTONEDGE3, 0xC07777},
      {IDS_SBUTTONEDGE4, 0x413838}},
     false},
};

// A value no preset uses, different for every setting, so a write to the wrong id shows.
int Sentinel(std::size_t row) {
  // Row 0 gives -7000 and row 5 gives -7005; the expected values above are all zero or more, so
  // none can be mistaken for a filler.
  return -7000 - static_cast<int>(row);
}

std::string TextSentinel(int id) {
  return "sentinel " + std::to_string(id);
}

// Must run before the preset is applied, or the filler would overwrite what the preset wrote.
void FillWithSentinels(CParm& parm) {
  for (std::size_t row = 0; row < kParmCount; ++row) {
    const ParmEntry& entry = kParmTable[row];
    if (entry.type == ParmType::Int) {
      parm.SetParmInt(entry.id, Sentinel(row));
    } else {
      parm.SetParmString(entry.id, TextSentinel(entry.id));
    }
  }
  // The position is no row of the table loop's check, so it gets its own filler and its own
  // comparison.
  parm.SetPos(-123, -456);
}

// Every setting of `parm`, for a failure message that names what differs.
void ExpectOnlyPresetChanged(const CParm& parm, const ExpectedPreset& expected) {
  for (std::size_t row = 0; row < kParmCount; ++row) {
    const ParmEntry& entry = kParmTable[row];
    SCOPED_TRACE(entry.key);
    if (entry.type == ParmType::Int) {
      auto it = expected.ints.find(entry.id);
      // An id missing from the map at row 3, say, must still read -7003.
      int want = it != expected.ints.end() ? it->second : Sentinel(row);
      EXPECT_EQ(parm.GetParmInt(entry.id), want);
    } else if (entry.id == IDS_SCAPTIONBITMAP && expected.setsCaptionBitmap) {
      EXPECT_EQ(parm.GetParmString(entry.id), kFolder + "sample4.bmp");
    } else {
      EXPECT_EQ(parm.GetParmString(entry.id), TextSentinel(entry.id));
    }
  }
  EXPECT_EQ(parm.GetPosX(), -123);
  EXPECT_EQ(parm.GetPosY(), -456);
}

TEST(DesignPresetTest, EachPresetChangesExactlyItsKeys) {
  for (const ExpectedPreset& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    // A fresh object for each preset: with a shared one, blue's IDS_SAUTOALPHA of 1 could pass for
    // a write by silver, which must not touch it.
    CParm parm;
    FillWithSentinels(parm);
    ApplyDesignPreset(parm, expected.preset, kFolder);
    ExpectOnlyPresetChanged(parm, expected);
  }
}

TEST(DesignPresetTest, NumbersOutsideTheFirstThreeAreViolet) {
  const ExpectedPreset& violet = kExpected[DESIGN_VIOLET];
  for (int preset : {3, 4, -1, 1000}) {
    SCOPED_TRACE(preset);
    CParm parm;
    FillWithSentinels(parm);
    ApplyDesignPreset(parm, preset, kFolder);
    ExpectOnlyPresetChanged(parm, violet);
  }
}

TEST(DesignPresetTest, TheDataFileNameIsNeverTouched) {
  for (int preset = DESIGN_BLUE; preset <= DESIGN_VIOLET; ++preset) {
    CParm parm;
    parm.SetParmString(IDS_SCOMDFILE, "Other.dat");
    ApplyDesignPreset(parm, preset, kFolder);
    EXPECT_EQ(parm.GetParmString(IDS_SCOMDFILE), "Other.dat") << preset;
  }
}

// Records the calls in order, as the settings file sees them.
struct CallLog {
  std::vector<std::pair<int, std::string>> calls;
  void SetParmInt(int id, int value) { calls.emplace_back(id, std::to_string(value)); }
  // The "text " prefix keeps the setters apart in the log: the number 26 is logged as "26", the
  // string as "text 26".
  void SetParmString(int id, std::string value) { calls.emplace_back(id, "text " + value); }
};

TEST(DesignPresetTest, BlueSetsItsCaptionBitmapFirstThenTheRowsInOrder) {
  CallLog log;
  ApplyDesignPreset(log, DESIGN_BLUE, "D:\\x\\");
  // One bitmap call plus 17 rows. It is an ASSERT because the indexing below, up to calls[17],
  // relies on that size.
  ASSERT_EQ(log.calls.size(), 18u);
  EXPECT_EQ(log.calls[0],
            std::make_pair(IDS_SCAPTIONBITMAP, std::string("text D:\\x\\sample4.bmp")));
  const int rowOrder[] = {IDS_SROOTSIZE,       IDS_SOTHERSIZE,   IDS_SCOLORCHG1,   IDS_SPANELCOLOR,
                          IDS_SCAPTIONCOLOR,   IDS_SCAPTIONSIZE, IDS_SPANELSPACEW, IDS_SPANELSPACEH,
                          IDS_SPANELALPHA,     IDS_SPANELEDGE1,  IDS_SPANELEDGE2,  IDS_SAUTOALPHA,
                          IDS_SBUTTONEDGETYPE, IDS_SBUTTONEDGE1, IDS_SBUTTONEDGE2, IDS_SBUTTONEDGE3,
                          IDS_SBUTTONEDGE4};
  for (std::size_t i = 0; i < std::size(rowOrder); ++i) {
    // Offset by one to skip the bitmap call; only ids are compared, as the values are covered by
    // the table check.
    EXPECT_EQ(log.calls[i + 1].first, rowOrder[i]) << i;
  }
}

}  // namespace
