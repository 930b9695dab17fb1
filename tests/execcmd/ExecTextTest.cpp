// The window-free rules of running a command: shortcuts, the input-box marker, show modes.
#include "CmdConst.h"
#include "ExecText.h"

#include <gtest/gtest.h>

#include <string>

TEST(ExecText, ShortcutOnlyWhenTheFirstDotLnkEndsThePath) {
  struct Case {
    const char* path;
    bool shortcut;
  } cases[] = {
      {"C:\\Tools\\a.lnk", true},
      {"a.lnk", true},
      {"x.lnk", true},
      {"C:\\表.lnk", true},
      {"C:\\ソ\\メモ.lnk", true},
      {".lnk", false},       // nothing before the extension
      {"C:\\a.LNK", false},  // case-sensitive
      {"C:\\a.Lnk", false},
      {"C:\\a.lnk.txt", false},  // more text after it
      {"C:\\a.lnk ", false},
      {"C:\\x.lnk\\a.lnk", false},  // the first occurrence is in a folder name
      {"C:\\a.lnka.lnk", false},
      {"", false},
      {"C:\\a.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shortcut, IsShortcutPath(c.path)) << c.path;
}

TEST(ExecText, OnlyTheFirstMarkerIsReplaced) {
  struct Case {
    const char* option;
    const char* typed;
    bool marked;
    const char* result;
  } cases[] = {
      {"%InputBox% %InputBox%", "x", true, "x %InputBox%"},
      {"/a %InputBox% /b", "", true, "/a  /b"},
      {"a%InputBox%b", "", true, "ab"},
      {"-q \"%InputBox%\"", "表 ソ", true, "-q \"表 ソ\""},
      {"%inputbox%", "x", false, "%inputbox%"},  // the marker is case-sensitive
      {"%INPUTBOX%", "x", false, "%INPUTBOX%"},
      {"%InputBox", "x", false, "%InputBox"},
      {"", "x", false, ""},
      // Typed text that holds the marker is not replaced again.
      {"%InputBox%", "%InputBox%", true, "%InputBox%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.marked, HasInputBoxMarker(c.option)) << c.option;
    EXPECT_EQ(c.result, ReplaceInputBoxMarker(c.option, c.typed)) << c.option;
  }
}

TEST(ExecText, ShowModeFollowsTheWindowState) {
  EXPECT_EQ(kShowDefault, ShowModeForSize(CMDSIZE_NORMAL));
  EXPECT_EQ(kShowMinimize, ShowModeForSize(CMDSIZE_MIN));
  EXPECT_EQ(kShowMaximized, ShowModeForSize(CMDSIZE_MAX));
  for (int other : {-1, 3, 9, 1000}) EXPECT_EQ(kShowDefault, ShowModeForSize(other)) << other;
  // The numbers ShowWindow knows: SW_MINIMIZE 6, SW_SHOWMAXIMIZED 3, SW_SHOWDEFAULT 10.
  EXPECT_EQ(6, kShowMinimize);
  EXPECT_EQ(3, kShowMaximized);
  EXPECT_EQ(10, kShowDefault);
}
