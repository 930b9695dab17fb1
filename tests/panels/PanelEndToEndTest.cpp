// The panels end to end: Tavrin.exe with a data file of several levels in a throw-away program
// folder, driven with real pointer input on the X display, looked at through its windows, its
// screen pixels, the recording program it runs and the data file it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdNode.h"
#include "Harness.h"
#include "LongProgramFolder.h"
#include "PanelTestSupport.h"
#include "ParmTable.h"

using namespace harness;
using namespace paneltest;

namespace {

// The centre of button `index` of a default-sized column panel whose window is at `panel`.
POINT ColumnButtonCentre(const RECT& panel, int caption, int index) {
  return POINT{panel.left + kCell / 2, panel.top + caption + index * kCell + kCell / 2};
}

// The sample tree with the standalone panel "独立" stored at (x, y) in place of its usual place.
std::string SampleTreeWithStandaloneAt(const std::string& recorder, int x, int y) {
  std::string tree = SampleTree(recorder);
  const std::string usual =
      "PosX='" + std::to_string(kStandaloneX) + "' PosY='" + std::to_string(kStandaloneY) + "'";
  const std::size_t at = tree.find(usual);
  if (at != std::string::npos) {
    tree.replace(at, usual.size(),
                 "PosX='" + std::to_string(x) + "' PosY='" + std::to_string(y) + "'");
  }
  return tree;
}

// `count` times the Shift_JIS character `character`.
std::string Repeated(std::size_t count, const char* character) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += character;
  return text;
}

// A root panel of one command button, which runs `value` with the option "ran-itself".
std::string OneCommandTree(const std::string& value) {
  cmdlib::CCmdDir root("Dir1", "Auto", "0", "", "", "", "Linkage");
  root.PushCNode(new cmdlib::CCmdElem("深い", value.c_str(), "ran-itself", "", "Normal", "0", ""));
  CArchive archive;
  return archive.FormatTree(&root);
}

// A real click with the left Shift key held.
bool ShiftClickAt(POINT at) {
  if (!RunHost("/usr/bin/xdotool keydown Shift_L")) return false;
  const bool clicked = ClickAt(at.x, at.y);
  return RunHost("/usr/bin/xdotool keyup Shift_L") && clicked;
}

class Panels : public ::testing::Test {
 protected:
  void StartLauncher(const std::vector<std::string>& options, const char* rootDirection = "Auto") {
    std::string why;
    ASSERT_TRUE(run_.StartSample(options, &why, rootDirection)) << why;
  }

  void TearDown() override {
    if (run_.ProcessHandle().Running()) {
      EXPECT_TRUE(run_.Exit()) << "the launcher did not exit";
    }
  }

  void Click(POINT at) { ASSERT_TRUE(ClickAt(at.x, at.y)); }

  // A click somewhere else between two clicks at one place must not read as a double click.
  void Pause() { PumpMessages(600); }

  LauncherRun run_;
};

TEST_F(Panels, RootPanelHasTheDefaultGeometryAndLook) {
  StartLauncher(QuietOptions());
  const RECT root = WindowRect(run_.Root());
  EXPECT_TRUE(SameRect(MakeRect(kRootX, kRootY, kCell, kCaption + kRootChildren * kCell), root))
      << RectText(root);
  // Borderless: the client area is the whole window.
  RECT client;
  ASSERT_TRUE(GetClientRect(run_.Root(), &client));
  EXPECT_EQ(kCell, client.right);
  EXPECT_EQ(kCaption + kRootChildren * kCell, client.bottom);
  EXPECT_EQ(0, GetWindowLongPtrA(run_.Root(), GWL_STYLE) & WS_CAPTION);
  EXPECT_NE(0, GetWindowLongPtrA(run_.Root(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ("Tavrin Panel", WindowText(run_.Root()));

  // Nothing but the root panel is built before a sub-panel is asked for.
  EXPECT_EQ(1u, run_.Panels().size());

  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("panels_root_default.png", run_.Root()));
  // The caption strip in the caption colour (default 0x808040) inside the raised panel frame.
  EXPECT_EQ(0x808040u, ScreenPixel(kRootX + kCell / 2, kRootY + kCaption / 2));
}

TEST_F(Panels, HandEditedSizesAreHeldToWhatTheSettingsWindowsAllow) {
  // Sizes of 0 and below from a hand-edited settings file: button 16, margins 0, caption 1.
  StartLauncher(QuietOptions({"IDS_SROOTSIZE=0", "IDS_SOTHERSIZE=-20", "IDS_SPANELSPACEW=-3",
                              "IDS_SPANELSPACEH=-7", "IDS_SCAPTIONSIZE=-5"}));
  const int cell = 16 + 4;
  const RECT root = WindowRect(run_.Root());
  EXPECT_TRUE(SameRect(MakeRect(kRootX, kRootY, cell, 1 + kRootChildren * cell), root))
      << RectText(root);
  // The sub-panels too: "サブ下" opens beside button 1 with cells of 20.
  Click(POINT{root.left + cell / 2, root.top + 1 + cell + cell / 2});
  HWND sub = run_.WaitForPanelAt(
      run_.Root(), MakeRect(root.right - 5, root.top + 1 + cell, cell, kSubDownChildren * cell));
  EXPECT_NE(nullptr, sub);
}

TEST_F(Panels, EveryNumberSettingAtAnExtremeStillGivesAPanelThatCanBeSeenAndClicked) {
  // Every number of a hand-edited settings file, the root panel's place included.
  for (const char* value : {"-1", "-2147483648"}) {
    SCOPED_TRACE(value);
    std::vector<std::string> options;
    for (std::size_t i = 0; i < kParmIntCount; ++i) {
      options.push_back(std::string(kParmTable[i].key) + "=" + value);
    }
    LauncherRun run;
    std::string why;
    ASSERT_TRUE(run.Start(SampleTree(run.RecorderPath()),
                          SettingsFile(std::stoi(value), std::stoi(value), options), &why))
        << why;
    // Buttons of 16 in squares of 20, a caption of 1, no margins: the smallest sizes the design
    // window stores, in the screen's corner (snapped there, or moved onto the monitor).
    const int cell = 16 + 4;
    const RECT root = WindowRect(run.Root());
    EXPECT_TRUE(SameRect(MakeRect(0, 0, cell, 1 + kRootChildren * cell), root)) << RectText(root);
    ASSERT_TRUE(ClickAt(cell / 2, 1 + cell / 2));
    EXPECT_TRUE(run.WaitForRecordedArg("root-click"));
  }
}

TEST_F(Panels, ChangedSizesAndMarginsLayARowAndItsSubPanels) {
  StartLauncher(QuietOptions({"IDS_SROOTSIZE=24", "IDS_SOTHERSIZE=40", "IDS_SPANELSPACEW=3",
                              "IDS_SPANELSPACEH=5", "IDS_SCAPTIONSIZE=14", "IDS_SPANELCOLOR=40960",
                              "IDS_SPANELANIM=0"}),
                "Right");
  // Row root: cells of 24 + 2 x 3 + 4 = 34 by 24 + 2 x 5 + 4 = 38 after a 14-pixel caption.
  const int cellW = 34, cellH = 38, caption = 14;
  const RECT root = WindowRect(run_.Root());
  ASSERT_TRUE(SameRect(MakeRect(kRootX, kRootY, caption + kRootChildren * cellW, cellH), root))
      << RectText(root);
  PumpMessages(300);
  // The margin between two squares shows the panel colour (0x00A000); the strip its own.
  EXPECT_EQ(0x00A000u, ScreenPixel(kRootX + caption + cellW + 1, kRootY + cellH / 2));
  EXPECT_EQ(0x808040u, ScreenPixel(kRootX + caption / 2, kRootY + cellH / 2));

  // Button 1 ("サブ下", down) of a row: the sub-panel opens below it, overlapping by my + 5.
  const POINT button1 = {kRootX + caption + cellW + 3 + 14, kRootY + 5 + 14};
  Click(button1);
  const int subW = 40 + 2 * 3 + 4, subH = 40 + 2 * 5 + 4;  // 50 x 54
  const RECT subExpected =
      MakeRect(kRootX + caption + cellW, root.bottom - 5 - 5, subW, kSubDownChildren * subH);
  HWND sub = run_.WaitForPanelAt(run_.Root(), subExpected);
  ASSERT_NE(nullptr, sub) << "expected the sub-panel at " << RectText(subExpected);

  // Its button 3 ("孫右", right) opens a row beside the column, level with the button's cell.
  Click(POINT{subExpected.left + 3 + 22, subExpected.top + 3 * subH + 5 + 22});
  const RECT grandExpected =
      MakeRect(subExpected.right - 3 - 5, subExpected.top + 3 * subH, kGrandChildren * subW, subH);
  HWND grand = run_.WaitForPanelAt(sub, grandExpected);
  ASSERT_NE(nullptr, grand) << "expected the grandchild at " << RectText(grandExpected);
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("panels_row_sizes_opened.png"));
}

TEST_F(Panels, RealClicksRunCommandsOpenSubPanelsAndCloseTheChain) {
  StartLauncher(QuietOptions());
  const RECT root = WindowRect(run_.Root());

  // A command of the root panel runs the recorder with its option.
  Click(ColumnButtonCentre(root, kCaption, 0));
  EXPECT_TRUE(run_.WaitForRecordedArg("root-click")) << run_.Folder().Read("record.txt");

  // The standalone panel opens at its stored place.
  Click(ColumnButtonCentre(root, kCaption, 2));
  HWND standalone = run_.WaitForPanelAt(
      run_.Root(), MakeRect(kStandaloneX, kStandaloneY, kCell, kStandaloneChildren * kCell));
  ASSERT_NE(nullptr, standalone);

  // "サブ下" (down) beside the column: x = R - 5, level with button 1's cell.
  Click(ColumnButtonCentre(root, kCaption, 1));
  const RECT subExpected =
      MakeRect(root.right - 5, root.top + kCaption + kCell, kCell, kSubDownChildren * kCell);
  HWND sub = run_.WaitForPanelAt(run_.Root(), subExpected);
  ASSERT_NE(nullptr, sub) << "expected at " << RectText(subExpected);

  // "孫右" (right) beside it, level with its button 3.
  Click(ColumnButtonCentre(subExpected, 0, 3));
  const RECT grandExpected =
      MakeRect(subExpected.right - 5, subExpected.top + 3 * kCell, kGrandChildren * kCell, kCell);
  HWND grand = run_.WaitForPanelAt(sub, grandExpected);
  ASSERT_NE(nullptr, grand) << "expected at " << RectText(grandExpected);
  PumpMessages(500);
  EXPECT_TRUE(SaveScreenshot("panels_three_levels_open.png"));

  // A command in the grandchild runs, and every linked panel up to the root closes: hidden and
  // disabled. The standalone panel stays where it is.
  Click(POINT{grandExpected.left + kCell + kCell / 2, grandExpected.top + kCell / 2});
  EXPECT_TRUE(run_.WaitForRecordedArg("grandchild-2"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(sub) && !IsWindowVisible(grand); }, 5000));
  EXPECT_FALSE(IsWindowEnabled(sub));
  EXPECT_FALSE(IsWindowEnabled(grand));
  EXPECT_TRUE(IsWindowVisible(standalone));
  EXPECT_TRUE(IsWindowVisible(run_.Root()));

  // Opening it again shows the same window, not a new one.
  const std::size_t panelCount = run_.Panels().size();
  Click(ColumnButtonCentre(root, kCaption, 1));
  EXPECT_EQ(sub, run_.WaitForPanelAt(run_.Root(), subExpected));
  EXPECT_EQ(panelCount, run_.Panels().size());
  EXPECT_TRUE(SaveScreenshot("panels_reopened.png"));
}

TEST_F(Panels, PointingBesideTheButtonsClosesLinkedSubPanelsAndAnOpenOneStaysPut) {
  StartLauncher(QuietOptions());
  const RECT root = WindowRect(run_.Root());
  Click(ColumnButtonCentre(root, kCaption, 1));
  const RECT subExpected =
      MakeRect(root.right - 5, root.top + kCaption + kCell, kCell, kSubDownChildren * kCell);
  HWND sub = run_.WaitForPanelAt(run_.Root(), subExpected);
  ASSERT_NE(nullptr, sub);
  Click(ColumnButtonCentre(subExpected, 0, 3));
  HWND grand = run_.WaitForPanelAt(
      sub, MakeRect(subExpected.right - 5, subExpected.top + 3 * kCell, 2 * kCell, kCell));
  ASSERT_NE(nullptr, grand);

  // Clicking the open panel's button again neither moves it nor makes another.
  Pause();
  ASSERT_TRUE(SetWindowPos(sub, nullptr, subExpected.left + 7, subExpected.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  const std::size_t panelCount = run_.Panels().size();
  Click(ColumnButtonCentre(root, kCaption, 1));
  PumpMessages(500);
  EXPECT_EQ(subExpected.left + 7, WindowRect(sub).left);
  EXPECT_EQ(panelCount, run_.Panels().size());

  // The pointer over the caption strip (no button there) closes the root's sub-panels and theirs.
  ASSERT_TRUE(MovePointer(root.left + kCell / 2, root.top + kCaption / 2));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(sub) && !IsWindowVisible(grand); }, 5000));
  EXPECT_FALSE(IsWindowEnabled(sub));
  EXPECT_FALSE(IsWindowEnabled(grand));
}

TEST_F(Panels, PointingAtAPanelButtonOpensItsSubPanel) {
  StartLauncher({"IDS_SBUTTONDISP=0", "IDS_STASKTRY=0"});
  const RECT root = WindowRect(run_.Root());
  const POINT at = ColumnButtonCentre(root, kCaption, 3);
  ASSERT_TRUE(MovePointer(at.x, at.y));
  // "横並び" (right) beside the column, a row of four.
  HWND row = run_.WaitForPanelAt(
      run_.Root(),
      MakeRect(root.right - 5, root.top + kCaption + 3 * kCell, kRowChildren * kCell, kCell));
  EXPECT_NE(nullptr, row);
}

TEST_F(Panels, StandalonePanelStaysOpenAndItsPlaceIsSavedAtExit) {
  StartLauncher(QuietOptions());
  const RECT root = WindowRect(run_.Root());
  Click(ColumnButtonCentre(root, kCaption, 2));
  HWND standalone = run_.WaitForPanelAt(
      run_.Root(), MakeRect(kStandaloneX, kStandaloneY, kCell, kStandaloneChildren * kCell));
  ASSERT_NE(nullptr, standalone);
  // Moved by the user (not stored while it is only moved).
  ASSERT_TRUE(SetWindowPos(standalone, nullptr, 650, 300, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));

  // A command in a linked sub-panel closes the linked chain, not the standalone panel.
  Click(ColumnButtonCentre(root, kCaption, 1));
  const RECT subExpected =
      MakeRect(root.right - 5, root.top + kCaption + kCell, kCell, kSubDownChildren * kCell);
  HWND sub = run_.WaitForPanelAt(run_.Root(), subExpected);
  ASSERT_NE(nullptr, sub);
  Click(ColumnButtonCentre(subExpected, 0, 0));
  EXPECT_TRUE(run_.WaitForRecordedArg("sub-1"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(sub); }, 5000));
  EXPECT_TRUE(IsWindowVisible(standalone));
  EXPECT_TRUE(
      SameRect(MakeRect(650, 300, kCell, kStandaloneChildren * kCell), WindowRect(standalone)));

  // A command of the standalone panel runs too.
  Click(ColumnButtonCentre(WindowRect(standalone), 0, 1));
  EXPECT_TRUE(run_.WaitForRecordedArg("standalone-2"));

  ASSERT_TRUE(run_.Exit());
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  CArchive archive;
  ASSERT_TRUE(archive.ReadBuffer(&saved, run_.Folder().Read("Pelldeck.dat")));
  ASSERT_EQ(kRootChildren, saved.Size());
  cmdlib::CCmdNode* node = saved.GetCNode(2);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(650, node->GetParmInt(PARM_POSX));
  EXPECT_EQ(300, node->GetParmInt(PARM_POSY));
}

TEST_F(Panels, StandalonePanelStoredOnNoMonitorOpensOnOneAndKeepsItsStoredPlace) {
  RECT work = {};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const struct {
    const char* what;
    int storedX, storedY;
    int openX, openY;
  } cases[] = {
      // Left of every monitor, as an unplugged display or a hand edit leaves it: moved only as
      // far as needed, onto the work area's left edge.
      {"on no monitor", -1200, 35, static_cast<int>(work.left), 35},
      {"partly visible: kept", -20, 120, -20, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherRun run;
    std::string why;
    ASSERT_TRUE(run.Start(SampleTreeWithStandaloneAt(run.RecorderPath(), c.storedX, c.storedY),
                          SettingsFile(kRootX, kRootY, QuietOptions()), &why))
        << why;
    const RECT root = WindowRect(run.Root());
    ASSERT_TRUE(
        ClickAt(ColumnButtonCentre(root, kCaption, 2).x, ColumnButtonCentre(root, kCaption, 2).y));
    HWND standalone = run.WaitForPanelAt(
        run.Root(), MakeRect(c.openX, c.openY, kCell, kStandaloneChildren * kCell));
    ASSERT_NE(nullptr, standalone) << "expected at " << c.openX << ", " << c.openY;
    // Its buttons can be reached where it opened.
    const RECT opened = WindowRect(standalone);
    ASSERT_TRUE(ClickAt(opened.right - 5, ColumnButtonCentre(opened, 0, 1).y));
    EXPECT_TRUE(run.WaitForRecordedArg("standalone-2"));
    if (c.storedX != c.openX) {
      EXPECT_TRUE(SaveScreenshot("panels_standalone_moved_on.png"));
    }

    // Not moved by the user: the data file keeps the stored place.
    ASSERT_TRUE(run.Exit());
    cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
    CArchive archive;
    ASSERT_TRUE(archive.ReadBuffer(&saved, run.Folder().Read("Pelldeck.dat")));
    cmdlib::CCmdNode* node = saved.GetCNode(2);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(c.storedX, node->GetParmInt(PARM_POSX));
    EXPECT_EQ(c.storedY, node->GetParmInt(PARM_POSY));
  }
}

TEST_F(Panels, StandalonePanelBuiltAtStartOnNoMonitorStoresThePlaceTheUserMovesItTo) {
  RECT work = {};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  std::string why;
  ASSERT_TRUE(run_.Start(
      SampleTreeWithStandaloneAt(run_.RecorderPath(), 5000, -3000),
      SettingsFile(kRootX, kRootY, QuietOptions({"IDS_SSUBPANELCREATE=1", "IDS_SPANELANIM=0"})),
      &why))
      << why;
  // Shown at once, in the work area's top-right corner.
  HWND standalone = run_.WaitForPanelAt(
      run_.Root(), MakeRect(work.right - kCell, work.top, kCell, kStandaloneChildren * kCell));
  ASSERT_NE(nullptr, standalone);
  ASSERT_TRUE(SetWindowPos(standalone, nullptr, 650, 300, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(run_.Exit());
  cmdlib::CCmdDir saved("Dir1", "0", "0", "", "", "", "");
  CArchive archive;
  ASSERT_TRUE(archive.ReadBuffer(&saved, run_.Folder().Read("Pelldeck.dat")));
  cmdlib::CCmdNode* node = saved.GetCNode(2);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(650, node->GetParmInt(PARM_POSX));
  EXPECT_EQ(300, node->GetParmInt(PARM_POSY));
}

TEST_F(Panels, SubPanelsBuiltAtStartOpenOnTheirFirstClick) {
  StartLauncher(QuietOptions({"IDS_SSUBPANELCREATE=1", "IDS_SPANELANIM=0"}));
  // The whole tree is built: the root, "サブ下", "孫右", "独立", "横並び".
  EXPECT_TRUE(WaitUntil([&] { return run_.Panels().size() == 5u; }, 5000)) << run_.Panels().size();
  // The standalone one is shown at its place from the start.
  HWND standalone = run_.WaitForPanelAt(
      run_.Root(), MakeRect(kStandaloneX, kStandaloneY, kCell, kStandaloneChildren * kCell));
  EXPECT_NE(nullptr, standalone);
  // The linked ones are built hidden and disabled, as if closed.
  int linked = 0;
  for (HWND panel : run_.Panels()) {
    if (panel == run_.Root() || panel == standalone) continue;
    ++linked;
    EXPECT_FALSE(IsWindowVisible(panel));
    EXPECT_FALSE(IsWindowEnabled(panel));
  }
  EXPECT_EQ(3, linked);

  // The first click on "サブ下" opens the window that was built.
  const RECT root = WindowRect(run_.Root());
  const std::vector<HWND> before = run_.Panels();
  Click(ColumnButtonCentre(root, kCaption, 1));
  HWND sub = run_.WaitForPanelAt(run_.Root(), MakeRect(root.right - 5, root.top + kCaption + kCell,
                                                       kCell, kSubDownChildren * kCell));
  ASSERT_NE(nullptr, sub);
  EXPECT_EQ(before.size(), run_.Panels().size());
  EXPECT_NE(std::find(before.begin(), before.end(), sub), before.end());
  EXPECT_TRUE(SaveScreenshot("panels_built_at_start.png"));
}

TEST_F(Panels, IdleRootPanelShrinksToItsCaptionAndThePointerBringsItBack) {
  StartLauncher(QuietOptions({"IDS_SCAPTIONONLY=1", "IDS_SAUTOALPHA=0", "IDS_SPANELCHGTIMER=2"}));
  const RECT root = WindowRect(run_.Root());
  // A linked sub-panel open when the idle time runs out closes with the shrink.
  Click(ColumnButtonCentre(root, kCaption, 1));
  HWND sub = run_.WaitForPanelAt(run_.Root(), MakeRect(root.right - 5, root.top + kCaption + kCell,
                                                       kCell, kSubDownChildren * kCell));
  ASSERT_NE(nullptr, sub);
  ASSERT_TRUE(MovePointer(900, 700));

  // Two idle seconds later (the clock is checked once a second): the caption strip only.
  const RECT shrunk = MakeRect(root.left, root.top, kCell, kCaption);
  EXPECT_TRUE(WaitUntil([&] { return SameRect(shrunk, WindowRect(run_.Root())); }, 8000))
      << RectText(WindowRect(run_.Root()));
  EXPECT_FALSE(IsWindowVisible(sub));
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("panels_idle_shrunk.png"));
  // The strip in the caption colour, framed anew at its own bottom.
  EXPECT_EQ(0x808040u, ScreenPixel(root.left + kCell / 2, root.top + kCaption / 2));
  const COLORREF darkEdge = GetSysColor(COLOR_3DDKSHADOW) & 0xFFFFFF;
  EXPECT_EQ(darkEdge, ScreenPixel(root.left + kCell / 2, root.top + kCaption - 1));

  // The pointer over the strip: the platform's own WM_SETCURSOR restores it in place, painted
  // whole again.
  ASSERT_TRUE(MovePointer(root.left + kCell / 2, root.top + kCaption / 2));
  EXPECT_TRUE(WaitUntil([&] { return SameRect(root, WindowRect(run_.Root())); }, 5000))
      << RectText(WindowRect(run_.Root()));
  PumpMessages(300);
  EXPECT_EQ(0x808040u, ScreenPixel(root.left + kCell / 2, root.top + kCaption - 1));
  EXPECT_EQ(darkEdge, ScreenPixel(root.left + kCell / 2, root.bottom - 1));
}

TEST_F(Panels, RootPanelSnapsToTheScreenEdgesAndSubPanelsDoNot) {
  StartLauncher(QuietOptions());
  const RECT root = WindowRect(run_.Root());
  const int width = root.right - root.left, height = root.bottom - root.top;

  // A real drag by the caption strip to 8, 9 from the top-left corner lands in the corner.
  const POINT grip = {root.left + kCell / 2, root.top + kCaption / 2};
  ASSERT_TRUE(DragPointer(grip.x, grip.y, grip.x - root.left + 8, grip.y - root.top + 9));
  EXPECT_TRUE(WaitUntil(
      [&] { return SameRect(MakeRect(0, 0, width, height), WindowRect(run_.Root())); }, 5000))
      << RectText(WindowRect(run_.Root()));

  // Moved by a program to 10 pixels from the right and bottom edges: flush against both.
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  ASSERT_TRUE(SetWindowPos(run_.Root(), nullptr, desktop.right - width - 10,
                           desktop.bottom - height - 10, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_TRUE(SameRect(MakeRect(desktop.right - width, desktop.bottom - height, width, height),
                       WindowRect(run_.Root())))
      << RectText(WindowRect(run_.Root()));
  // Far from the edges nothing moves.
  ASSERT_TRUE(SetWindowPos(run_.Root(), nullptr, 300, 200, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_TRUE(SameRect(MakeRect(300, 200, width, height), WindowRect(run_.Root())));
  // A change of size alone (SWP_NOMOVE) near an edge leaves the position alone.
  ASSERT_TRUE(SetWindowPos(run_.Root(), nullptr, 3, 3, width, height + 1,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_TRUE(SameRect(MakeRect(300, 200, width, height + 1), WindowRect(run_.Root())))
      << RectText(WindowRect(run_.Root()));
  ASSERT_TRUE(SetWindowPos(run_.Root(), nullptr, 0, 0, width, height,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));

  // A sub-panel never snaps.
  const RECT moved = WindowRect(run_.Root());
  Click(ColumnButtonCentre(moved, kCaption, 1));
  HWND sub = run_.WaitForPanelAt(
      run_.Root(),
      MakeRect(moved.right - 5, moved.top + kCaption + kCell, kCell, kSubDownChildren * kCell));
  ASSERT_NE(nullptr, sub);
  ASSERT_TRUE(SetWindowPos(sub, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(5, WindowRect(sub).left);
  EXPECT_EQ(6, WindowRect(sub).top);
}

// Shift+click opens the folder that holds the target. Wine's shell opens a folder with the program
// "explorer" it finds along the search path, the launcher's own folder first: a recorder there
// stands in for it and records the command line it was given.
TEST_F(Panels, ShiftClickOpensATargetsFolderOf130JapaneseCharacters) {
  ProgramFolder& folder = run_.Folder();
  // Two folders (a Linux name holds 85 Japanese characters at most), 260 bytes together.
  const std::string first = Repeated(65, "表"), second = Repeated(65, "ソ");
  ASSERT_TRUE(folder.MakeFolder(first));
  ASSERT_TRUE(folder.MakeFolder(first + "\\" + second));
  const std::string target = folder.File(first + "\\" + second + "\\app.exe");
  ASSERT_TRUE(folder.CopyTestProgram("panels_recorder.exe", first + "\\" + second + "\\app.exe"));
  ASSERT_TRUE(folder.CopyTestProgram("panels_recorder.exe", "explorer.exe"));
  std::string why;
  ASSERT_TRUE(
      run_.Start(OneCommandTree(target), SettingsFile(kRootX, kRootY, QuietOptions()), &why))
      << why;

  ASSERT_TRUE(ShiftClickAt(ColumnButtonCentre(WindowRect(run_.Root()), kCaption, 0)));
  const std::string opened = folder.File(first + "\\" + second + "\\");
  ASSERT_GE(opened.size(), 260u);
  EXPECT_TRUE(WaitUntil(
      [&] { return folder.Read("record.txt").find("cmdline=") != std::string::npos; }, 10000))
      << "nothing opened";
  const std::string record = folder.Read("record.txt");
  EXPECT_NE(std::string::npos, record.find("exe=" + folder.File("explorer.exe") + "\n")) << record;
  EXPECT_NE(std::string::npos, record.find("\"" + opened + "\"")) << record;
  // The target itself did not run.
  EXPECT_EQ(std::string::npos, record.find("ran-itself")) << record;
  EXPECT_TRUE(FindWindows("#32770", run_.ProcessId()).empty()) << "a box came";
}

// A folder longer than the shell takes (MAX_PATH characters and more) is named in a box, never cut
// into another folder; nothing opens.
TEST_F(Panels, ShiftClickOnATargetInAFolderTooLongForTheShellSaysSo) {
  LongProgramFolder deep(260);
  ASSERT_TRUE(deep.Ready());
  // Its names are plain ASCII, the same in the code page.
  const std::wstring wide = deep.Path();
  const std::string folderPath(wide.begin(), wide.end());
  ProgramFolder& folder = run_.Folder();
  ASSERT_TRUE(folder.CopyTestProgram("panels_recorder.exe", "explorer.exe"));
  std::string why;
  ASSERT_TRUE(run_.Start(OneCommandTree(folderPath + "app.exe"),
                         SettingsFile(kRootX, kRootY, QuietOptions()), &why))
      << why;

  ASSERT_TRUE(ShiftClickAt(ColumnButtonCentre(WindowRect(run_.Root()), kCaption, 0)));
  HWND box = WaitForWindow("#32770", run_.ProcessId(), 10000, "CmdButton");
  ASSERT_NE(nullptr, box) << "no box";
  std::string text = ControlText(GetDlgItem(box, 0xFFFF));
  EXPECT_NE(std::string::npos, text.find("フォルダのパスが長すぎる")) << text;
  EXPECT_NE(std::string::npos, text.find("259文字")) << text;
  // In several lines, broken after separators, so that the box shows it whole.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_GE(lines, 5u) << text;
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  EXPECT_NE(std::string::npos, text.find(folderPath)) << text;
  PumpMessages(300);
  EXPECT_TRUE(SaveScreenshot("panels_shift_click_folder_too_long.png", box));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitForNoWindow("#32770", run_.ProcessId(), 5000));
  PumpMessages(1000);
  EXPECT_FALSE(folder.Exists("record.txt")) << folder.Read("record.txt");
}

TEST_F(Panels, SnappingCanBeSwitchedOff) {
  StartLauncher(QuietOptions({"IDS_SAJST=0"}));
  ASSERT_TRUE(
      SetWindowPos(run_.Root(), nullptr, 8, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(8, WindowRect(run_.Root()).left);
  EXPECT_EQ(9, WindowRect(run_.Root()).top);
}

}  // namespace
