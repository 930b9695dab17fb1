// The weather plug-in Skylogue under Wine, through the plug-in registry and the host's instance
// wrapper as the launcher uses them, and on a panel of the launcher itself, against the weather
// service stand-in (weather_server.py) on 127.0.0.1. The library's clock, its connection (to the
// stand-in's port), its timeouts and its reads are redirected in its import table; nothing leaves
// this machine.
#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "CmdPlugin.h"
#include "DirPanel.h"
#include "InLauncherChild.h"
#include "LauncherInProcess.h"
#include "PanelTestSupport.h"
#include "PluginButton.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"

using harness::Canvas;
using testsupport::ReplaceImport;

namespace {

constexpr const char* kModuleName = "Skylogue.tvx";
// The box a failed fetch shows, and the text of its read failures.
constexpr const char* kBoxCaption = "HtmlRead";
constexpr const char* kReadFailed = "インターネットからの読み込みに失敗しました";
// Timeouts the stand-in for InternetSetOptionA gives the real call instead of the library's.
constexpr DWORD kShortTimeoutMs = 3000;

// ---- The weather service stand-in ---------------------------------------------------------------

struct Server {
  int port = 0;
  int closedPort = 0;
  int pid = 0;
  std::string log;  // Unix path of its request log
} g_server;

std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// The request lines the stand-in has seen.
std::vector<std::string> Requests() {
  std::vector<std::string> lines;
  const std::string text = harness::ReadFileBytes(WindowsPath(g_server.log));
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char log[96];
    std::snprintf(log, sizeof log, "/tmp/tavrin-skylogue-%lu.log", GetCurrentProcessId());
    g_server.log = log;
    harness::RunHost(std::string("rm -f ") + log);
    std::string output;
    // The stand-in ends by itself after five minutes if this program never stops it.
    ASSERT_TRUE(harness::RunHost(
        std::string("python3 ") + SKYLOGUE_SERVER + " " + SKYLOGUE_PAGES + " " + log + " 300",
        &output))
        << output;
    ASSERT_EQ(3, std::sscanf(output.c_str(), "%d %d %d", &g_server.port, &g_server.closedPort,
                             &g_server.pid))
        << output;
  }
  void TearDown() override {
    if (g_server.pid > 0) harness::RunHost("kill " + std::to_string(g_server.pid));
    harness::RunHost("rm -f " + g_server.log);
  }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// ---- What the library's imports are pointed at
// ---------------------------------------------------

SYSTEMTIME g_now = {};
int g_connectPort = 0;             // where the connection really goes
std::vector<std::string> g_hosts;  // the servers the library asked for
std::vector<int> g_ports;
std::vector<DWORD> g_timeouts;  // the timeouts the library set
DWORD g_piece = 0;              // most bytes one read hands out; 0: as asked
int g_reads = 0;

decltype(&InternetConnectA) g_realConnect = nullptr;
decltype(&InternetSetOptionA) g_realSetOption = nullptr;
decltype(&InternetReadFile) g_realRead = nullptr;

void WINAPI FakeLocalTime(SYSTEMTIME* now) {
  *now = g_now;
}

void SetNow(int hour, int minute) {
  g_now = SYSTEMTIME{};
  g_now.wYear = 2024;
  g_now.wMonth = 6;
  g_now.wDay = 3;
  g_now.wHour = static_cast<WORD>(hour);
  g_now.wMinute = static_cast<WORD>(minute);
}

HINTERNET WINAPI FakeConnect(HINTERNET internet, LPCSTR server, INTERNET_PORT port, LPCSTR user,
                             LPCSTR password, DWORD service, DWORD flags, DWORD_PTR context) {
  g_hosts.push_back(server ? server : "");
  g_ports.push_back(port);
  // Only the stand-in on this machine is ever reached.
  if (!server || std::strcmp(server, "127.0.0.1") != 0) {
    SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return nullptr;
  }
  return g_realConnect(internet, server, static_cast<INTERNET_PORT>(g_connectPort), user, password,
                       service, flags, context);
}

BOOL WINAPI FakeSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  if ((option == INTERNET_OPTION_RECEIVE_TIMEOUT || option == INTERNET_OPTION_SEND_TIMEOUT ||
       option == INTERNET_OPTION_CONNECT_TIMEOUT) &&
      buffer && length == sizeof(DWORD)) {
    g_timeouts.push_back(*static_cast<DWORD*>(buffer));
    DWORD shorter = kShortTimeoutMs;
    return g_realSetOption(handle, option, &shorter, sizeof shorter);
  }
  return g_realSetOption(handle, option, buffer, length);
}

BOOL WINAPI FakeRead(HINTERNET file, LPVOID buffer, DWORD toRead, LPDWORD read) {
  ++g_reads;
  if (g_piece > 0 && toRead > g_piece) toRead = g_piece;
  return g_realRead(file, buffer, toRead, read);
}

// Points the loaded library's clock, connection, timeouts and reads at the stand-ins above, set to
// reach the weather service stand-in at 14:05.
bool RedirectImports(HMODULE module) {
  g_realConnect = reinterpret_cast<decltype(g_realConnect)>(ReplaceImport(
      module, "WININET.dll", "InternetConnectA", reinterpret_cast<void*>(&FakeConnect)));
  g_realSetOption = reinterpret_cast<decltype(g_realSetOption)>(ReplaceImport(
      module, "WININET.dll", "InternetSetOptionA", reinterpret_cast<void*>(&FakeSetOption)));
  g_realRead = reinterpret_cast<decltype(g_realRead)>(
      ReplaceImport(module, "WININET.dll", "InternetReadFile", reinterpret_cast<void*>(&FakeRead)));
  void* clock = ReplaceImport(module, "KERNEL32.dll", "GetLocalTime",
                              reinterpret_cast<void*>(&FakeLocalTime));
  g_connectPort = g_server.port;
  g_hosts.clear();
  g_ports.clear();
  g_timeouts.clear();
  g_piece = 0;
  SetNow(14, 5);
  return g_realConnect && g_realSetOption && g_realRead && clock;
}

// ---- The host window ----------------------------------------------------------------------------

// Stands in for a panel: paints the plug-in's button through the wrapper and repaints it when the
// plug-in posts WM_PANELREDRAW.
class HostWindow {
 public:
  HostWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = "SkylogueTestHost";
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(WS_EX_TOPMOST, "SkylogueTestHost", "host", WS_POPUP, 300, 200, 42,
                               42, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~HostWindow() {
    if (m_window) DestroyWindow(m_window);
  }
  HWND Handle() const { return m_window; }

  CPluginInstance* instance = nullptr;
  std::vector<WPARAM> redraws;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_PANELREDRAW) {
      self->redraws.push_back(wParam);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    if (self && message == WM_PAINT && self->instance) {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
      self->instance->Draw(dc);
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND m_window = nullptr;
};

// ---- Boxes --------------------------------------------------------------------------------------

HWND FindBox() {
  for (HWND window : harness::FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && harness::WindowText(window) == kBoxCaption) return window;
  }
  return nullptr;
}

std::string BoxText(HWND box) {
  char text[1024] = "";
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

void CloseBox(HWND box) {
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  harness::WaitUntil([&] { return !IsWindow(box); }, 5000);
}

// Light pixels of the white (smoothed) text in the value column of shown row `row` of a button
// whose face starts at the canvas's corner; the black area and the dark blue edge are neither.
int TextPixels(const Canvas& canvas, int row) {
  int count = 0;
  for (int y = 2 + 8 * row; y < 2 + 8 * row + 8; ++y) {
    for (int x = 10; x < 30; ++x) {
      const COLORREF pixel = canvas.Pixel(x, y);
      count += GetRValue(pixel) >= 0x80 && GetGValue(pixel) >= 0x80 ? 1 : 0;
    }
  }
  return count;
}

// ---- The fixture --------------------------------------------------------------------------------

// The station list beside this program (the launcher's folder, for the library).
const char kStations[] =
    "[BASE]\r\nHOST=127.0.0.1\r\nURLCOUNT=5\r\n"
    "[LIST]\r\n"
    "NAME0=東京\r\nURL0=/normal.html\r\n"
    "NAME1=欠番\r\nURL1=/missing.html\r\n"
    "NAME2=終端なし\r\nURL2=/noend.html\r\n"
    "NAME3=特大\r\nURL3=/big.html\r\n"
    "NAME4=停止\r\nURL4=/stall.html\r\n";

// A 38-pixel button showing temperature and air pressure.
const RECT kFace = {0, 0, 38, 38};
constexpr const char* kTwoItems = "1 0 0 0 0 0 1";

class Skylogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(g_server.port, 0);
    ASSERT_TRUE(harness::WriteFileBytes(StationFile(), kStations));
    list_.reset(new pluginlib::CPluginList);
    ASSERT_TRUE(list_->Add(harness::BinDir() + "Plugin\\" + kModuleName));
    module_ = list_->GetModule("Skylogue");
    ASSERT_NE(nullptr, module_);
    ASSERT_TRUE(RedirectImports(module_));
  }
  void TearDown() override {
    delete host_.instance;
    host_.instance = nullptr;
    if (HWND box = FindBox()) CloseBox(box);
  }

  static std::string StationFile() { return harness::TestBinDir() + "Skylogue.INI"; }

  // A button instance of the station, with the index 3 on the host window.
  CPluginInstance* Attach(const char* station, const char* option = kTwoItems, int index = 3,
                          const RECT& face = kFace) {
    CPluginInstance* instance = list_->CreatePlugin("Skylogue");
    if (!instance) return nullptr;
    PluginInitBlock block = {};
    block.hWnd = host_.Handle();
    block.Index = index;
    block.Rect = face;
    block.UNo = 5;
    block.Option = option;
    block.Work = station;
    instance->CreateInstance(&block);
    return instance;
  }

  // Ticks the host's button and waits until its fetch has asked for a repaint or shown its box
  // (and, unless the server is down, until the server has seen the request). Answers the box, if
  // one came.
  HWND TickAndWait(bool serverDown = false) {
    const std::size_t redrawsBefore = host_.redraws.size();
    const std::size_t requestsBefore = Requests().size();
    host_.instance->OnTick();
    if (!serverDown) {
      EXPECT_TRUE(harness::WaitUntil([&] { return Requests().size() > requestsBefore; }, 10000));
    }
    HWND box = nullptr;
    EXPECT_TRUE(harness::WaitUntil(
        [&] {
          box = FindBox();
          return box || host_.redraws.size() > redrawsBefore;
        },
        20000));
    return box;
  }

  // The button as the host paints it.
  void Paint(Canvas& canvas) {
    canvas.Fill(RGB(0x80, 0x80, 0x80));
    host_.instance->Draw(canvas.Dc());
    GdiFlush();
  }

  HostWindow host_;
  std::unique_ptr<pluginlib::CPluginList> list_;
  HMODULE module_ = nullptr;
};

TEST_F(Skylogue, IsAnOwnerDrawnTickingCommandPluginWithATip) {
  std::string name;
  unsigned char command = 0, caption = 0xFF;
  ASSERT_TRUE(
      list_->ReadVersion(harness::BinDir() + "Plugin\\Skylogue.tvx", &name, &command, &caption));
  EXPECT_EQ("Skylogue", name);
  EXPECT_EQ(PLUGIN_KIND_COMMAND, command);
  EXPECT_EQ(0, caption);
  EXPECT_EQ("気象観測情報表示", list_->GetComments("Skylogue"));

  host_.instance = Attach("東京");
  ASSERT_TRUE(host_.instance && host_.instance->HasObject());
  for (int code = 0; code <= 700; code += 100) {
    const bool has = code == 100 || code == 200 || code == 400 || code == 500 || code == 600;
    EXPECT_EQ(has ? 1 : 0, host_.instance->Query(code)) << code;
  }
  EXPECT_EQ(nullptr, host_.instance->GetIcon(0));
  EXPECT_EQ(0, host_.instance->Execute());
  EXPECT_STREQ("東京 24時", host_.instance->GetTipText());
  EXPECT_STREQ(kTwoItems, host_.instance->GetOptionString());
  EXPECT_STREQ("東京", host_.instance->GetWorkString());

  // GetString: too small a buffer answers the length of the text asked for and writes nothing.
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_, TVPLUGIN_CREATE_EXPORT)));
  PluginInitBlock block = {};
  block.Index = PLUGIN_INDEX_CONFIGURE;
  block.Option = kTwoItems;
  block.Work = "終端なし";
  ITvPlugin* plugin = create(&block);
  ASSERT_NE(nullptr, plugin);
  char buffer[32];
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(8, plugin->GetString(PLUGIN_STR_WORK, buffer, 8));
  EXPECT_STREQ("untouched", buffer);
  EXPECT_EQ(0, plugin->GetString(PLUGIN_STR_WORK, buffer, 9));
  EXPECT_STREQ("終端なし", buffer);
  // An id it does not serve: -1, and the buffer as it was.
  for (int id : {7, PLUGIN_STR_OPTION - 1, PLUGIN_STR_WORK + 1}) {
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(-1, plugin->GetString(id, buffer, sizeof buffer)) << id;
    EXPECT_STREQ("untouched", buffer) << id;
  }
  // A settings instance and a button of an unknown station never fetch.
  const int requests = static_cast<int>(Requests().size());
  plugin->OnTick();
  CPluginInstance* unknown = Attach("どこにもない");
  unknown->OnTick();
  harness::PumpMessages(500);
  EXPECT_EQ(requests, static_cast<int>(Requests().size()));
  EXPECT_TRUE(host_.redraws.empty());
  delete unknown;
  plugin->Release();
}

TEST_F(Skylogue, APageDrawsItsValuesOncePerHourAndTheTipNamesStationAndHour) {
  host_.instance = Attach("東京");
  ASSERT_TRUE(host_.instance && host_.instance->HasObject());
  ShowWindow(host_.Handle(), SW_SHOWNOACTIVATE);
  Canvas before(38, 38);
  Paint(before);
  EXPECT_EQ(0, TextPixels(before, 0));

  // 14:05: row 13 of the page, from the server the list names, on port 80, with timeouts.
  const int requests = static_cast<int>(Requests().size());
  EXPECT_EQ(nullptr, TickAndWait());
  ASSERT_EQ(requests + 1, static_cast<int>(Requests().size()));
  EXPECT_EQ("GET /normal.html", Requests().back());
  EXPECT_EQ(std::vector<std::string>{"127.0.0.1"}, g_hosts);
  EXPECT_EQ(std::vector<int>{80}, g_ports);
  ASSERT_FALSE(g_timeouts.empty());
  for (DWORD timeout : g_timeouts) EXPECT_GE(timeout, 1000u);
  EXPECT_EQ(std::vector<WPARAM>{3}, host_.redraws);
  EXPECT_STREQ("東京 13時", host_.instance->GetTipText());

  Canvas values(38, 38);
  Paint(values);
  EXPECT_GT(TextPixels(values, 0), 5);
  EXPECT_GT(TextPixels(values, 1), 5);
  // Two rows only: nothing below them but the black area.
  for (int y = 18; y < 36; ++y) EXPECT_EQ(RGB(0, 0, 0), values.Pixel(20, y)) << y;
  harness::PumpMessages(300);
  EXPECT_TRUE(harness::SaveScreenshot("skylogue_values.png", host_.Handle()));
  values.SavePng("skylogue_values_canvas.png");

  // Later ticks in the same hour fetch nothing.
  host_.instance->OnTick();
  harness::PumpMessages(1000);
  EXPECT_EQ(requests + 1, static_cast<int>(Requests().size()));

  // The page in pieces of 7 bytes: the same values, the same picture.
  g_piece = 7;
  const int readsBefore = g_reads;
  SetNow(15, 0);
  EXPECT_EQ(nullptr, TickAndWait());
  EXPECT_GT(g_reads - readsBefore, 100);
  SetNow(14, 30);
  g_piece = 0;
  EXPECT_EQ(nullptr, TickAndWait());
  Canvas again(38, 38);
  Paint(again);
  for (int y = 0; y < 38; ++y) {
    for (int x = 0; x < 38; ++x) ASSERT_EQ(values.Pixel(x, y), again.Pixel(x, y)) << x << "," << y;
  }
  EXPECT_STREQ("東京 13時", host_.instance->GetTipText());
}

TEST_F(Skylogue, SevenItemsShowAsManyRowsAsTheFaceHolds) {
  const struct {
    int height;
    int rows;
  } faces[] = {{34, 4}, {50, 6}, {60, 7}};
  for (const auto& f : faces) {
    SCOPED_TRACE(f.height);
    host_.instance = Attach("東京", "1 1 1 1 1 1 1", 3, RECT{0, 0, 34, f.height});
    ASSERT_TRUE(host_.instance && host_.instance->HasObject());
    host_.redraws.clear();
    EXPECT_EQ(nullptr, TickAndWait());
    // A black canvas taller than every face: a row drawn past the face's limit would show.
    Canvas canvas(34, 64);
    canvas.Fill(RGB(0, 0, 0));
    host_.instance->Draw(canvas.Dc());
    GdiFlush();
    if (f.height == 34) canvas.SavePng("skylogue_seven_items_34.png");
    for (int row = 0; row < 7; ++row) {
      if (row < f.rows) {
        EXPECT_GT(TextPixels(canvas, row), 5) << row;
      } else {
        EXPECT_EQ(0, TextPixels(canvas, row)) << row;
      }
    }
    delete host_.instance;
    host_.instance = nullptr;
  }
}

TEST_F(Skylogue, FailedAndOddFetchesEndCleanly) {
  const struct {
    const char* station;
    bool serverDown;
    const char* boxLocation;  // null: no box
    bool described;           // the box has the network library's text for the error
    bool values;
  } cases[] = {
      {"欠番", false, nullptr, false, false},  // 404: a page without the table
      {"終端なし", false, nullptr, false, true},
      {"特大", false, nullptr, false, true},  // 21 KB: the table lies in the first 10 KB
      // Ended by the receive timeout. Wine reports the socket's code (10060), for which it has no
      // text; Windows reports the network library's timeout.
      {"停止", false, "InternetReadFile FALSE", false, false},
      {"東京", true, "HttpSendRequest FALSE", true, false},
  };
  DWORD firstHandles = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    g_connectPort = c.serverDown ? g_server.closedPort : g_server.port;
    host_.instance = Attach(c.station);
    ASSERT_TRUE(host_.instance && host_.instance->HasObject());
    host_.redraws.clear();
    const int requests = static_cast<int>(Requests().size());
    HWND box = TickAndWait(c.serverDown);
    if (c.boxLocation) {
      ASSERT_NE(nullptr, box);
      const std::string text = BoxText(box);
      EXPECT_NE(std::string::npos, text.find(kReadFailed)) << text;
      EXPECT_NE(std::string::npos, text.find(c.boxLocation)) << text;
      // The network library's own description of what went wrong.
      const std::size_t error = text.find("-Error=");
      ASSERT_NE(std::string::npos, error) << text;
      if (c.described) {
        EXPECT_GT(text.size(), text.find('\r', error) + 4) << text;
      }
      // While the box is open the button fetches nothing, even in a new hour.
      SetNow(15, 1);
      host_.instance->OnTick();
      harness::PumpMessages(800);
      EXPECT_EQ(c.serverDown ? requests : requests + 1, static_cast<int>(Requests().size()));
      harness::SaveScreenshot(std::string("skylogue_box_") + (c.serverDown ? "down" : "stalled") +
                              ".png");
      CloseBox(box);
      harness::PumpMessages(500);
      EXPECT_TRUE(host_.redraws.empty());
      SetNow(14, 5);
    } else {
      EXPECT_EQ(nullptr, box);
      EXPECT_EQ(std::vector<WPARAM>{3}, host_.redraws);
    }
    Canvas canvas(38, 38);
    Paint(canvas);
    EXPECT_EQ(c.values, TextPixels(canvas, 0) > 5);
    EXPECT_EQ(c.values, TextPixels(canvas, 1) > 5);
    delete host_.instance;
    host_.instance = nullptr;
    // Each fetch closes what it opened: after the first, the process holds no more handles.
    harness::PumpMessages(500);
    DWORD handles = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handles));
    if (firstHandles == 0) firstHandles = handles;
    EXPECT_LE(handles, firstHandles + 2);
  }
}

TEST_F(Skylogue, AHandEditedStationCountIsReadOnlyAsFarAsTheListCanGo) {
  // Two thousand million stations would keep the launcher reading keys for hours; the list stops
  // at its limit and the station it names still works.
  ASSERT_TRUE(harness::WriteFileBytes(StationFile(),
                                      "[BASE]\r\nHOST=127.0.0.1\r\nURLCOUNT=2000000000\r\n"
                                      "[LIST]\r\nNAME0=東京\r\nURL0=/normal.html\r\n"));
  const DWORD start = GetTickCount();
  host_.instance = Attach("東京");
  ASSERT_TRUE(host_.instance && host_.instance->HasObject());
  EXPECT_LT(GetTickCount() - start, 60000u);
  EXPECT_EQ(nullptr, TickAndWait());
  EXPECT_EQ("GET /normal.html", Requests().back());
  Canvas canvas(38, 38);
  Paint(canvas);
  EXPECT_GT(TextPixels(canvas, 0), 5);
}

TEST_F(Skylogue, ReleasedDuringAFetchItsLibraryStaysUntilTheWorkerEnds) {
  host_.instance = Attach("停止");
  ASSERT_TRUE(host_.instance && host_.instance->HasObject());
  const std::size_t requests = Requests().size();
  host_.instance->OnTick();
  ASSERT_TRUE(harness::WaitUntil([&] { return Requests().size() > requests; }, 10000));

  // A settings update releases the object; the launcher's exit frees the library. Neither waits
  // for the worker, which still reads the stalled page.
  const DWORD start = GetTickCount();
  delete host_.instance;
  host_.instance = nullptr;
  list_.reset();
  EXPECT_LT(GetTickCount() - start, 1000u);
  EXPECT_NE(nullptr, GetModuleHandleA(kModuleName));

  // The worker ends by the timeout with its box, then lets the library go.
  HWND box = nullptr;
  ASSERT_TRUE(harness::WaitUntil([&] { return (box = FindBox()) != nullptr; }, 20000));
  EXPECT_NE(std::string::npos, BoxText(box).find(kReadFailed));
  EXPECT_NE(nullptr, GetModuleHandleA(kModuleName));
  CloseBox(box);
  EXPECT_TRUE(harness::WaitUntil([&] { return GetModuleHandleA(kModuleName) == nullptr; }, 10000));
  harness::PumpMessages(300);
  EXPECT_TRUE(host_.redraws.empty());
}

// What the dialog showed and what the driver did in it.
struct DialogRun {
  bool accept = false;
  bool seen = false;
  std::vector<std::string> rows;
  int selected = -2;
  std::vector<int> checks;
} g_dialog;

const int kItemBoxes[] = {1002, 1007, 1008, 1010, 1011, 1012, 1013};

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  for (HWND window : harness::FindWindows("#32770", GetCurrentProcessId())) {
    if (IsWindowVisible(window) && harness::WindowText(window) == "気象観測情報表示ボタン") {
      dialog = window;
    }
  }
  if (!dialog || g_dialog.seen) return;
  g_dialog.seen = true;
  KillTimer(nullptr, id);
  HWND list = GetDlgItem(dialog, 1001);
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, row, 0);
    std::vector<char> name(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(name.data()));
    g_dialog.rows.push_back(name.data());
  }
  g_dialog.selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  for (int box : kItemBoxes) g_dialog.checks.push_back(IsDlgButtonChecked(dialog, box));
  if (g_dialog.accept) {
    harness::SaveScreenshot("skylogue_dialog.png", dialog);
    CheckDlgButton(dialog, 1002, BST_CHECKED);
    CheckDlgButton(dialog, 1007, BST_UNCHECKED);
    CheckDlgButton(dialog, 1013, BST_CHECKED);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
  }
  PostMessageA(dialog, WM_COMMAND, g_dialog.accept ? IDOK : IDCANCEL, 0);
}

TEST_F(Skylogue, TheDialogChoosesTheStationAndTheItems) {
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_, TVPLUGIN_CREATE_EXPORT)));
  PluginInitBlock block = {};
  block.hWnd = host_.Handle();
  block.Index = PLUGIN_INDEX_CONFIGURE;
  block.Option = "0 1 0 0 0 0 0";
  block.Work = "終端なし";
  ITvPlugin* plugin = create(&block);
  ASSERT_NE(nullptr, plugin);

  // The stations in the byte order of their names, the button's station chosen, its items checked.
  const std::vector<std::string> names = {"東京", "欠番", "終端なし", "特大", "停止"};
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  g_dialog = DialogRun();
  g_dialog.accept = true;
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &DriveDialog));
  EXPECT_EQ(0, plugin->Configure());
  ASSERT_TRUE(g_dialog.seen);
  EXPECT_EQ(sorted, g_dialog.rows);
  ASSERT_GE(g_dialog.selected, 0);
  EXPECT_EQ("終端なし", g_dialog.rows[static_cast<std::size_t>(g_dialog.selected)]);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 0, 0, 0, 0}), g_dialog.checks);
  char text[260];
  EXPECT_EQ(0, plugin->GetString(PLUGIN_STR_OPTION, text, sizeof text));
  EXPECT_STREQ("1 0 0 0 0 0 1", text);
  EXPECT_EQ(0, plugin->GetString(PLUGIN_STR_WORK, text, sizeof text));
  EXPECT_EQ(sorted[0], text);

  // Cancelled: both texts stay.
  g_dialog = DialogRun();
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &DriveDialog));
  EXPECT_EQ(-1, plugin->Configure());
  EXPECT_TRUE(g_dialog.seen);
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 0, 1}), g_dialog.checks);
  EXPECT_EQ(0, plugin->GetString(PLUGIN_STR_OPTION, text, sizeof text));
  EXPECT_STREQ("1 0 0 0 0 0 1", text);
  plugin->Release();
}

// A station's name and its page's path are read whole, however many bytes they take: a name cut
// at 259 bytes would be no station of the list, a path cut there another page.
TEST_F(Skylogue, LongStationNamesAndPathsAreReadWhole) {
  std::string name;
  for (int i = 0; i < 140; ++i) name += "観";  // 280 bytes
  const std::string path = "/normal.html?" + std::string(300, 'p');
  ASSERT_TRUE(harness::WriteFileBytes(StationFile(),
                                      "[BASE]\r\nHOST=127.0.0.1\r\nURLCOUNT=2\r\n[LIST]\r\n"
                                      "NAME0=東京\r\nURL0=/normal.html\r\nNAME1=" +
                                          name + "\r\nURL1=" + path + "\r\n"));
  host_.instance = Attach(name.c_str());
  ASSERT_TRUE(host_.instance && host_.instance->HasObject());
  // The stand-in server answers the unknown page with an error page: a box may come.
  if (HWND box = TickAndWait()) CloseBox(box);
  ASSERT_FALSE(Requests().empty());
  EXPECT_EQ("GET " + path, Requests().back());

  // The dialog shows the whole name and stores it whole as the button's Work.
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_, TVPLUGIN_CREATE_EXPORT)));
  PluginInitBlock block = {};
  block.hWnd = host_.Handle();
  block.Index = PLUGIN_INDEX_CONFIGURE;
  block.Option = kTwoItems;
  block.Work = "東京";
  ITvPlugin* plugin = create(&block);
  ASSERT_NE(nullptr, plugin);
  g_dialog = DialogRun();
  g_dialog.accept = true;  // chooses row 0: the long name sorts first by its bytes
  ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &DriveDialog));
  EXPECT_EQ(0, plugin->Configure());
  ASSERT_TRUE(g_dialog.seen);
  EXPECT_EQ((std::vector<std::string>{name, "東京"}), g_dialog.rows);
  std::vector<char> work(1024, '\0');
  EXPECT_EQ(0, plugin->GetString(PLUGIN_STR_WORK, work.data(), static_cast<int>(work.size())));
  EXPECT_EQ(name, work.data());
  plugin->Release();
}

// ---- On the launcher's own panel
// ----------------------------------------------------------------- The launcher started inside a
// copy of this program, in a program folder of its own: its panel ticks the button, takes the
// plug-in's repaint request and paints the values; the tip is the panel button's.

TEST(SkylogueOnAPanel, TheLaunchersTickFetchesAndThePanelPaintsTheValues) {
  harness::ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  ASSERT_TRUE(folder.CopyDeliverable("Plugin\\Skylogue.tvx"));
  std::unique_ptr<cmdlib::CCmdDir> root(
      new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "Linkage"));
  root->PushCNode(new cmdlib::CCmdPlugin("天気", "Skylogue", kTwoItems, "東京", "0", "5"));
  CArchive archive;
  ASSERT_TRUE(folder.Write("Pelldeck.dat", archive.FormatTree(root.get())));
  ASSERT_TRUE(
      folder.Write("Tavrin.INI", paneltest::SettingsFile(300, 150, paneltest::PlainOptions())));
  inlauncher::RunChildIn(folder, "WeatherButton");
}

class InLauncher : public inlauncher::LauncherInProcess {};

TEST_F(InLauncher, DISABLED_WeatherButton) {
  // At start the folder has no station list: the button knows no station and fetches nothing.
  HMODULE module = GetModuleHandleA(kModuleName);
  ASSERT_NE(nullptr, module);
  ASSERT_TRUE(RedirectImports(module));
  auto button = [] { return dynamic_cast<CPluginButton*>(Root()->GetButton(0)); };
  ASSERT_NE(nullptr, button());
  auto capture = [&](Canvas& canvas) {
    const RECT square = button()->GetRect();
    POINT corner = {square.left, square.top};
    ClientToScreen(Root()->GetHwnd(), &corner);
    return canvas.CaptureScreen(corner.x, corner.y);
  };
  Canvas empty(38, 38);
  ASSERT_TRUE(capture(empty));
  EXPECT_EQ(0, TextPixels(empty, 0));
  EXPECT_EQ(RGB(0, 0, 0), empty.Pixel(20, 20));

  // The station list arrives and a settings update makes the button anew; the launcher's own
  // one-second tick at 14:05 fetches row 13, and the panel paints it when the worker asks.
  ASSERT_TRUE(harness::WriteFileBytes(inlauncher::FolderFile("Skylogue.INI"), kStations));
  const std::size_t requests = Requests().size();
  g_App->SetRoot(nullptr);
  EXPECT_TRUE(harness::WaitUntil([&] { return Requests().size() > requests; }, 10000));
  EXPECT_EQ("GET /normal.html", Requests().back());
  Canvas values(38, 38);
  EXPECT_TRUE(harness::WaitUntil(
      [&] { return capture(values) && TextPixels(values, 0) > 5 && TextPixels(values, 1) > 5; },
      10000));
  EXPECT_TRUE(harness::SaveScreenshot("skylogue_panel.png", Root()->GetHwnd()));
  EXPECT_EQ("東京 13時", button()->GetTipText());
  EXPECT_EQ(nullptr, FindBox());
}

}  // namespace
