// Tests of CPluginInstance with the recording test plug-in: what reaches the plug-in, the defaults
// without an object, the GetString fit rule with its retry, texts left unterminated, the guard
// around each call, and the plug-in's own messages to its window; the plug-in runner that the
// scheduled and combo buttons use to run a plug-in button.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "ExecPlugin.h"
#include "PluginInstance.h"
#include "PluginRead.h"
#include "PluginTestSupport.h"

using plugintest::HostWindow;
using plugintest::PluginFolder;
using testplugin::LogEntry;

namespace {

class PluginInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Install({"TestPlugin.tvx", "TestCommand.tvx", "TestNoCreate.tvx"}));
    pluginlib::CPluginRead(folder.Path()).ReadDir(&list, "*.tvx");
    host.SetRegistry(&list);
  }

  // A wrapper of TestPlugin with an object made from a block like a plug-in button's.
  std::unique_ptr<CPluginInstance> Create(const char* option = "", const char* work = "",
                                          int index = 3) {
    std::unique_ptr<CPluginInstance> instance(list.CreatePlugin("TestPlugin"));
    if (!instance) return instance;
    PluginInitBlock block = {};
    block.hWnd = host.Handle();
    block.Index = index;
    block.Rect = {4, 6, 36, 38};
    block.UNo = 17;
    block.Option = option;
    block.Work = work;
    block.ButtonColor = RGB(0xC0, 0xC0, 0xC0);
    instance->CreateInstance(&block);
    return instance;
  }

  std::vector<LogEntry> Calls(const std::string& call) {
    return testplugin::Calls(folder.Log(), call, "TestPlugin");
  }

  PluginFolder folder;
  pluginlib::CPluginList list;
  HostWindow host;
};

void ExpectDefaults(CPluginInstance& instance) {
  EXPECT_FALSE(instance.HasObject());
  for (int code : {PLUGIN_CAP_COMMAND, PLUGIN_CAP_OWNERDRAW, PLUGIN_CAP_CAPTION, PLUGIN_CAP_TIPTEXT,
                   PLUGIN_CAP_TICK, PLUGIN_CAP_BASEFACE}) {
    EXPECT_EQ(instance.Query(code), -1) << code;
  }
  EXPECT_EQ(instance.Execute(), -1);
  EXPECT_EQ(instance.Configure(), -1);
  EXPECT_EQ(instance.GetIcon(0), nullptr);
  EXPECT_STREQ(instance.GetTipText(), "");
  EXPECT_STREQ(instance.GetOptionString(), "");
  EXPECT_STREQ(instance.GetWorkString(), "");
  instance.Draw(nullptr);
  instance.OnTick();
}

TEST_F(PluginInstanceTest, BlockReachesInitAsFilled) {
  std::unique_ptr<CPluginInstance> instance = Create("a=1", "w\\x");
  ASSERT_TRUE(instance);
  ASSERT_TRUE(instance->HasObject());
  EXPECT_EQ(instance->GetCreateStatus(), CPluginInstance::kCreated);
  EXPECT_EQ(instance->GetName(), "TestPlugin");
  EXPECT_EQ(instance->GetModule(), list.GetModule("TestPlugin"));

  const std::vector<LogEntry> log = folder.Log();
  const std::vector<LogEntry> create = testplugin::Calls(log, "TvPlugin_CreateInstance");
  const std::vector<LogEntry> init = testplugin::Calls(log, "Init");
  ASSERT_EQ(create.size(), 1u);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(create[0].result, "#1");
  EXPECT_EQ(init[0].serial, 1);
  EXPECT_EQ(init[0].IntArg("module"),
            static_cast<long long>(reinterpret_cast<std::uintptr_t>(instance->GetModule())));
  EXPECT_EQ(init[0].Arg("block"), create[0].Arg("block"));
  EXPECT_EQ(init[0].IntArg("hWnd"),
            static_cast<long long>(reinterpret_cast<std::uintptr_t>(host.Handle())));
  EXPECT_EQ(init[0].Arg("Index"), "3");
  EXPECT_EQ(init[0].Arg("Rect"), "4,6,36,38");
  EXPECT_EQ(init[0].Arg("UNo"), "17");
  EXPECT_EQ(init[0].Arg("Option"), "a=1");
  EXPECT_EQ(init[0].Arg("Work"), "w\\x");
  EXPECT_EQ(init[0].Arg("OptionNull"), "0");
  EXPECT_EQ(init[0].Arg("Direction"), "0");
  EXPECT_EQ(init[0].IntArg("ButtonColor"), 0xC0C0C0);
  EXPECT_EQ(init[0].IntArg("PanelColor"), 0);
  EXPECT_EQ(init[0].IntArg("ColorKey"), 0);
}

TEST_F(PluginInstanceTest, ForwardsEveryCallAndReleasesAtTheEnd) {
  std::unique_ptr<CPluginInstance> instance = Create("ExecuteAnswer=5;Tip=tip %n");
  ASSERT_TRUE(instance && instance->HasObject());
  EXPECT_EQ(instance->Query(PLUGIN_CAP_OWNERDRAW), 0);
  EXPECT_EQ(instance->Query(PLUGIN_CAP_TIPTEXT), 1);
  EXPECT_EQ(instance->Query(PLUGIN_CAP_TICK), 1);
  EXPECT_EQ(instance->Query(PLUGIN_CAP_BASEFACE), 0);
  EXPECT_EQ(instance->Execute(), 5);
  EXPECT_EQ(instance->Configure(), 0);
  EXPECT_STREQ(instance->GetTipText(), "tip 1");
  EXPECT_STREQ(instance->GetTipText(), "tip 2");
  instance->OnTick();
  instance->OnTick();

  // State 0 gives icon 101 (red); state 5 names 106, which the library does not hold.
  HICON icon = instance->GetIcon(0);
  ASSERT_NE(icon, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap = {};
  GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, 32);
  EXPECT_EQ(bitmap.bmHeight, 32);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  EXPECT_EQ(instance->GetIcon(5), nullptr);

  // Draw paints the block's Rect on the device context it is given.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 40, 40);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, canvas);
  PatBlt(memory, 0, 0, 40, 40, WHITENESS);
  instance->Draw(memory);
  EXPECT_EQ(GetPixel(memory, 10, 10), RGB(0, 0xC0, 0));
  EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0xFF, 0xFF, 0xFF));
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);

  instance.reset();
  std::vector<std::string> calls;
  for (const LogEntry& entry : folder.Log()) {
    if (entry.serial == 1) calls.push_back(entry.call);
  }
  const std::vector<std::string> want = {"Init",        "Query",   "Query",     "Query",
                                         "Query",       "Execute", "Configure", "GetTipText",
                                         "GetTipText",  "OnTick",  "OnTick",    "GetIconName",
                                         "GetIconName", "Draw",    "Release",   "Destroyed"};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(testplugin::Calls(folder.Log(), "OnTick").back().Arg("count"), "2");
}

TEST_F(PluginInstanceTest, DefaultsWithoutAnObject) {
  // A library without the create export.
  std::unique_ptr<CPluginInstance> noExport(list.CreatePlugin("TestNoCreate"));
  ASSERT_TRUE(noExport);
  PluginInitBlock block = {};
  noExport->CreateInstance(&block);
  EXPECT_EQ(noExport->GetCreateStatus(), CPluginInstance::kNoCreateExport);
  ExpectDefaults(*noExport);

  // No library at all.
  CPluginInstance noModule("Nothing", nullptr);
  noModule.CreateInstance(&block);
  EXPECT_EQ(noModule.GetCreateStatus(), CPluginInstance::kNoModule);
  ExpectDefaults(noModule);

  // A library whose TvPlugin_CreateInstance answers null: Init is never called.
  std::unique_ptr<CPluginInstance> nullObject = Create("CreateNull=1");
  ASSERT_TRUE(nullObject);
  EXPECT_EQ(nullObject->GetCreateStatus(), CPluginInstance::kNullObject);
  ExpectDefaults(*nullObject);
  EXPECT_EQ(Calls("TvPlugin_CreateInstance").back().result, "null");
  EXPECT_TRUE(Calls("Init").empty());
}

TEST_F(PluginInstanceTest, ObjectIsMadeOnce) {
  std::unique_ptr<CPluginInstance> instance = Create();
  ASSERT_TRUE(instance && instance->HasObject());
  PluginInitBlock block = {};
  instance->CreateInstance(&block);
  EXPECT_EQ(Calls("TvPlugin_CreateInstance").size(), 1u);
}

// The host's buffer holds 259 characters and a terminator. A longer text is asked again with a
// buffer of the answered length instead of being stored as "".
TEST_F(PluginInstanceTest, GetStringFitRuleAndRetry) {
  const struct {
    const char* config;
    std::size_t wantLength;
    std::vector<std::string> wantCalls;  // "size -> answer" of each GetString call
  } cases[] = {
      {"OptionFill=259", 259, {"260 -> 0"}},
      {"OptionFill=260", 260, {"260 -> 260", "261 -> 0"}},
      {"OptionFill=5000", 5000, {"260 -> 5000", "5001 -> 0"}},
      {"OptionFill=65535", 65535, {"260 -> 65535", "65536 -> 0"}},
      // Beyond what the host takes: refused without a second call.
      {"OptionFill=65536", 0, {"260 -> 65536"}},
      // -1 (an id it does not serve) and a length that would have fitted give "".
      {"OptionAnswer=-1", 0, {"260 -> -1"}},
      {"OptionAnswer=100", 0, {"260 -> 100"}},
      // A text that keeps growing: three calls, then "".
      {"OptionFill=300;StringGrow=10", 0, {"260 -> 310", "311 -> 320", "321 -> 330"}},
      // A plug-in that fills the whole buffer without a terminator: cut to 259.
      {"StringMode=unterminated", 259, {"260 -> 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    std::unique_ptr<CPluginInstance> instance = Create(c.config);
    ASSERT_TRUE(instance && instance->HasObject());
    const std::size_t before = Calls("GetString").size();
    const std::string option = instance->GetOptionString();
    EXPECT_EQ(option.size(), c.wantLength);
    if (c.wantLength > 0 && std::string(c.config).rfind("OptionFill", 0) == 0) {
      EXPECT_EQ(option.substr(0, 27), "abcdefghijklmnopqrstuvwxyza");
    }
    std::vector<std::string> calls;
    const std::vector<LogEntry> all = Calls("GetString");
    for (std::size_t i = before; i < all.size(); ++i) {
      EXPECT_EQ(all[i].Arg("id"), "2000");
      calls.push_back(all[i].Arg("size") + " -> " + all[i].result);
    }
    EXPECT_EQ(calls, c.wantCalls);
  }
}

TEST_F(PluginInstanceTest, OptionAndWorkAfterConfigure) {
  std::unique_ptr<CPluginInstance> instance = Create("ConfiguredOption=new option", "old work");
  ASSERT_TRUE(instance && instance->HasObject());
  EXPECT_STREQ(instance->GetWorkString(), "old work");
  EXPECT_EQ(instance->Configure(), 0);
  EXPECT_STREQ(instance->GetOptionString(), "new option");
  EXPECT_STREQ(instance->GetWorkString(), "old work");

  // A plug-in answering -1 for Work: the host keeps "".
  std::unique_ptr<CPluginInstance> noWork = Create("WorkAnswer=-1", "work");
  ASSERT_TRUE(noWork && noWork->HasObject());
  EXPECT_STREQ(noWork->GetWorkString(), "");
  EXPECT_EQ(Calls("GetString").back().Arg("id"), "2001");

  // Each call replaces the previous copy.
  folder.SetIni("TestPlugin:3", "OptionText", "first");
  std::unique_ptr<CPluginInstance> changing = Create();
  ASSERT_TRUE(changing && changing->HasObject());
  EXPECT_STREQ(changing->GetOptionString(), "first");
  folder.SetIni("TestPlugin:3", "OptionText", "second");
  EXPECT_STREQ(changing->GetOptionString(), "second");
}

TEST_F(PluginInstanceTest, TipBufferKeepsItsTextAndIsAlwaysTerminated) {
  std::unique_ptr<CPluginInstance> instance = Create();
  ASSERT_TRUE(instance && instance->HasObject());
  folder.SetIni("TestPlugin", "Tip", "first tip");
  EXPECT_STREQ(instance->GetTipText(), "first tip");
  // A plug-in that writes nothing shows its previous text.
  folder.SetIni("TestPlugin", "TipMode", "none");
  EXPECT_STREQ(instance->GetTipText(), "first tip");
  // One that fills the buffer without a terminator is cut to 259 characters.
  folder.SetIni("TestPlugin", "TipMode", "unterminated");
  EXPECT_EQ(std::string(instance->GetTipText()), std::string(259, 'T'));
  EXPECT_EQ(Calls("GetTipText").back().Arg("size"), "260");
}

// A plug-in that throws out of a call: the host answers the call's default and goes on. Only
// x86_64 can unwind from the library into the launcher (i686 uses DWARF unwinding, which ends at
// the library's boundary), so only there may a plug-in rely on it; the skeleton's own exports
// keep their exceptions inside on both architectures.
#if defined(__x86_64__)
TEST_F(PluginInstanceTest, ExceptionsFromAPlugInCallDoNotReachTheHost) {
  const std::string calls[] = {"Execute",   "Query",  "GetIconName", "Draw",   "Configure",
                               "GetString", "OnTick", "GetTipText",  "Release"};
  std::string option;
  for (const std::string& call : calls) option += "Do" + call + "=throw;";
  std::unique_ptr<CPluginInstance> instance = Create(option.c_str());
  ASSERT_TRUE(instance && instance->HasObject());
  EXPECT_EQ(instance->Execute(), -1);
  EXPECT_EQ(instance->Query(PLUGIN_CAP_OWNERDRAW), 0);
  EXPECT_EQ(instance->GetIcon(0), nullptr);
  instance->Draw(nullptr);
  EXPECT_EQ(instance->Configure(), -1);
  EXPECT_STREQ(instance->GetOptionString(), "");
  instance->OnTick();
  EXPECT_STREQ(instance->GetTipText(), "");
  instance.reset();
  for (const std::string& call : calls) {
    const std::vector<LogEntry> logged = Calls(call);
    ASSERT_EQ(logged.size(), 1u) << call;
    EXPECT_EQ(logged[0].result, "throw") << call;
  }
}
#endif

// The skeleton keeps an exception from Init inside the library: no object, and the half-made
// one is deleted.
TEST_F(PluginInstanceTest, InitThatThrowsGivesNoObject) {
  std::unique_ptr<CPluginInstance> instance = Create("DoInit=throw");
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetCreateStatus(), CPluginInstance::kNullObject);
  ExpectDefaults(*instance);
  ASSERT_EQ(Calls("Init").size(), 1u);
  EXPECT_EQ(Calls("Init")[0].result, "throw");
  EXPECT_EQ(Calls("Destroyed").size(), 1u);
  EXPECT_TRUE(Calls("Release").empty());
}

// The plug-in's messages to its window, as a panel's would see them.
TEST_F(PluginInstanceTest, PluginMessagesReachTheWindow) {
  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(new cmdlib::CCmdElem("メモ帳", "notepad.exe", "", "", "", "0", ""));
  root.PushCNode(new cmdlib::CCmdDir("Sub", "0", "0", "", "", "", ""));
  host.SetRoot(&root);
  std::unique_ptr<CPluginInstance> instance =
      Create("DoExecute=redraw,redraw:-1,chgicon:1,root,module:TestCommand,module:Nope");
  ASSERT_TRUE(instance && instance->HasObject());
  EXPECT_EQ(instance->Execute(), 0);
  harness::PumpMessages(50);

  std::vector<std::string> received;
  for (const HostWindow::Received& message : host.Messages()) {
    received.push_back(std::to_string(message.message) + " " +
                       std::to_string(static_cast<long long>(message.wParam)) + " " +
                       std::to_string(static_cast<long long>(message.lParam)));
  }
  EXPECT_NE(std::find(received.begin(), received.end(), std::to_string(WM_PANELCHGICON) + " 3 1"),
            received.end());
  EXPECT_NE(std::find(received.begin(), received.end(), std::to_string(WM_PANELREDRAW) + " 3 0"),
            received.end());
  EXPECT_NE(std::find(received.begin(), received.end(), std::to_string(WM_PANELREDRAW) + " -1 0"),
            received.end());

  const std::vector<LogEntry> actions = Calls("Action");
  ASSERT_EQ(actions.size(), 6u);
  EXPECT_EQ(actions[3].Arg("action"), "root");
  EXPECT_EQ(actions[3].Arg("name"), "Dir1");
  EXPECT_EQ(actions[3].Arg("size"), "2");
  EXPECT_EQ(actions[3].Arg("children"), "メモ帳\tSub");
  EXPECT_EQ(
      actions[4].IntArg("answer"),
      static_cast<long long>(reinterpret_cast<std::uintptr_t>(list.GetModule("TestCommand"))));
  EXPECT_NE(actions[4].IntArg("answer"), 0);
  EXPECT_EQ(actions[5].IntArg("answer", -1), 0);
}

// A worker thread of the plug-in hands its result over by posting WM_PANELREDRAW; releasing the
// object waits for that thread.
TEST_F(PluginInstanceTest, ThreadPostsRedraw) {
  std::unique_ptr<CPluginInstance> instance = Create("DoOnTick=threadredraw:30", "", 2);
  ASSERT_TRUE(instance && instance->HasObject());
  instance->OnTick();
  EXPECT_TRUE(harness::WaitUntil(
      [&] {
        for (const HostWindow::Received& message : host.Messages()) {
          if (message.message == WM_PANELREDRAW && message.wParam == 2) return true;
        }
        return false;
      },
      5000));
  instance.reset();
  EXPECT_EQ(Calls("ThreadPosted").size(), 1u);
}

bool g_boxClosedFromItsLoop = false;

// Runs inside the box's modal loop: closes the box.
VOID CALLBACK CloseTestPluginBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  for (HWND window : harness::FindWindows("#32770", GetCurrentProcessId())) {
    if (harness::WindowText(window) == "TestPlugin") box = window;
  }
  if (box == nullptr) return;
  g_boxClosedFromItsLoop = true;
  KillTimer(nullptr, id);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// A plug-in call that opens a modal loop: the call returns when the box is closed, with the
// plug-in's answer, and the box's answer reached the plug-in. (A rebuild asked for inside such a
// loop waits for the call: the panels' tests show it.)
TEST_F(PluginInstanceTest, ModalLoopInsideACallReturnsWithThePlugInsAnswer) {
  std::unique_ptr<CPluginInstance> instance = Create("DoExecute=box:modal test");
  ASSERT_TRUE(instance && instance->HasObject());
  g_boxClosedFromItsLoop = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseTestPluginBox);
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(instance->Execute(), 0);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_boxClosedFromItsLoop);
  EXPECT_EQ(Calls("Action").back().Arg("answer"), std::to_string(IDOK));
}

// The plug-in runner asks the calling plug-in's window for the library, makes a temporary
// instance with Index 0 and the node's own texts, executes it and releases it. It answers -1 and
// makes nothing when no library comes back (a plug-in that is not installed, a window that is no
// panel); a library without the creation export answers 0 and nothing is called.
TEST_F(PluginInstanceTest, RunnerExecutesATemporaryInstanceOrAnswersMinusOneWithNothingMade) {
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  const struct {
    const char* plugin;
    bool panel;  // the window answers WM_GETPLUGINMODULE as a panel does
    int result;
    bool made;  // an object was made, executed and released
  } cases[] = {
      {"TestPlugin", true, 0, true},
      {"NotInstalled", true, -1, false},
      {"TestNoCreate", true, 0, false},
      {"TestPlugin", false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plugin) + (c.panel ? " on a panel" : " on another window"));
    const std::size_t logged = folder.Log().size();
    const std::size_t asked = host.Messages().size();
    cmdlib::CCmdPlugin node("走", c.plugin, "ExecuteAnswer=7", "作業", "0", "23");
    toollib::CExecPlugin runner;
    EXPECT_EQ(c.result, runner.Exec(&node, c.panel ? host.Handle() : plain));

    if (c.panel) {
      ASSERT_EQ(asked + 1, host.Messages().size());
      EXPECT_EQ(static_cast<UINT>(WM_GETPLUGINMODULE), host.Messages().back().message);
    }
    const std::vector<LogEntry> log = folder.Log();
    std::vector<std::string> calls;
    // A library's "Load" line when it was loaded for this case; then only an object's calls.
    for (std::size_t i = logged; i < log.size(); ++i) {
      if (log[i].call != "Load") calls.push_back(log[i].call);
    }
    if (!c.made) {
      EXPECT_TRUE(calls.empty()) << calls.front();
      continue;
    }
    EXPECT_EQ((std::vector<std::string>{"TvPlugin_CreateInstance", "Init", "Execute", "Release",
                                        "Destroyed"}),
              calls);
    const std::vector<LogEntry> init = testplugin::Calls(log, "Init");
    ASSERT_FALSE(init.empty());
    EXPECT_EQ(init.back().IntArg("hWnd"),
              static_cast<long long>(reinterpret_cast<std::uintptr_t>(host.Handle())));
    EXPECT_EQ("0", init.back().Arg("Index"));
    EXPECT_EQ("0,0,0,0", init.back().Arg("Rect"));
    EXPECT_EQ("23", init.back().Arg("UNo"));
    EXPECT_EQ("ExecuteAnswer=7", init.back().Arg("Option"));
    EXPECT_EQ("作業", init.back().Arg("Work"));
    EXPECT_EQ(0, init.back().IntArg("ButtonColor", -1));
  }
  DestroyWindow(plain);
}

}  // namespace
