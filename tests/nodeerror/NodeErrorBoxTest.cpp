// The command tree's error reports as a Windows user sees them: a box captioned with the
// raising source, then the end of the program (exit code 1) or, for a refusal, going on.
#include <gtest/gtest.h>

#include "Harness.h"

using namespace harness;

namespace {

struct BoxCase {
  const char* mode;
  const char* caption;
  const char* text;
  DWORD exitCode;
};

const BoxCase kCases[] = {
    {"id-error", "common/include/CmdElem.cpp", "CCmdElem::GetParmInt ID Error", 1},
    {"refusal", "common/include/CmdElem.h", "CCmdElem::Size() ID Error", 7},
};

}  // namespace

TEST(NodeErrorBox, ShowsTheSourceAndTextThenEndsOrGoesOn) {
  for (const BoxCase& c : kCases) {
    SCOPED_TRACE(c.mode);
    Process probe;
    ASSERT_TRUE(probe.Start(TestBinDir() + "nodeerror_probe.exe", c.mode));
    HWND box = WaitForWindow("#32770", probe.Id(), 10000, c.caption);
    ASSERT_NE(nullptr, box);
    char text[256] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the box's message control
    EXPECT_STREQ(c.text, text);
    // The program waits for the box: it has not ended yet.
    EXPECT_TRUE(probe.Running());
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0;
    ASSERT_TRUE(probe.WaitExit(10000, &code));
    EXPECT_EQ(c.exitCode, code);
  }
}
