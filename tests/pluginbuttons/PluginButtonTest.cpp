// Plug-in buttons and the caption instance on real windows and memory pictures, with the
// recording test plug-in: the block each instance gets, the capabilities asked once and in order,
// owner drawing with and without the host's face, icons and their replacement, ticks, clicks and
// tips routed by capability, and buttons whose library is missing or has no object.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AttachCaptionPlugin.h"
#include "ButtonFrame.h"
#include "ButtonInitBlock.h"
#include "ClockFace.h"
#include "CmdConst.h"
#include "CmdPlugin.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginButton.h"
#include "PluginInstance.h"
#include "PluginRead.h"
#include "PluginTestSupport.h"

using clockface::Canvas;
using plugintest::HostWindow;
using plugintest::PluginFolder;
using testplugin::LogEntry;

namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);
constexpr COLORREF kButtonColour = RGB(0xC0, 0xD0, 0xE0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class PluginButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Install({"TestPlugin.tvx", "TestNoCreate.tvx"}));
    pluginlib::CPluginRead(folder_.Path()).ReadDir(&list_, "*.tvx");
    host_.SetRegistry(&list_);
  }

  // A plug-in node of the plug-in `value` with its Option, Work and UNo.
  cmdlib::CCmdPlugin* Node(const char* option, const char* value = "TestPlugin",
                           const char* work = "作業フォルダ", const char* uno = "7") {
    nodes_.emplace_back(new cmdlib::CCmdPlugin("時計ボタン", value, option, work, "0", uno));
    return nodes_.back().get();
  }

  // The block a root column panel gives its button 2 (caption 10, squares of 38).
  ButtonInitBlock Block(int size = 38) const {
    ButtonInitBlock block;
    block.owner = host_.Handle();
    block.index = 2;
    block.x = 0;
    block.y = 86;
    block.size = size;
    block.color = kButtonColour;
    block.edgeColors[0] = RGB(0xDF, 0xDF, 0xDF);
    block.edgeColors[1] = RGB(0xEE, 0xEE, 0xEE);
    block.edgeColors[2] = RGB(0x60, 0x60, 0x60);
    block.edgeColors[3] = RGB(0x30, 0x30, 0x30);
    block.edgeType = BTNEDGE_NORMAL;
    block.shrink = true;
    block.enlarge = true;
    return block;
  }

  std::unique_ptr<CPluginButton> Button(const char* option, const char* value = "TestPlugin",
                                        int size = 38) {
    return std::unique_ptr<CPluginButton>(
        new CPluginButton(Node(option, value), Block(size), &list_));
  }

  std::vector<LogEntry> Calls(const std::string& call) {
    return testplugin::Calls(folder_.Log(), call, "TestPlugin");
  }

  // The button drawn raised on a picture of the panel's column.
  static void DrawOn(Canvas& canvas, CPluginButton& button, bool sunken = false) {
    canvas.Fill(kBackground);
    if (sunken) {
      button.DrawSunken(canvas.Dc());
    } else {
      button.DrawRaised(canvas.Dc());
    }
    GdiFlush();
  }

  PluginFolder folder_;
  pluginlib::CPluginList list_;
  HostWindow host_;
  std::vector<std::unique_ptr<cmdlib::CCmdPlugin>> nodes_;
};

TEST_F(PluginButtonTest, TheInstanceGetsTheButtonsBlockAndIsAskedFourCapabilitiesOnceInOrder) {
  auto button = Button("Query200=1;Query400=0;Query500=1;Query600=0");
  ASSERT_NE(nullptr, button->GetInstance());
  EXPECT_EQ(BTNKIND_PLUGIN, button->GetKind());
  EXPECT_EQ(7, button->GetUNo());

  const std::vector<LogEntry> init = Calls("Init");
  ASSERT_EQ(1u, init.size());
  const LogEntry& block = init[0];
  EXPECT_EQ(reinterpret_cast<INT_PTR>(host_.Handle()), block.IntArg("hWnd"));
  EXPECT_EQ("2", block.Arg("Index"));
  EXPECT_EQ("0,86,38,124", block.Arg("Rect"));  // (x, y, x + size, y + size)
  EXPECT_EQ("7", block.Arg("UNo"));
  EXPECT_EQ("Query200=1;Query400=0;Query500=1;Query600=0", block.Arg("Option"));
  EXPECT_EQ("0", block.Arg("OptionNull"));
  EXPECT_EQ("作業フォルダ", block.Arg("Work"));
  EXPECT_EQ("0", block.Arg("WorkNull"));
  EXPECT_EQ(static_cast<long long>(kButtonColour), block.IntArg("ButtonColor"));
  // The caption's fields stay 0 for a button.
  EXPECT_EQ(0, block.IntArg("Direction", -1));
  EXPECT_EQ(0, block.IntArg("PanelColor", -1));
  EXPECT_EQ(0, block.IntArg("ColorKey", -1));

  const std::vector<LogEntry> queries = Calls("Query");
  std::vector<std::string> codes;
  for (const LogEntry& query : queries) codes.push_back(query.Arg("code"));
  EXPECT_EQ((std::vector<std::string>{"200", "400", "500", "600"}), codes);
  EXPECT_TRUE(button->IsOwnerDraw());
  EXPECT_FALSE(button->HasTipText());
  EXPECT_TRUE(button->WantsTick());
  EXPECT_FALSE(button->HasBaseFace());
  // An owner-drawn button takes no icon; nothing is asked again later.
  EXPECT_EQ(0, testplugin::CountCalls(folder_.Log(), "GetIconName"));
  button->OnTick();
  button->GetTipText();
  EXPECT_EQ(4, testplugin::CountCalls(folder_.Log(), "Query"));

  // Deleting the button releases the object.
  const int serial = block.serial;
  button.reset();
  const std::vector<LogEntry> released = Calls("Release");
  ASSERT_EQ(1u, released.size());
  EXPECT_EQ(serial, released[0].serial);
  EXPECT_EQ(1, testplugin::CountCalls(folder_.Log(), "Destroyed"));
}

TEST_F(PluginButtonTest, WithoutOwnerDrawingTheFaceShowsThePluginsIconAndItsReplacement) {
  auto button = Button("Query200=0;Icon3=null");
  ASSERT_NE(nullptr, button->GetIcon());
  const std::vector<LogEntry> asked = Calls("GetIconName");
  ASSERT_EQ(1u, asked.size());
  EXPECT_EQ("0", asked[0].Arg("state"));

  Canvas canvas(40, 130);
  DrawOn(canvas, *button);
  EXPECT_EQ(kRed, canvas.Pixel(19, 86 + 19));  // the icon 101 over the host's face
  EXPECT_NE(kBackground, canvas.Pixel(0, 86));
  EXPECT_EQ(0, testplugin::CountCalls(folder_.Log(), "Draw"));

  // State 1 gives icon 102; the replaced icon is destroyed with its replacement.
  HICON first = button->GetIcon();
  button->LoadPluginIcon(1);
  ASSERT_NE(nullptr, button->GetIcon());
  EXPECT_NE(first, button->GetIcon());
  ICONINFO info = {};
  EXPECT_FALSE(GetIconInfo(first, &info));
  DrawOn(canvas, *button);
  EXPECT_EQ(kBlue, canvas.Pixel(19, 86 + 19));

  // A state the library has no icon for: the button goes without one.
  button->LoadPluginIcon(3);
  EXPECT_EQ(nullptr, button->GetIcon());
  DrawOn(canvas, *button);
  EXPECT_EQ(kButtonColour, canvas.Pixel(19, 86 + 19));
  EXPECT_EQ(3, testplugin::CountCalls(folder_.Log(), "GetIconName"));
}

TEST_F(PluginButtonTest, APluginIconIsSmoothedLikeAnyIcon) {
  // Squares of 30 with shrink correction: a 26 x 26 smoothed picture; of 38 none.
  auto small = Button("Query200=0", "TestPlugin", 30);
  EXPECT_NE(nullptr, small->GetSmoothed());
  auto normal = Button("Query200=0", "TestPlugin", 38);
  EXPECT_EQ(nullptr, normal->GetSmoothed());
}

TEST_F(PluginButtonTest, OwnerDrawingPaintsOverTheHostsFaceOnlyWhenAsked) {
  const struct {
    const char* option;
    bool hostFace;    // the host's face under the plug-in's picture
    COLORREF centre;  // what the middle of the square shows
    int drawCalls;    // plug-in Draw calls per painting
  } cases[] = {
      {"Query200=1;Query600=1;DrawMode=none", true, kButtonColour, 1},
      {"Query200=1;Query600=0;DrawMode=none", false, kBackground, 1},
      {"Query200=1;Query600=0;DrawMode=fill;DrawColor=0000FF", false, kBlue, 1},
      {"Query200=1;Query600=1;DrawMode=fill;DrawColor=0000FF", true, kBlue, 1},
      {"Query200=0;Icon0=null", true, kButtonColour, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    auto button = Button(c.option);
    const int before = testplugin::CountCalls(folder_.Log(), "Draw");
    Canvas canvas(40, 130);
    DrawOn(canvas, *button);
    EXPECT_EQ(c.centre, canvas.Pixel(19, 86 + 19));
    // The raised frame's outer corner: the system's light edge when the host painted its face.
    if (c.hostFace) {
      EXPECT_NE(kBackground, canvas.Pixel(0, 86));
    } else if (c.centre == kBackground) {
      EXPECT_EQ(kBackground, canvas.Pixel(0, 86));
    }
    const std::vector<LogEntry> draws = Calls("Draw");
    ASSERT_EQ(before + c.drawCalls, static_cast<int>(draws.size()));
    if (c.drawCalls > 0) {
      EXPECT_EQ(reinterpret_cast<INT_PTR>(canvas.Dc()), draws.back().IntArg("hdc"));
      EXPECT_EQ("0,86,38,124", draws.back().Arg("Rect"));
    }
  }
}

TEST_F(PluginButtonTest, PressingRedrawsTheHostsFaceSunkenAndThePluginsPictureAgain) {
  auto button = Button("Query200=1;Query600=1;DrawMode=none");
  Canvas raised(40, 130), sunken(40, 130);
  DrawOn(raised, *button);
  DrawOn(sunken, *button, true);
  EXPECT_EQ(2, testplugin::CountCalls(folder_.Log(), "Draw"));
  // EDGE_RAISED is light at the top-left corner, EDGE_SUNKEN dark.
  EXPECT_NE(raised.Pixel(0, 86), sunken.Pixel(0, 86));
  button->DrawSelected(sunken.Dc());
  EXPECT_EQ(3, testplugin::CountCalls(folder_.Log(), "Draw"));
}

TEST_F(PluginButtonTest, TicksClicksAndTipsFollowTheCapabilities) {
  auto ticking = Button("Query500=1;Query400=1;ExecuteAnswer=5");
  auto quiet = Button("Query500=0;Query400=0", "TestPlugin");
  const int tickingSerial = Calls("Init")[0].serial;
  const int quietSerial = Calls("Init")[1].serial;

  ticking->OnTick();
  ticking->OnTick();
  quiet->OnTick();
  int tickingTicks = 0, quietTicks = 0;
  for (const LogEntry& tick : Calls("OnTick")) {
    if (tick.serial == tickingSerial) ++tickingTicks;
    if (tick.serial == quietSerial) ++quietTicks;
  }
  EXPECT_EQ(2, tickingTicks);
  EXPECT_EQ(0, quietTicks);

  // The click reaches the plug-in; its answer is not passed on.
  EXPECT_EQ(0, ticking->Execute());
  EXPECT_FALSE(quiet->Click());
  const std::vector<LogEntry> executes = Calls("Execute");
  ASSERT_EQ(2u, executes.size());
  EXPECT_EQ(tickingSerial, executes[0].serial);
  EXPECT_EQ("5", executes[0].result);

  // The plug-in's own tip text is asked at every hover; without the capability, the node's name.
  EXPECT_EQ("TestPlugin 2 1", ticking->GetTipText());
  EXPECT_EQ("TestPlugin 2 2", ticking->GetTipText());
  EXPECT_EQ("時計ボタン", quiet->GetTipText());
  EXPECT_EQ(2, testplugin::CountCalls(folder_.Log(), "GetTipText"));
}

TEST_F(PluginButtonTest, WithoutALibraryTheButtonIsAPlainFaceThatDoesNothing) {
  // Not registered; and registered but gone from the folder, so that loading fails.
  ASSERT_TRUE(folder_.Install({"TestCommand.tvx"}));
  pluginlib::CPluginRead(folder_.Path()).ReadDir(&list_, "TestCommand.tvx");
  ASSERT_TRUE(DeleteFileA(folder_.PluginPath("TestCommand.tvx").c_str()));
  for (const char* name : {"NoSuchPlugin", "TestCommand"}) {
    SCOPED_TRACE(name);
    auto button = Button("Query200=1", name);
    EXPECT_EQ(nullptr, button->GetInstance());
    EXPECT_EQ(BTNKIND_PLUGIN, button->GetKind());
    EXPECT_EQ(nullptr, button->GetIcon());
    EXPECT_EQ("時計ボタン", button->GetTipText());
    EXPECT_EQ(0, button->Execute());
    button->OnTick();
    button->LoadPluginIcon(1);
    EXPECT_EQ(nullptr, button->GetIcon());
    Canvas canvas(40, 130);
    DrawOn(canvas, *button);
    EXPECT_EQ(kButtonColour, canvas.Pixel(19, 86 + 19));
    EXPECT_NE(kBackground, canvas.Pixel(0, 86));
  }
  EXPECT_TRUE(folder_.Log().empty());
}

TEST_F(PluginButtonTest, ALibraryWithoutObjectsGivesAPlainFaceWithEveryCapabilityOn) {
  auto button = Button("", "TestNoCreate");
  ASSERT_NE(nullptr, button->GetInstance());
  EXPECT_FALSE(button->GetInstance()->HasObject());
  EXPECT_TRUE(button->IsOwnerDraw());
  EXPECT_TRUE(button->HasTipText());
  EXPECT_TRUE(button->WantsTick());
  EXPECT_TRUE(button->HasBaseFace());
  EXPECT_EQ(nullptr, button->GetIcon());
  EXPECT_EQ("", button->GetTipText());
  EXPECT_EQ(0, button->Execute());
  button->OnTick();
  Canvas canvas(40, 130);
  DrawOn(canvas, *button);
  EXPECT_EQ(kButtonColour, canvas.Pixel(19, 86 + 19));
}

#if defined(__x86_64__)
// Only where an exception can unwind through the host at all (see ITvPlugin.h).
TEST_F(PluginButtonTest, APluginThatThrowsLeavesAWorkingButton) {
  auto button = Button("DoQuery=throw;DoExecute=throw;DoOnTick=throw;DoGetTipText=throw");
  // No answer counts as no capability: a plain face with the plug-in's icon.
  EXPECT_FALSE(button->IsOwnerDraw());
  EXPECT_FALSE(button->WantsTick());
  EXPECT_NE(nullptr, button->GetIcon());
  EXPECT_EQ(0, button->Execute());
  EXPECT_EQ("時計ボタン", button->GetTipText());
  Canvas canvas(40, 130);
  DrawOn(canvas, *button);
  EXPECT_EQ(kRed, canvas.Pixel(19, 86 + 19));
}
#endif

class CaptionInstanceTest : public PluginButtonTest {};

TEST_F(CaptionInstanceTest, TheCaptionBlockCarriesTheStripDirectionAndColours) {
  const struct {
    int direction, edge1, edge2, captionSize, cell;
    const char* rect;
  } cases[] = {
      {DIRECTION_AUTO, 0, 1, 10, 38, "2,2,36,10"},  // the default frame settings
      {DIRECTION_DOWN, 0, 0, 10, 38, "0,0,38,10"},
      {DIRECTION_UP, 3, 0, 14, 44, "2,2,42,14"},     // "no frame" still insets
      {DIRECTION_RIGHT, 0, 0, 10, 38, "0,0,10,38"},  // a row: the strip at the left
      {DIRECTION_LEFT, 1, 1, 12, 42, "2,2,12,40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rect);
    CParm settings;
    settings.SetParmString(IDS_SCAPTIONPLUGIN, "TestPlugin");
    settings.SetParmInt(IDS_SPANELEDGE1, c.edge1);
    settings.SetParmInt(IDS_SPANELEDGE2, c.edge2);
    settings.SetParmInt(IDS_SCOLORCHG1, 0x112233);
    settings.SetParmInt(IDS_SPANELCOLOR, 0x445566);
    settings.SetParmInt(IDS_SCOLORKEY, 0x778899);
    const int before = testplugin::CountCalls(folder_.Log(), "Init");
    std::unique_ptr<CPluginInstance> caption(
        AttachCaptionPlugin(host_.Handle(), settings, c.direction, c.captionSize, c.cell, &list_));
    ASSERT_NE(nullptr, caption);
    EXPECT_TRUE(caption->HasObject());
    const std::vector<LogEntry> init = Calls("Init");
    ASSERT_EQ(before + 1, static_cast<int>(init.size()));
    const LogEntry& block = init.back();
    EXPECT_EQ(reinterpret_cast<INT_PTR>(host_.Handle()), block.IntArg("hWnd"));
    EXPECT_EQ("-1", block.Arg("Index"));
    EXPECT_EQ(c.rect, block.Arg("Rect"));
    EXPECT_EQ("0", block.Arg("UNo"));
    EXPECT_EQ("1", block.Arg("OptionNull"));
    EXPECT_EQ("1", block.Arg("WorkNull"));
    EXPECT_EQ(c.direction, block.IntArg("Direction", -1));
    EXPECT_EQ(0x112233, block.IntArg("ButtonColor"));
    EXPECT_EQ(0x445566, block.IntArg("PanelColor"));
    EXPECT_EQ(0x778899, block.IntArg("ColorKey"));
  }
  // A caption is never asked for capabilities.
  EXPECT_EQ(0, testplugin::CountCalls(folder_.Log(), "Query"));
}

TEST_F(CaptionInstanceTest, NoInstanceWithoutASettingARegisteredNameOrALoadableLibrary) {
  CParm settings;
  EXPECT_EQ(nullptr, AttachCaptionPlugin(host_.Handle(), settings, 0, 10, 38, &list_));
  settings.SetParmString(IDS_SCAPTIONPLUGIN, "NoSuchPlugin");
  EXPECT_EQ(nullptr, AttachCaptionPlugin(host_.Handle(), settings, 0, 10, 38, &list_));
  // Without a registry (no launcher running) there is nothing to attach either.
  settings.SetParmString(IDS_SCAPTIONPLUGIN, "TestPlugin");
  EXPECT_EQ(nullptr, AttachCaptionPlugin(host_.Handle(), settings, 0, 10, 38, nullptr));
  EXPECT_TRUE(folder_.Log().empty());
}

}  // namespace
