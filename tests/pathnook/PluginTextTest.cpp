// The text rules every plug-in shares: tips cut at character boundaries, setting strings copied
// only when they fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PluginText.h"

namespace {

TEST(PluginText, CutsNeverSplitACharacterAndAlwaysTerminate) {
  const std::string tip = "CDトレイを開ける";  // "CD", then two-byte characters
  const struct {
    std::string text;
    int size;
    const char* expected;
  } cases[] = {
      {tip, 1, ""},
      {tip, 3, "CD"},
      {tip, 4, "CD"},
      {tip, 5, "CDト"},
      {tip, 17, tip.c_str()},
      {"ab", 2, "a"},
      {"ab", 3, "ab"},
      {"", 4, ""},
      // A lead byte at the end of the text is no character.
      {std::string("a\x83"), 8, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " / " << c.size);
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    CopyTextCut(c.text, buffer, c.size);
    EXPECT_STREQ(c.expected, buffer);
    for (int i = c.size; i < static_cast<int>(sizeof buffer); ++i) ASSERT_EQ('#', buffer[i]);
  }
  char untouched[4] = "xyz";
  CopyTextCut(tip, untouched, 0);
  CopyTextCut(tip, untouched, -3);
  EXPECT_STREQ("xyz", untouched);
  CopyTextCut(tip, nullptr, 10);
}

TEST(PluginText, SettingStringsAreCopiedOnlyWhenTheyFit) {
  const std::string work = "No ICON Display";  // 15 bytes
  const struct {
    int size;
    int answer;
    bool written;
  } cases[] = {{16, 0, true},  {260, 0, true}, {15, 15, false},
               {1, 15, false}, {0, 15, false}, {-1, 15, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[300] = "untouched";
    EXPECT_EQ(c.answer, CopyTextIfFits(work, buffer, c.size));
    EXPECT_STREQ(c.written ? work.c_str() : "untouched", buffer);
  }
  char buffer[4] = "abc";
  EXPECT_EQ(0, CopyTextIfFits("", buffer, 1));
  EXPECT_STREQ("", buffer);
  EXPECT_EQ(3, CopyTextIfFits("xyz", nullptr, 10));
}

}  // namespace
