// The CPU meter, the network meter, the NTP clock and the digital clock on the buttons and the
// caption of a running launcher: their faces at a set load, set traffic and a set time, the NTP
// clock's two faces switched by clicks, the digital clock's click starting the date-and-time
// panel command (a recording program placed in the program folder, where that command is looked
// for first), and each meter as the caption after a settings update.
//
// The child test runs in a copy of this program in a fresh program folder (see
// InLauncherChild.h); before the launcher starts, it loads the plug-ins itself and points their
// clock, processor query, performance data and clock setting at the test's own stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "CmdPlugin.h"
#include "DigitLayout.h"
#include "DirPanel.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "Parm.h"
#include "ParmId.h"
#include "PerfDataBuilder.h"
#include "PluginButton.h"
#include "PluginConst.h"
#include "PluginInstance.h"
#include "TopWnd.h"

using namespace harness;
using namespace inlauncher;
using namespace paneltest;
using testsupport::ReplaceImport;

namespace {

// Root panel buttons.
constexpr int kBar = 0, kFire = 1, kNetwork = 2, kNtpClock = 3, kDigital = 4;

// ---- Parent side --------------------------------------------------------------------------------

std::string MeterTree() {
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(new cmdlib::CCmdPlugin("棒", "Gaugelet", "", "", "0", "1"));
  root->PushCNode(new cmdlib::CCmdPlugin("炎", "Gaugelet", "65290 0 1 0", "", "0", "2"));
  root->PushCNode(new cmdlib::CCmdPlugin("網", "Flowgauge", "", "", "0", "3"));
  root->PushCNode(new cmdlib::CCmdPlugin("時", "Chimewell", "", "", "0", "4"));
  root->PushCNode(new cmdlib::CCmdPlugin("数", "Digichime", "", "", "0", "5"));
  CArchive archive;
  return archive.FormatTree(root.get());
}

TEST(MeterPanel, MetersAndClocksOnButtonsAndCaptionsOfARunningLauncher) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folder.MakeFolder("Plugin"));
  for (const char* plugin : {"Gaugelet", "Flowgauge", "Chimewell", "Digichime"}) {
    ASSERT_TRUE(folder.CopyDeliverable(std::string("Plugin\\") + plugin + ".tvx"));
  }
  // Nothing answers on the discard port of this machine: the clock's worker ends without a time.
  ASSERT_TRUE(folder.Write("Plugin\\Chimewell.INI", "[Server]\r\nHost=127.0.0.1\r\nPort=9\r\n"));
  ASSERT_TRUE(folder.CopyTestProgram("recorder.exe", "RUNDLL32.EXE"));
  ASSERT_TRUE(folder.Write("Pelldeck.dat", MeterTree()));
  ASSERT_TRUE(folder.Write("Tavrin.INI", SettingsFile(300, 150,
                                                      PlainOptions({"IDS_SCAPTIONPLUGIN=Digichime",
                                                                    "IDS_SCAPTIONSIZE=20"}))));
  RunChildIn(folder, "Meters");
}

// ---- Child side: the stand-ins ------------------------------------------------------------------

SYSTEMTIME g_now = {};
void WINAPI FakeLocalTime(SYSTEMTIME* now) {
  *now = g_now;
}

volatile LONG g_timesSet = 0;
BOOL WINAPI RecordSetLocalTime(const SYSTEMTIME*) {
  InterlockedIncrement(&g_timesSet);
  return TRUE;
}

// The processors: 2, idle 40% of every half second that a time-of-day query moves on.
LONGLONG g_time = 130000000000000000LL, g_idle = 0;
constexpr ULONG kBasicLength = sizeof(void*) == 8 ? 64 : 44;

LONG WINAPI FakeQuery(ULONG informationClass, PVOID buffer, ULONG length, PULONG) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::memset(bytes, 0, length);
  switch (informationClass) {
    case 0:
      if (length != kBasicLength) return static_cast<LONG>(0xC0000004);
      bytes[sizeof(void*) == 8 ? 56 : 40] = 2;
      return 0;
    case 3:
      g_time += 5000000;
      g_idle += 5000000 * 2 * 40 / 100;
      std::memcpy(bytes + 8, &g_time, 8);
      return 0;
    case 2:
      std::memcpy(bytes, &g_idle, 8);
      return 0;
  }
  return static_cast<LONG>(0xC0000004);
}

FARPROC(WINAPI* g_realGetProcAddress)(HMODULE, LPCSTR) = nullptr;
FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name) {
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
      std::strcmp(name, "NtQuerySystemInformation") == 0) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeQuery));
  }
  return g_realGetProcAddress(module, name);
}

// Two interfaces whose totals grow by 4000 bytes a query: 1000 a second on the graph.
const HKEY kFakeKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x5A5A0));
std::uint32_t g_bytes = 0;
LONG WINAPI FakeConnect(LPCSTR, HKEY, PHKEY result) {
  *result = kFakeKey;
  return ERROR_SUCCESS;
}
LONG WINAPI FakeQueryValue(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE data, LPDWORD size) {
  perfdata::Object network;
  g_bytes += 4000;
  network.values = {g_bytes / 2, g_bytes / 2};
  const std::vector<std::uint8_t> block = perfdata::Block({network});
  if (*size < block.size()) {
    *size = static_cast<DWORD>(block.size());
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, block.data(), block.size());
  *size = static_cast<DWORD>(block.size());
  return ERROR_SUCCESS;
}
LONG WINAPI FakeClose(HKEY) {
  return ERROR_SUCCESS;
}

// Loads a plug-in of the program folder ahead of the launcher, which then finds it loaded.
HMODULE Preload(const char* name) {
  return LoadLibraryA(FolderFile((std::string("Plugin\\") + name + ".tvx").c_str()).c_str());
}

class InLauncher : public LauncherInProcess {
 protected:
  void SetUp() override {
    g_now = SYSTEMTIME{};
    g_now.wYear = 2024;
    g_now.wMonth = 5;
    g_now.wDay = 17;
    g_now.wHour = 12;
    g_now.wMinute = 34;
    g_now.wSecond = 56;
    gaugelet_ = Preload("Gaugelet");
    flowgauge_ = Preload("Flowgauge");
    chimewell_ = Preload("Chimewell");
    digichime_ = Preload("Digichime");
    ASSERT_TRUE(gaugelet_ && flowgauge_ && chimewell_ && digichime_);
    g_realGetProcAddress = reinterpret_cast<FARPROC(WINAPI*)(HMODULE, LPCSTR)>(ReplaceImport(
        gaugelet_, "KERNEL32.dll", "GetProcAddress", reinterpret_cast<void*>(&FakeGetProcAddress)));
    ASSERT_NE(nullptr, g_realGetProcAddress);
    ASSERT_NE(nullptr, ReplaceImport(flowgauge_, "ADVAPI32.dll", "RegConnectRegistryA",
                                     reinterpret_cast<void*>(&FakeConnect)));
    ASSERT_NE(nullptr, ReplaceImport(flowgauge_, "ADVAPI32.dll", "RegQueryValueExW",
                                     reinterpret_cast<void*>(&FakeQueryValue)));
    ASSERT_NE(nullptr, ReplaceImport(flowgauge_, "ADVAPI32.dll", "RegCloseKey",
                                     reinterpret_cast<void*>(&FakeClose)));
    ASSERT_NE(nullptr, ReplaceImport(chimewell_, "KERNEL32.dll", "SetLocalTime",
                                     reinterpret_cast<void*>(&RecordSetLocalTime)));
    for (HMODULE clock : {chimewell_, digichime_}) {
      ASSERT_NE(nullptr, ReplaceImport(clock, "KERNEL32.dll", "GetLocalTime",
                                       reinterpret_cast<void*>(&FakeLocalTime)));
    }
    LauncherInProcess::SetUp();
  }

  // The screen pixels of a button's square.
  std::unique_ptr<Canvas> CaptureButton(int index) {
    const RECT square = Root()->GetButton(index)->GetRect();
    POINT at = {square.left, square.top};
    ClientToScreen(Root()->GetHwnd(), &at);
    std::unique_ptr<Canvas> canvas(
        new Canvas(square.right - square.left, square.bottom - square.top));
    canvas->CaptureScreen(at.x, at.y);
    return canvas;
  }

  void Click(int index) {
    const POINT at = ButtonCentre(Root(), index);
    SendMessageA(Root()->GetHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    SendMessageA(Root()->GetHwnd(), WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
  }

  std::string TipOf(int index) {
    auto* button = dynamic_cast<CPluginButton*>(Root()->GetButton(index));
    return button ? button->GetTipText() : "";
  }

  HMODULE gaugelet_ = nullptr, flowgauge_ = nullptr, chimewell_ = nullptr, digichime_ = nullptr;
};

int CountPixels(const Canvas& canvas, bool (*matches)(COLORREF)) {
  int count = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) count += matches(canvas.Pixel(x, y));
  }
  return count;
}

bool LitGreen(COLORREF p) {
  return GetRValue(p) < 24 && GetBValue(p) < 24 && GetGValue(p) > 200;
}
bool Flame(COLORREF p) {
  return GetGValue(p) > 60 && GetGValue(p) >= GetRValue(p);
}
bool BarColour(COLORREF p) {
  return GetBValue(p) < 8 && GetRValue(p) + GetGValue(p) > 200;
}

TEST_F(InLauncher, DISABLED_Meters) {
  // Two half-second samples and a tick or two of the launcher's timer.
  PumpMessages(2500);
  HWND root = Root()->GetHwnd();
  EXPECT_TRUE(SaveScreenshot("pluginmeters_root_panel.png", root));

  // The CPU meters at the set 60%: a lit bar, a fire; their tips tell the load.
  EXPECT_EQ("CPU使用率 60%", TipOf(kBar));
  EXPECT_GT(CountPixels(*CaptureButton(kBar), &LitGreen), 50);
  EXPECT_GT(CountPixels(*CaptureButton(kFire), &Flame), 10);
  // The network meter: 1000 bytes a second, the first second's bar as tall.
  EXPECT_EQ("Max 1000", TipOf(kNetwork));
  EXPECT_GT(CountPixels(*CaptureButton(kNetwork), &BarColour), 10);

  // The digital clock at 12:34: the digits from its own picture, copied where its face puts them.
  {
    const RECT square = Root()->GetButton(kDigital)->GetRect();
    const int width = square.right - square.left, height = square.bottom - square.top;
    const digichime::Face inner = {2, 2, width - 2, height - 2};
    digichime::Piece pieces[digichime::kMaxPieces];
    const int count =
        digichime::PlacePieces(inner, digichime::ComputeLayout(inner), 12, 34, 56, pieces);
    Canvas expected(width, height);
    HBITMAP digits = LoadBitmapA(digichime_, MAKEINTRESOURCEA(102));
    HDC source = CreateCompatibleDC(expected.Dc());
    HGDIOBJ old = SelectObject(source, digits);
    for (int i = 0; i < count; ++i) {
      BitBlt(expected.Dc(), pieces[i].x, pieces[i].y, pieces[i].width, pieces[i].height, source,
             pieces[i].sourceX, pieces[i].sourceY, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(digits);
    std::unique_ptr<Canvas> shown = CaptureButton(kDigital);
    int differences = 0;
    for (int y = inner.top; y < inner.bottom; ++y) {
      for (int x = inner.left; x < inner.right; ++x) {
        differences += shown->Pixel(x, y) != expected.Pixel(x, y);
      }
    }
    EXPECT_EQ(0, differences);
    EXPECT_EQ("2024/5/17 12:34:56 ", TipOf(kDigital));
  }

  // The NTP clock: a click shows the digits, a second one the same analog face again.
  std::unique_ptr<Canvas> analog = CaptureButton(kNtpClock);
  Click(kNtpClock);
  PumpMessages(300);
  std::unique_ptr<Canvas> digital = CaptureButton(kNtpClock);
  EXPECT_TRUE(SaveScreenshot("pluginmeters_ntp_clock_digital.png", root));
  Click(kNtpClock);
  PumpMessages(300);
  std::unique_ptr<Canvas> again = CaptureButton(kNtpClock);
  int changed = 0, back = 0;
  for (int y = 0; y < analog->Height(); ++y) {
    for (int x = 0; x < analog->Width(); ++x) {
      changed += analog->Pixel(x, y) != digital->Pixel(x, y);
      back += analog->Pixel(x, y) != again->Pixel(x, y);
    }
  }
  EXPECT_GT(changed, 20);
  EXPECT_EQ(0, back);

  // The digital clock's click: the date-and-time panel command, found in the program folder.
  Click(kDigital);
  EXPECT_TRUE(WaitUntil(
      [] { return ReadFileBytes(FolderFile("record.txt")).find("end\n") != std::string::npos; },
      10000));
  const std::string record = ReadFileBytes(FolderFile("record.txt"));
  EXPECT_NE(std::string::npos, record.find("arg=SHELL32.DLL,Control_RunDLL\n")) << record;
  EXPECT_NE(std::string::npos, record.find("arg=Timedate.cpl\n")) << record;

  // Each meter as the caption, after a settings update; the clock set nothing meanwhile (its
  // server never answers).
  for (const char* caption : {"Digichime", "Gaugelet", "Flowgauge"}) {
    SCOPED_TRACE(caption);
    CParm* changedParm = g_App->GetParm()->Clone();
    changedParm->SetParmString(IDS_SCAPTIONPLUGIN, caption);
    g_App->SetParm(changedParm);
    delete changedParm;
    g_App->SetRoot(nullptr);
    ASSERT_NE(nullptr, Root()->GetCaptionInstance());
    EXPECT_EQ(caption, std::string(Root()->GetCaptionInstance()->GetName()));
    EXPECT_TRUE(Root()->GetCaptionInstance()->HasObject());
    PumpMessages(2200);
    EXPECT_TRUE(
        SaveScreenshot(std::string("pluginmeters_caption_") + caption + ".png", Root()->GetHwnd()));
  }
  EXPECT_EQ(0, g_timesSet);
}

}  // namespace
