// The CD-tray plug-in Traydoor on its own: its version block as the registry reads it, the open
// and close command strings it sends in turn (its multimedia call redirected to a recorder that
// answers as a machine without a CD drive), the icon reload it asks of its panel after each
// click, its icons and tips, and the same turns with the real call, which fails under Wine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"

namespace {

constexpr const char* kOpen = "set cdaudio door open ";
constexpr const char* kClose = "set cdaudio door Closed";
constexpr const char* kOpensTip = "CDトレイを開ける";
constexpr const char* kClosesTip = "CDトレイを閉める";
// MCIERR_CANNOT_LOAD_DRIVER: what a machine without a CD driver answers.
constexpr MCIERROR kNoDriver = 266;

std::string LibraryPath() {
  return harness::BinDir() + "Plugin\\Traydoor.tvx";
}

struct SentCommand {
  std::string command;
  bool withReturnBuffer;
  bool withCallback;
};
std::vector<SentCommand> g_sent;

MCIERROR WINAPI RecordCommand(LPCSTR command, LPSTR returned, UINT, HWND callback) {
  g_sent.push_back({command ? command : "(null)", returned != nullptr, callback != nullptr});
  return kNoDriver;
}

// What the panel saw of each WM_PANELCHGICON and which icon the plug-in named while handling it.
struct IconRequest {
  WPARAM index;
  LPARAM state;
  const char* iconName;
};
std::vector<IconRequest> g_requests;
ITvPlugin* g_asked = nullptr;

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PANELCHGICON) {
    g_requests.push_back({wParam, lParam, g_asked ? g_asked->GetIconName(int(lParam)) : nullptr});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class StandInPanel {
 public:
  StandInPanel() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PanelProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TraydoorTestPanel";
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, "TraydoorTestPanel", "panel", WS_POPUP, 0, 0, 40, 40, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~StandInPanel() {
    if (m_window) DestroyWindow(m_window);
  }
  HWND Handle() const { return m_window; }

 private:
  HWND m_window = nullptr;
};

std::string Tip(ITvPlugin* plugin) {
  char buffer[260] = "untouched";
  EXPECT_EQ(1, plugin->GetTipText(buffer, sizeof buffer));
  return buffer;
}

int IconId(const char* name) {
  return IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : -1;
}

class TraydoorThroughTheHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, panel_.Handle());
    ASSERT_TRUE(list_.Add(LibraryPath()));
    module_ = list_.GetModule("Traydoor");
    ASSERT_NE(nullptr, module_);
    create_ = reinterpret_cast<TvPluginCreateInstanceProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_, TVPLUGIN_CREATE_EXPORT)));
    ASSERT_NE(nullptr, create_);
    g_sent.clear();
    g_requests.clear();
  }
  void TearDown() override { g_asked = nullptr; }

  ITvPlugin* Create(HWND host, int index) {
    PluginInitBlock block = {};
    block.hWnd = host;
    block.Index = index;
    block.Rect = RECT{0, 38, 38, 76};
    block.UNo = 5;
    return create_(&block);
  }

  StandInPanel panel_;
  pluginlib::CPluginList list_;
  HMODULE module_ = nullptr;
  TvPluginCreateInstanceProc create_ = nullptr;
};

TEST(TraydoorLibrary, IsRegisteredAsACommandPluginOnly) {
  pluginlib::CPluginList list;
  std::string name;
  unsigned char command = 0, caption = 0xFF;
  ASSERT_TRUE(list.ReadVersion(LibraryPath(), &name, &command, &caption));
  EXPECT_EQ("Traydoor", name);
  EXPECT_EQ(PLUGIN_KIND_COMMAND, command);
  EXPECT_EQ(0, caption);
  ASSERT_TRUE(list.Add(LibraryPath()));
  EXPECT_EQ("CDトレイ開閉", list.GetComments("Traydoor"));
  EXPECT_EQ("2. 0. 0", list.GetProductVersion("Traydoor"));
}

TEST_F(TraydoorThroughTheHost, ClicksSendOpenAndCloseInTurnAndTheIconAndTipShowTheNextAction) {
  void* real = testsupport::ReplaceImport(module_, "WINMM.dll", "mciSendStringA",
                                          reinterpret_cast<void*>(&RecordCommand));
  ASSERT_NE(nullptr, real);
  ITvPlugin* plugin = Create(panel_.Handle(), 3);
  ASSERT_NE(nullptr, plugin);
  g_asked = plugin;

  // Closed at creation: a click opens.
  for (int code = 0; code <= 700; code += 100) {
    EXPECT_EQ(code == PLUGIN_CAP_COMMAND || code == PLUGIN_CAP_TIPTEXT ? 1 : 0, plugin->Query(code))
        << code;
  }
  EXPECT_EQ(103, IconId(plugin->GetIconName(0)));
  EXPECT_EQ(kOpensTip, Tip(plugin));

  // Three clicks, every one refused by the drive: open, close, open, and after each the panel
  // is asked (before the click returns) to reload the icon, which already shows the next action.
  const struct {
    const char* command;
    LPARAM state;
    int icon;
    const char* tip;
  } turns[] = {
      {kOpen, 0, 104, kClosesTip}, {kClose, 1, 103, kOpensTip}, {kOpen, 0, 104, kClosesTip}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(0, plugin->Execute());
    ASSERT_EQ(i + 1, g_sent.size());
    EXPECT_EQ(turns[i].command, g_sent[i].command);
    EXPECT_FALSE(g_sent[i].withReturnBuffer);
    EXPECT_FALSE(g_sent[i].withCallback);
    ASSERT_EQ(i + 1, g_requests.size());
    EXPECT_EQ(3u, g_requests[i].index);
    EXPECT_EQ(turns[i].state, g_requests[i].state);
    EXPECT_EQ(turns[i].icon, IconId(g_requests[i].iconName));
    // Whatever state the panel passes, the icon follows the door.
    EXPECT_EQ(turns[i].icon, IconId(plugin->GetIconName(7)));
    EXPECT_EQ(turns[i].tip, Tip(plugin));
  }

  // Nothing to configure, no strings, no ticks, no face of its own.
  EXPECT_EQ(-1, plugin->Configure());
  EXPECT_EQ(1, plugin->Reserved());
  for (int id : {PLUGIN_STR_OPTION, PLUGIN_STR_WORK}) {
    char buffer[8] = "x";
    EXPECT_EQ(-1, plugin->GetString(id, buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);
  }
  plugin->Release();

  // A run through another plug-in: a new object without a window starts closed and opens.
  g_requests.clear();
  plugin = Create(nullptr, 0);
  ASSERT_NE(nullptr, plugin);
  EXPECT_EQ(0, plugin->Execute());
  EXPECT_EQ(kOpen, g_sent.back().command);
  EXPECT_TRUE(g_requests.empty());
  plugin->Release();
  testsupport::ReplaceImport(module_, "WINMM.dll", "mciSendStringA", real);
}

TEST_F(TraydoorThroughTheHost, TheTwoIconsDifferAndTheHostLoadsTheOneOfTheDoorState) {
  CPluginInstance* instance = list_.CreatePlugin("Traydoor");
  ASSERT_NE(nullptr, instance);
  PluginInitBlock block = {};
  block.hWnd = panel_.Handle();
  block.Index = 1;
  instance->CreateInstance(&block);
  ASSERT_TRUE(instance->HasObject());

  // Drawn side by side: both show the drive, the arrows differ.
  harness::Canvas canvas(64, 32);
  ASSERT_TRUE(canvas.Valid());
  canvas.Fill(RGB(255, 0, 255));
  HICON opens = instance->GetIcon(0);
  ASSERT_NE(nullptr, opens);
  ASSERT_TRUE(testsupport::ReplaceImport(module_, "WINMM.dll", "mciSendStringA",
                                         reinterpret_cast<void*>(&RecordCommand)));
  instance->Execute();
  HICON closes = instance->GetIcon(1);
  ASSERT_NE(nullptr, closes);
  DrawIconEx(canvas.Dc(), 0, 0, opens, 32, 32, 0, nullptr, DI_NORMAL);
  DrawIconEx(canvas.Dc(), 32, 0, closes, 32, 32, 0, nullptr, DI_NORMAL);
  GdiFlush();
  canvas.SavePng("traydoor_icons.png");
  int differences = 0, drawn = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (canvas.Pixel(x, y) != canvas.Pixel(x + 32, y)) ++differences;
      if (canvas.Pixel(x, y) != RGB(255, 0, 255)) ++drawn;
    }
  }
  EXPECT_GT(drawn, 200);
  EXPECT_GT(differences, 20);
  EXPECT_LT(differences, drawn);
  DestroyIcon(opens);
  DestroyIcon(closes);
  delete instance;
}

TEST_F(TraydoorThroughTheHost, TheTipIsCutAtACharacterBoundaryToTheBuffer) {
  ITvPlugin* plugin = Create(panel_.Handle(), 0);
  ASSERT_NE(nullptr, plugin);
  // "CDトレイを開ける": "CD", then two-byte characters.
  const struct {
    int size;
    const char* expected;  // null: nothing written
  } cases[] = {
      {0, nullptr},           {1, ""},         {3, "CD"},       {4, "CD"}, {5, "CDト"}, {6, "CDト"},
      {16, "CDトレイを開け"}, {17, kOpensTip}, {260, kOpensTip}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[300];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(1, plugin->GetTipText(buffer, c.size));
    if (!c.expected) {
      EXPECT_EQ('#', buffer[0]);
      continue;
    }
    EXPECT_STREQ(c.expected, buffer);
    // Nothing beyond the buffer's size.
    for (int i = c.size; i < static_cast<int>(sizeof buffer); ++i) ASSERT_EQ('#', buffer[i]) << i;
  }
  plugin->Release();
}

TEST_F(TraydoorThroughTheHost, WithTheRealCallTheStateTurnsWhateverTheDriveAnswers) {
  // No CD driver under Wine: the real call fails at once, and the icon and tip turn all the same.
  ITvPlugin* plugin = Create(panel_.Handle(), 2);
  ASSERT_NE(nullptr, plugin);
  g_asked = plugin;
  EXPECT_EQ(0, plugin->Execute());
  EXPECT_EQ(kClosesTip, Tip(plugin));
  EXPECT_EQ(0, plugin->Execute());
  EXPECT_EQ(kOpensTip, Tip(plugin));
  ASSERT_EQ(2u, g_requests.size());
  EXPECT_EQ(104, IconId(g_requests[0].iconName));
  EXPECT_EQ(103, IconId(g_requests[1].iconName));
  plugin->Release();
}

}  // namespace
