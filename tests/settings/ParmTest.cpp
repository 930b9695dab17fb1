// The settings table and the store's values: ids, keys, order, defaults, access by id, clones.
#include "Parm.h"
#include "ParmId.h"
#include "ParmTable.h"
#include "SettingsExpect.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// Compares the static table with a separately kept list of expected settings, then exercises the
// object that stores the values. The table puts integer rows first and text rows after them, and
// each kind has its own index starting at 0. The object is reached by the same ids, so a changed
// id, order or default has to be made in both the table and the expected list.
TEST(ParmTable, RowsAreTheSettingsInFileOrderWithTheirDefaults) {
  const std::vector<ExpectedSetting>& expected = ExpectedSettings();
  // Must stop the test on a mismatch, since the loop indexes the expected list by table position
  // and a shorter list would be read past its end.
  ASSERT_EQ(kParmCount, expected.size());
  for (std::size_t i = 0; i < kParmCount; ++i) {
    const ParmEntry& row = kParmTable[i];
    EXPECT_EQ(expected[i].id, row.id) << i;
    EXPECT_STREQ(expected[i].key, row.key) << i;
    const bool isText = i >= kParmIntCount;
    EXPECT_EQ(isText ? ParmType::Text : ParmType::Int, row.type) << row.key;
    if (isText) {
      EXPECT_STREQ(expected[i].text, row.textDefault) << row.key;
    } else {
      EXPECT_EQ(expected[i].value, row.intDefault) << row.key;
    }
  }
}

TEST(ParmTable, IdsAndKeysAreUniqueAndIndexedByType) {
  std::set<int> ids;
  std::set<std::string> keys;
  for (const ParmEntry& row : kParmTable) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    // The set holds std::string, so keys are compared by their characters and not by pointer; a
    // repeated key makes insert return false.
    EXPECT_TRUE(keys.insert(row.key).second) << row.key;
  }
  EXPECT_EQ(0, ParmIntIndex(IDS_SBUTTONDISP));
  EXPECT_EQ(52, ParmIntIndex(IDS_SF1DIS));
  // -1 stands for both an id of the other kind and an unknown one, so callers must test for it
  // before using the result as an index.
  EXPECT_EQ(-1, ParmIntIndex(IDS_SPANELBITMAP));
  EXPECT_EQ(0, ParmTextIndex(IDS_SPANELBITMAP));
  EXPECT_EQ(4, ParmTextIndex(IDS_SCOMDFILE));
  EXPECT_EQ(-1, ParmTextIndex(IDS_SBUTTONDISP));
  EXPECT_EQ(-1, ParmIntIndex(0));
  EXPECT_EQ(-1, ParmTextIndex(5182));
}

TEST(Parm, NewObjectHoldsTheDefaultsAndPosition100) {
  CParm parm;
  EXPECT_EQ(100, parm.GetPosX());
  EXPECT_EQ(100, parm.GetPosY());
  for (const ExpectedSetting& setting : ExpectedSettings()) {
    // A null text marks an integer setting; text settings are expected to start out empty.
    if (setting.text) {
      EXPECT_EQ("", parm.GetParmString(setting.id)) << setting.key;
    } else {
      EXPECT_EQ(setting.value, parm.GetParmInt(setting.id)) << setting.key;
    }
  }
}

TEST(Parm, AccessByIdOfTheOtherKindOrUnknownIdsChangesNothing) {
  CParm parm;
  parm.SetParmString(IDS_SPANELBITMAP, "C:\\表\\panel.bmp");
  // A read that finds no value of its kind gives 0 or "", which a caller can't tell from a stored
  // 0 or empty text.
  EXPECT_EQ(0, parm.GetParmInt(IDS_SPANELBITMAP));
  EXPECT_EQ("", parm.GetParmString(IDS_SBUTTONDISP));
  EXPECT_EQ(0, parm.GetParmInt(9999));
  EXPECT_EQ("", parm.GetParmString(9999));

  // The snapshot is taken after the panel bitmap is set, so the comparison covers a non-empty text
  // too. Reading every id as both kinds would reveal a write that landed in the wrong one.
  std::unique_ptr<CParm> before(parm.Clone());
  parm.SetParmInt(9999, 7);
  parm.SetParmInt(IDS_SCOMDFILE, 7);
  parm.SetParmString(IDS_SNOCLOSE, "7");
  parm.SetParmString(9999, "7");
  for (const ParmEntry& row : kParmTable) {
    EXPECT_EQ(before->GetParmInt(row.id), parm.GetParmInt(row.id)) << row.key;
    EXPECT_EQ(before->GetParmString(row.id), parm.GetParmString(row.id)) << row.key;
  }
}

TEST(Parm, ValuesAreStoredUnchecked) {
  CParm parm;
  // Values come back exactly as given, with no clamping, so any range limit has to be applied by
  // the code that uses them.
  parm.SetParmInt(IDS_SPANELALPHA, 300);
  EXPECT_EQ(300, parm.GetParmInt(IDS_SPANELALPHA));
  parm.SetParmInt(IDS_SPANELCOLOR, -1);
  EXPECT_EQ(-1, parm.GetParmInt(IDS_SPANELCOLOR));
  parm.SetPos(-1200, 40000);
  EXPECT_EQ(-1200, parm.GetPosX());
  EXPECT_EQ(40000, parm.GetPosY());
  const std::string longText(1000, 'x');
  parm.SetParmString(IDS_SCOMDFILE, longText);
  EXPECT_EQ(longText, parm.GetParmString(IDS_SCOMDFILE));
}

TEST(Parm, CloneIsIndependentTextsIncluded) {
  CParm source;
  source.SetPos(5, 6);
  source.SetParmInt(IDS_SROOTSIZE, 48);
  source.SetParmString(IDS_STOOLTIPFONT, "ＭＳ ゴシック");

  std::unique_ptr<CParm> copy(source.Clone());
  EXPECT_EQ(5, copy->GetPosX());
  EXPECT_EQ(6, copy->GetPosY());
  EXPECT_EQ(48, copy->GetParmInt(IDS_SROOTSIZE));
  EXPECT_EQ("ＭＳ ゴシック", copy->GetParmString(IDS_STOOLTIPFONT));

  // Changing the copy and then reading the source shows that nothing is shared: with common text
  // storage the source's font would now read "Arial".
  copy->SetPos(1, 2);
  copy->SetParmInt(IDS_SROOTSIZE, 16);
  copy->SetParmString(IDS_STOOLTIPFONT, "Arial");
  EXPECT_EQ(5, source.GetPosX());
  EXPECT_EQ(48, source.GetParmInt(IDS_SROOTSIZE));
  EXPECT_EQ("ＭＳ ゴシック", source.GetParmString(IDS_STOOLTIPFONT));
}
