// The shutdown-dialog plug-in Dusklever on its own: its version block as the registry reads it,
// a click that reaches the shell object's ShutdownWindows (its COM object creation redirected to
// a recording shell object) and releases what it made, the information box when the object or
// its interface cannot be had, and a click with the platform's own object.
#include <gtest/gtest.h>

#include <objbase.h>

#include <string>

#include "FakeShell.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "PluginRegistration.h"

namespace {

const CLSID kShellObject = {
    0x13709620, 0xC279, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

std::string LibraryPath() {
  return harness::BinDir() + "Plugin\\Dusklever.tvx";
}

// The message boxes captioned "Dusklever" that came up during a call: their owner and text. Each
// is closed as soon as it is seen.
struct BoxSeen {
  HWND owner;
  std::string text;
  HICON icon;
};
std::vector<BoxSeen> g_boxes;

// The icon a message box shows: the one of its icon static.
HICON BoxIcon(HWND box) {
  HICON icon = nullptr;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) -> BOOL {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
        *reinterpret_cast<HICON*>(found) =
            reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&icon));
  return icon;
}

void CALLBACK CloseDuskleverBoxes(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND box : harness::FindWindows("#32770", GetCurrentProcessId())) {
    if (!IsWindowVisible(box) || harness::WindowText(box) != "Dusklever") continue;
    char text[512] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    g_boxes.push_back({GetWindow(box, GW_OWNER), text, BoxIcon(box)});
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

class DuskleverThroughTheHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DuskleverTestPanel";
    RegisterClassA(&windowClass);
    panel_ = CreateWindowExA(0, "DuskleverTestPanel", "panel", WS_POPUP, 0, 0, 40, 40, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, panel_);
    ASSERT_TRUE(list_.Add(LibraryPath()));
    instance_ = list_.CreatePlugin("Dusklever");
    ASSERT_NE(nullptr, instance_);
    PluginInitBlock block = {};
    block.hWnd = panel_;
    block.Index = 2;
    block.Rect = RECT{0, 86, 38, 124};
    instance_->CreateInstance(&block);
    ASSERT_TRUE(instance_->HasObject());
    g_boxes.clear();
    timer_ = SetTimer(nullptr, 0, 50, &CloseDuskleverBoxes);
    ASSERT_NE(0u, timer_);
  }
  void TearDown() override {
    if (timer_) KillTimer(nullptr, timer_);
    delete instance_;
    if (panel_) DestroyWindow(panel_);
    CoUninitialize();
  }

  void Redirect() {
    ASSERT_NE(nullptr,
              testsupport::ReplaceImport(instance_->GetModule(), "ole32.dll", "CoCreateInstance",
                                         reinterpret_cast<void*>(&fakeshell::CoCreateInstance)));
  }

  HWND panel_ = nullptr;
  pluginlib::CPluginList list_;
  CPluginInstance* instance_ = nullptr;
  UINT_PTR timer_ = 0;
};

TEST(DuskleverLibrary, IsRegisteredAsACommandPluginOnly) {
  testsupport::ExpectRegistration(
      LibraryPath(), {"Dusklever", PLUGIN_KIND_COMMAND, 0, "Shutdownダイアログ表示", "2. 0. 0"});
}

TEST_F(DuskleverThroughTheHost, AClickReachesShutdownWindowsAndReleasesTheShellObject) {
  Redirect();
  fakeshell::Reset(fakeshell::Mode::kShellObject);
  EXPECT_EQ(0, instance_->Execute());
  const fakeshell::Record& record = fakeshell::Recorded();
  EXPECT_EQ(1, record.creations);
  EXPECT_TRUE(IsEqualCLSID(kShellObject, record.clsid));
  EXPECT_FALSE(record.aggregated);
  EXPECT_EQ(7u, record.context);
  EXPECT_TRUE(IsEqualIID(IID_IUnknown, record.iid));
  EXPECT_NE(std::string::npos, record.interfacesAsked.find("IShellDispatch;"))
      << record.interfacesAsked;
  EXPECT_EQ(1, record.shutdownCalls);
  EXPECT_EQ(0, record.liveReferences);
  EXPECT_TRUE(g_boxes.empty());

  // Every click makes its own object.
  EXPECT_EQ(0, instance_->Execute());
  EXPECT_EQ(2, fakeshell::Recorded().creations);
  EXPECT_EQ(2, fakeshell::Recorded().shutdownCalls);
  EXPECT_EQ(0, fakeshell::Recorded().liveReferences);

  // Button face and settings: the host's icon face with icon 101, nothing to configure.
  for (int code = 0; code <= 700; code += 100) {
    EXPECT_EQ(code == PLUGIN_CAP_COMMAND ? 1 : 0, instance_->Query(code)) << code;
  }
  HICON icon = instance_->GetIcon(0);
  EXPECT_NE(nullptr, icon);
  if (icon) DestroyIcon(icon);
  EXPECT_EQ(-1, instance_->Configure());
  EXPECT_STREQ("", instance_->GetOptionString());
  EXPECT_STREQ("", instance_->GetWorkString());
}

TEST_F(DuskleverThroughTheHost, WithoutTheObjectOrItsInterfaceABoxSaysSoAndNothingIsCalled) {
  Redirect();
  const struct {
    fakeshell::Mode mode;
    const char* code;
  } cases[] = {{fakeshell::Mode::kClassMissing, "0x80040154"},
               {fakeshell::Mode::kNoDispatch, "0x80004002"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    fakeshell::Reset(c.mode);
    g_boxes.clear();
    EXPECT_EQ(0, instance_->Execute());
    EXPECT_EQ(1, fakeshell::Recorded().creations);
    EXPECT_EQ(0, fakeshell::Recorded().shutdownCalls);
    EXPECT_EQ(0, fakeshell::Recorded().liveReferences);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ(panel_, g_boxes[0].owner);
    EXPECT_NE(std::string::npos, g_boxes[0].text.find("シャットダウン")) << g_boxes[0].text;
    EXPECT_NE(std::string::npos, g_boxes[0].text.find(c.code)) << g_boxes[0].text;
    // The launcher goes on: the information icon.
    EXPECT_NE(nullptr, g_boxes[0].icon);
    EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), g_boxes[0].icon);
  }
  // The object is still usable afterwards.
  fakeshell::Reset(fakeshell::Mode::kShellObject);
  EXPECT_EQ(0, instance_->Execute());
  EXPECT_EQ(1, fakeshell::Recorded().shutdownCalls);
}

TEST_F(DuskleverThroughTheHost, TheRealShellObjectsRefusalEndsTheClickQuietly) {
  // Wine's shell object exists, and its ShutdownWindows answers "not implemented": the click
  // returns, with no box, as after a dialog the user closed.
  EXPECT_EQ(0, instance_->Execute());
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0].text;
}

}  // namespace
