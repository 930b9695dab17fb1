// The key under which button pictures are shared and the table that shares them: which buttons
// count as showing the same picture, and that every picture is made once per holder generation
// and freed exactly once, also across a Forget while buttons still hold it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IconCacheKey.h"

namespace {

using launcherlogic::IconKey;
using launcherlogic::MakeIconKey;

TEST(IconCacheKey, ButtonsShareAPictureOnlyWhenTheyWouldDrawTheSamePixels) {
  const IconKey base = MakeIconKey("C:\\windows\\notepad.exe", 0, 38, false, false, 150);
  struct Case {
    const char* what;
    IconKey key;
    bool same;
  };
  const Case cases[] = {
      {"the same button again", MakeIconKey("C:\\windows\\notepad.exe", 0, 38, false, false, 150),
       true},
      // Sides 32 to 40 are never smoothed, whatever the flags.
      {"flags at a side never smoothed",
       MakeIconKey("C:\\windows\\notepad.exe", 0, 38, true, true, 150), true},
      {"another index", MakeIconKey("C:\\windows\\notepad.exe", 1, 38, false, false, 150), false},
      {"another size", MakeIconKey("C:\\windows\\notepad.exe", 0, 44, false, false, 150), false},
      {"another letter case", MakeIconKey("C:\\WINDOWS\\notepad.exe", 0, 38, false, false, 150),
       false},
      {"a panel's stand-in icon", MakeIconKey("C:\\windows\\notepad.exe", 0, 38, false, false, 151),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.same, c.key == base);
    EXPECT_EQ(!c.same, c.key < base || base < c.key);
  }

  // Below 32 only shrink counts, above 40 only enlarge.
  EXPECT_EQ(MakeIconKey("a", 0, 28, false, false, 0), MakeIconKey("a", 0, 28, false, true, 0));
  EXPECT_FALSE(MakeIconKey("a", 0, 28, false, false, 0) == MakeIconKey("a", 0, 28, true, false, 0));
  EXPECT_EQ(MakeIconKey("a", 0, 44, false, false, 0), MakeIconKey("a", 0, 44, true, false, 0));
  EXPECT_FALSE(MakeIconKey("a", 0, 44, false, false, 0) == MakeIconKey("a", 0, 44, false, true, 0));
}

// A picture that counts how often pictures were made and freed.
struct Counts {
  int made = 0;
  int freed = 0;
};

class CountedPicture {
 public:
  CountedPicture(Counts* counts, int id) : m_counts(counts), id(id) { ++m_counts->made; }
  ~CountedPicture() { ++m_counts->freed; }
  CountedPicture(const CountedPicture&) = delete;
  CountedPicture& operator=(const CountedPicture&) = delete;

 private:
  Counts* m_counts;

 public:
  const int id;
};

using Table = launcherlogic::SharedPictureTable<IconKey, CountedPicture>;

TEST(SharedPictureTable, HoldersShareOnePictureFreedOnceWhenTheLastLetsGo) {
  Counts counts;
  Table table;
  const IconKey key = MakeIconKey("calc.exe", 0, 38, false, false, 150);
  auto make = [&] { return std::make_shared<CountedPicture>(&counts, counts.made); };

  Table::Ref first = table.Get(key, make);
  Table::Ref second = table.Get(key, make);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(1, counts.made);
  EXPECT_EQ(1u, table.LiveCount());

  first.reset();
  EXPECT_EQ(0, counts.freed);
  second.reset();
  EXPECT_EQ(1, counts.freed);
  EXPECT_EQ(0u, table.LiveCount());

  // Nobody holds it any more: the next button makes it anew.
  Table::Ref third = table.Get(key, make);
  EXPECT_EQ(2, counts.made);
  third.reset();
  EXPECT_EQ(2, counts.freed);
}

TEST(SharedPictureTable, ForgetHandsOutNewPicturesAndLeavesHeldOnesToTheirHolders) {
  Counts counts;
  Table table;
  const IconKey key = MakeIconKey("icon.ico", 0, 38, false, false, 150);
  auto make = [&] { return std::make_shared<CountedPicture>(&counts, counts.made); };

  Table::Ref beforeRebuild = table.Get(key, make);
  table.Forget();
  EXPECT_EQ(0u, table.LiveCount());
  EXPECT_EQ(0, counts.freed);  // still held by its button

  Table::Ref afterRebuild = table.Get(key, make);
  EXPECT_NE(beforeRebuild.get(), afterRebuild.get());
  EXPECT_EQ(0, beforeRebuild->id);
  EXPECT_EQ(1, afterRebuild->id);
  beforeRebuild.reset();
  EXPECT_EQ(1, counts.freed);
  EXPECT_EQ(afterRebuild.get(), table.Get(key, make).get());
  afterRebuild.reset();
  EXPECT_EQ(2, counts.made);
  EXPECT_EQ(2, counts.freed);
}

TEST(SharedPictureTable, AFailedLoadIsNotKeptAndManyPanelsComeAndGoWithoutLeaks) {
  Counts counts;
  Table table;
  int attempts = 0;
  const IconKey missing = MakeIconKey("missing.exe", 0, 38, false, false, 150);
  EXPECT_EQ(nullptr, table.Get(missing, [&] {
    ++attempts;
    return Table::Ref();
  }));
  table.Get(missing, [&] {
    ++attempts;
    return Table::Ref();
  });
  EXPECT_EQ(2, attempts);

  // Panels built and destroyed over and over with many different icons: the table never hands
  // out a freed picture, and everything made is freed once.
  std::vector<Table::Ref> panel;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 100; ++i) {
      const IconKey key =
          MakeIconKey("prog" + std::to_string(i % 37) + ".exe", round % 3, 38, false, false, 150);
      Table::Ref picture =
          table.Get(key, [&] { return std::make_shared<CountedPicture>(&counts, counts.made); });
      ASSERT_NE(nullptr, picture);
      panel.push_back(picture);
    }
    EXPECT_EQ(37u, table.LiveCount());
    if (round % 4 == 3) table.Forget();
    panel.clear();
    EXPECT_EQ(counts.made, counts.freed);
  }
  EXPECT_EQ(0u, table.LiveCount());
}

}  // namespace
