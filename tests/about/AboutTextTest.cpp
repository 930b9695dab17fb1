// The version dialog's lines: processor, Windows version, memory and plug-ins.
#include <gtest/gtest.h>

#include <string>

#include "AboutText.h"

using namespace launcherlogic;

namespace {

TEST(AboutText, SeparatorIsThirtyFiveDashes) {
  EXPECT_EQ(std::string(35, '-') + "\r\n", kAboutSeparator);
}

TEST(AboutText, ProcessorLine) {
  EXPECT_EQ("GenuineIntel \r\nP55C 233Mz \r\n Type=0 Family=5 Model=4\r\n",
            ProcessorLine("GenuineIntel", "P55C", 233, 0, 5, 4));
  // No CPUID: empty texts and zeros; the clock that was not measured is not shown as 0.
  EXPECT_EQ(" \r\n unknown \r\n Type=0 Family=0 Model=0\r\n", ProcessorLine("", "", 0, 0, 0, 0));
}

TEST(AboutText, ProcessorLineIsCutAtACharacterBoundary) {
  // A name of double-byte characters long enough to pass 255 bytes.
  std::string name;
  for (int i = 0; i < 200; ++i) name += "\x95\x5C";  // 表, whose trail byte is a backslash
  const std::string line = ProcessorLine("GenuineIntel", name, 1000, 0, 6, 1);
  ASSERT_LE(line.size(), 255u);
  // "GenuineIntel \r\n" is 15 bytes, so the name's characters start at an odd offset.
  const std::string kept = line.substr(15);
  EXPECT_EQ(0u, kept.size() % 2) << "a character was split";
  for (std::size_t i = 0; i < kept.size(); i += 2) EXPECT_EQ("\x95\x5C", kept.substr(i, 2));
}

TEST(AboutText, WindowsNames) {
  const struct {
    OsVersion version;
    const char* line;
  } cases[] = {
      {{1, 4, 10, 0x040A08AE, " A "}, "Windows98  A  Build 67766446 \r\n"},
      {{1, 4, 90, 0x045A0BB8, " "}, "WindowsMe   Build 73010104 \r\n"},
      {{2, 4, 0, 1381, "Service Pack 6"}, "WindowsNT4.0 Service Pack 6 Build 1381 \r\n"},
      {{2, 5, 0, 2195, "Service Pack 4"}, "Windows2000 Service Pack 4 Build 2195 \r\n"},
      {{2, 5, 1, 2600, "Service Pack 2"}, "WindowsXP Service Pack 2 Build 2600 \r\n"},
      {{2, 5, 2, 3790, "Service Pack 2"}, "WindowsXP Service Pack 2 Build 3790 \r\n"},
      // Versions the name table does not know are named by their numbers.
      {{2, 6, 1, 7601, "Service Pack 1"}, "Windows 6.1 Service Pack 1 Build 7601 \r\n"},
      {{2, 10, 0, 19045, ""}, "Windows 10.0  Build 19045 \r\n"},
      {{1, 3, 95, 950, ""}, "Windows 3.95  Build 950 \r\n"},
      {{3, 5, 1, 2600, ""}, "Windows 5.1  Build 2600 \r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.line, OsLine(c.version))
        << c.version.platformId << " " << c.version.major << "." << c.version.minor;
  }
}

TEST(AboutText, LongServicePackTextIsBounded) {
  OsVersion version{2, 5, 1, 2600, std::string(400, 'x')};
  EXPECT_LE(OsLine(version).size(), 260u);
}

TEST(AboutText, MemoryLinesInKilobytesWithoutOverflow) {
  // 16 GB and 5 GB: above what 32 bits hold.
  const std::string text = MemoryLines({37, 16ULL << 30, 5ULL << 30});
  EXPECT_EQ("メモリ使用率 37％\r\n物理メモリ量 16777216KB\r\n利用可能物理メモリ量 5242880KB\r\n",
            text);
  EXPECT_EQ("メモリ使用率 0％\r\n物理メモリ量 0KB\r\n利用可能物理メモリ量 0KB\r\n",
            MemoryLines({0, 1023, 0}));
}

TEST(AboutText, PluginLines) {
  EXPECT_EQ("", PluginLines({}));
  EXPECT_EQ("Alpha : first\r\nTitlechime : キャプション専用時計\r\n",
            PluginLines({{"Alpha", "first"}, {"Titlechime", "キャプション専用時計"}}));
}

}  // namespace
