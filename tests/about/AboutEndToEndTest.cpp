// The version dialog on the running launcher: opened from the tray menu, its text against what the
// machine and the program folder hold, the plug-in page's button, and the Windows line of several
// versions as Wine reports them to a program set to them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Harness.h"
#include "LauncherTestSupport.h"

using namespace harness;
using namespace launchertest;

namespace {

constexpr UINT kIdmVersion = 5170;
constexpr UINT kIdmExit = 5145;
constexpr int kIdcAboutText = 1007;
constexpr DWORD kTimeout = 15000;
const char kDialogTitle[] = "Tavrin バージョン情報 ";

// This machine's processor vendor as the host's kernel reports it.
std::string HostCpuVendor() {
  const std::string cpuinfo = ReadFileBytes("Z:\\proc\\cpuinfo");
  std::smatch match;
  if (!std::regex_search(cpuinfo, match, std::regex("vendor_id\\s*:\\s*(\\S+)"))) return "";
  return match[1];
}

// A registry value that the test sets and puts back as it was (or removes) at the end.
class RegistryValue {
 public:
  RegistryValue(HKEY root, const std::string& path, const char* name, const std::string& value)
      : name_(name ? name : "") {
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                        &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    char old[1024];
    DWORD size = sizeof old;
    DWORD type = 0;
    if (RegQueryValueExA(key_, Name(), nullptr, &type, reinterpret_cast<BYTE*>(old), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
      had_ = true;
      old_.assign(old, strnlen(old, size));
    }
    ok_ = RegSetValueExA(key_, Name(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  }
  ~RegistryValue() {
    if (key_ == nullptr) return;
    if (had_) {
      RegSetValueExA(key_, Name(), 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                     static_cast<DWORD>(old_.size() + 1));
    } else {
      RegDeleteValueA(key_, Name());
    }
    RegCloseKey(key_);
  }
  RegistryValue(const RegistryValue&) = delete;
  RegistryValue& operator=(const RegistryValue&) = delete;
  bool ok() const { return ok_; }

 private:
  const char* Name() const { return name_.empty() ? nullptr : name_.c_str(); }

  std::string name_;
  HKEY key_ = nullptr;
  bool had_ = false;
  bool ok_ = false;
  std::string old_;
};

class AboutDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.CopyDeliverable("PelldeckH.dll"));
    ASSERT_TRUE(folder_.MakeFolder("Plugin"));
    ASSERT_TRUE(folder_.CopyDeliverable("Plugin\\Titlechime.tvx"));
    ASSERT_TRUE(folder_.Write("Pelldeck.dat", SampleDataFile()));
  }

  // Starts the launcher copied in as `exeName` and waits for its root panel.
  HWND Start(const std::string& exeName) {
    if (!folder_.CopyFileIn(BinDir() + "Tavrin.exe", exeName)) return nullptr;
    if (!launcher_.Start(folder_.File(exeName))) return nullptr;
    HWND top = WaitForWindow("Tavrin", launcher_.Id(), kTimeout);
    if (top == nullptr || WaitForWindow("TavrinPanel", launcher_.Id(), kTimeout) == nullptr) {
      return nullptr;
    }
    return top;
  }

  HWND WaitForDialog() { return WaitForWindow("#32770", launcher_.Id(), kTimeout, kDialogTitle); }

  // The dialog's window is found before its controls are made and filled: wait for the text.
  std::string DialogText(HWND dialog) {
    std::string text;
    WaitUntil(
        [&] {
          HWND box = GetDlgItem(dialog, kIdcAboutText);
          text = box ? ControlText(box) : std::string("<no text box>");
          return box != nullptr && !text.empty();
        },
        kTimeout);
    return text;
  }

  // Closes the dialog with "閉じる", then ends the launcher through its menu command.
  void CloseAndExit(HWND top, HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitForNoWindow("#32770", launcher_.Id(), kTimeout));
    PostMessageA(top, WM_COMMAND, kIdmExit, 0);
    DWORD code = 0xDEAD;
    EXPECT_TRUE(launcher_.WaitExit(kTimeout, &code));
    EXPECT_EQ(0u, code);
  }

  ProgramFolder folder_;
  Process launcher_;
};

TEST_F(AboutDialog, OpensFromTheTrayMenuWithEveryLine) {
  HWND top = Start("Tavrin.exe");
  ASSERT_NE(nullptr, top);

  // The tray icon's menu, walked with the keyboard: three settings items, a line, the version.
  PostMessageA(top, RegisterWindowMessageA("TvBarDlgMessage"), 0, WM_RBUTTONDOWN);
  HWND menu = WaitForWindow("#32768", launcher_.Id(), kTimeout);
  ASSERT_NE(nullptr, menu);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu) != FALSE; }, kTimeout));
  for (int i = 0; i < 4; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);

  HWND dialog = WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("about-dialog.png", dialog));
  const std::string text = DialogText(dialog);

  const std::string separator = std::string(35, '-') + "\r\n";
  // The launcher's own version block, then the processor.
  EXPECT_EQ(0u, text.find("Tavrin\r\n1.0.0.0\r\nCopyright (C) Tavrin developers\r\n" + separator))
      << text;
  const std::string vendor = HostCpuVendor();
  ASSERT_FALSE(vendor.empty());
  EXPECT_NE(std::string::npos, text.find(separator + vendor + " \r\n")) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(" \r\n Type=\\d+ Family=\\d+ Model=\\d+\r\n")))
      << text;
  // This Wine is Windows 7 SP1 to a program not set otherwise: named by its numbers.
  EXPECT_NE(std::string::npos, text.find("Windows 6.1 Service Pack 1 Build 7601 \r\n" + separator))
      << text;
  // Shift_JIS trail bytes can be regular-expression characters: the memory lines are found piece
  // by piece.
  const std::size_t load = text.find(separator + "メモリ使用率 ");
  const std::size_t total = text.find("％\r\n物理メモリ量 ", load);
  const std::size_t avail = text.find("KB\r\n利用可能物理メモリ量 ", total);
  EXPECT_NE(std::string::npos, load) << text;
  EXPECT_NE(std::string::npos, total) << text;
  EXPECT_NE(std::string::npos, avail) << text;
  // The plug-in list closes the text.
  const std::string plugins = separator + "Titlechime : キャプション専用時計\r\n";
  ASSERT_GE(text.size(), plugins.size());
  EXPECT_EQ(plugins, text.substr(text.size() - plugins.size())) << text;

  CloseAndExit(top, dialog);
  EXPECT_EQ(SampleDataFile(), folder_.Read("Pelldeck.dat"));
}

// The control with the focus in the thread of another process's window.
HWND GuiFocus(HWND window) {
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof gui;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui)) return nullptr;
  return gui.hwndFocus;
}

// The starts the recorder saw for the plug-in page's address.
int PageStarts(const std::string& record) {
  int starts = 0;
  for (std::size_t at = record.find("arg=https://example.org/tavrin/plugins/");
       at != std::string::npos;
       at = record.find("arg=https://example.org/tavrin/plugins/", at + 1)) {
    ++starts;
  }
  return starts;
}

// The close box, Alt+F4, Esc and a cancel that does not come from "Pluginの取得" close the
// dialog and start nothing; a click on the button opens the page and the dialog stays.
TEST_F(AboutDialog, OnlyThePluginButtonOpensThePageEverythingElseCloses) {
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe"));
  // The https handler, for the test's length, is the recorder (Wine's browser shows nothing).
  RegistryValue handler(HKEY_LOCAL_MACHINE, "Software\\Classes\\https\\shell\\open\\command",
                        nullptr, "\"" + folder_.File("recorder.exe") + "\" \"%1\"");
  ASSERT_TRUE(handler.ok());

  HWND top = Start("Tavrin.exe");
  ASSERT_NE(nullptr, top);
  const struct {
    const char* how;
    UINT message;
    WPARAM wParam;
    int lParamFrom;  // 0: no handle; else the dialog item whose handle the message carries
    bool toFocus;    // sent to the control with the focus, as a key is
  } closes[] = {
      {"WM_CLOSE", WM_CLOSE, 0, 0, false},
      {"close box", WM_SYSCOMMAND, SC_CLOSE, 0, false},
      {"Alt+F4", WM_SYSKEYDOWN, VK_F4, -1, true},
      {"Esc", WM_KEYDOWN, VK_ESCAPE, 0, true},
      {"cancel without a handle", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0, false},
      {"cancel from the text box", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), kIdcAboutText,
       false},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    PostMessageA(top, WM_COMMAND, kIdmVersion, 0);
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_FALSE(DialogText(dialog).empty());
    LPARAM lParam = 0;
    if (c.lParamFrom > 0) lParam = reinterpret_cast<LPARAM>(GetDlgItem(dialog, c.lParamFrom));
    // Alt held: the context bit of a system key.
    if (c.lParamFrom < 0) lParam = (1 << 29) | 1;
    HWND target = c.toFocus ? GuiFocus(dialog) : dialog;
    ASSERT_NE(nullptr, target);
    PostMessageA(target, c.message, c.wParam, lParam);
    EXPECT_TRUE(WaitForNoWindow("#32770", launcher_.Id(), kTimeout));
  }

  // The button, clicked: the page opens once, and the dialog stays.
  PostMessageA(top, WM_COMMAND, kIdmVersion, 0);
  HWND dialog = WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  ASSERT_FALSE(DialogText(dialog).empty());
  HWND button = GetDlgItem(dialog, IDCANCEL);
  ASSERT_NE(nullptr, button);
  PostMessageA(button, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return PageStarts(folder_.Read("record.txt")) > 0; }, kTimeout))
      << folder_.Read("record.txt");
  PumpMessages(1000);
  // Nothing before it started the browser: the one start is this click's.
  EXPECT_EQ(1, PageStarts(folder_.Read("record.txt"))) << folder_.Read("record.txt");
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowVisible(dialog));

  // A second open while the first is showing makes no second dialog.
  PostMessageA(top, WM_COMMAND, kIdmVersion, 0);
  PumpMessages(800);
  EXPECT_EQ(1u, FindWindows("#32770", launcher_.Id()).size());

  // With the focus on the button after its click, the Esc key still closes the dialog: a real
  // key press, since the key's state is what tells it from the click.
  // The dialog, active again, gives the focus back to the button.
  SetForegroundWindow(dialog);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, kTimeout));
  ASSERT_TRUE(WaitUntil([&] { return GuiFocus(dialog) == button; }, kTimeout));
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(2u, SendInput(2, keys, sizeof(INPUT)));
  EXPECT_TRUE(WaitForNoWindow("#32770", launcher_.Id(), kTimeout));
  EXPECT_EQ(1, PageStarts(folder_.Read("record.txt")));
  PostMessageA(top, WM_COMMAND, kIdmExit, 0);
  DWORD code = 0xDEAD;
  EXPECT_TRUE(launcher_.WaitExit(kTimeout, &code));
  EXPECT_EQ(0u, code);
}

// Wine tells a program the Windows version set for it; each row of the name table shows so.
TEST_F(AboutDialog, WindowsLineFollowsTheVersionTheProgramIsGiven) {
  const struct {
    const char* wineVersion;
    const char* pattern;
  } rows[] = {
      {"winxp", "WindowsXP [^\r]* Build \\d+ \r\n"},
      {"win2k", "Windows2000 [^\r]* Build 2195 \r\n"},
      {"nt40", "WindowsNT4.0 [^\r]* Build 1381 \r\n"},
      {"win98", "Windows98 [^\r]* Build -?\\d+ \r\n"},
      {"winme", "WindowsMe [^\r]* Build -?\\d+ \r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.wineVersion);
    const std::string exe = std::string("TavrinOs") + row.wineVersion + ".exe";
    RegistryValue version(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\" + exe, "Version",
                          row.wineVersion);
    ASSERT_TRUE(version.ok());
    HWND top = Start(exe);
    ASSERT_NE(nullptr, top);
    PostMessageA(top, WM_COMMAND, kIdmVersion, 0);
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    const std::string text = DialogText(dialog);
    EXPECT_TRUE(std::regex_search(text, std::regex(row.pattern))) << text;
    CloseAndExit(top, dialog);
  }
}

}  // namespace
