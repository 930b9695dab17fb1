// Tests of the plug-in chooser: rows in name order with descriptions and versions, the answer for
// an untouched list, a chosen row (by message and by real clicks), cancelling every way, and a
// kind nobody serves.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "PluginConst.h"
#include "PluginRead.h"
#include "PluginSelectDlg.h"
#include "PluginSelectDlgRes.h"
#include "PluginTestSupport.h"

namespace {

const char* const kTitle = "プラグイン選択";

struct Row {
  std::string text;
  std::string version;
  bool operator==(const Row& other) const { return text == other.text && version == other.version; }
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.text << ", " << row.version << "}";
}

std::string CellText(HWND list, int row, int column) {
  char buffer[300] = "";
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

std::vector<Row> Rows(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_PLUGINLIST);
  std::vector<Row> rows;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) rows.push_back({CellText(list, i, 0), CellText(list, i, 1)});
  return rows;
}

void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The centre of a control's rectangle, or of a list row, on the screen.
POINT ScreenCentre(HWND window, RECT rect) {
  POINT at = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(window, &at);
  return at;
}

// Waits until the dialog is on the screen and painted, for a screenshot or a real click.
void Settle(HWND dialog) {
  harness::WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 3000);
  Sleep(500);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Sleep(300);
}

bool RealClick(POINT at) {
  return harness::MovePointer(at.x, at.y) && harness::ClickPointer(1);
}

class PluginSelectDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Install({"TestPlugin.tvx", "TestCommand.tvx", "TestCaption.tvx",
                                "TestNeither.tvx", "TestNeutral.tvx", "TestMinimal.tvx"}));
    ASSERT_TRUE(pluginlib::CPluginRead(folder.Path()).ReadDir(&registry, "*.tvx"));
  }

  // Runs the chooser for `kinds` on this thread while `action` drives it from another; answers
  // the modal result and keeps the chosen name.
  INT_PTR Run(int kinds, const std::function<void(HWND)>& action) {
    DialogDriver driver("#32770", kTitle, action);
    CPluginSelectDlg chooser(&registry, nullptr, kinds);
    EXPECT_TRUE(driver.Join()) << "the chooser did not show";
    chosen = chooser.GetSelectedName();
    return chooser.GetModalResult();
  }

  plugintest::PluginFolder folder;
  pluginlib::CPluginList registry;
  std::string chosen;
};

TEST_F(PluginSelectDlgTest, ListsPluginsOfTheKindInNameOrderAndAnswersTheChosenIndex) {
  // Name order: TestCommand, TestMinimal, TestNeutral, TestPlugin; the descriptions shown are not
  // in alphabetical order themselves.
  const std::vector<Row> commandRows = {{"Command only", "1. 0. 0"},
                                        {"最小のプラグイン", "2. 0. 0"},
                                        {"Neutral", "0. 1. 0"},
                                        {"記録用テスト・プラグイン", "1. 0. 0"}};
  const std::vector<Row> captionRows = {{"Caption only", "1. 0. 0"},
                                        {"記録用テスト・プラグイン", "1. 0. 0"}};
  const struct {
    const char* what;
    int kinds;
    const std::vector<Row>* rows;
    int selectRow;  // -1: the list is left untouched
    INT_PTR answer;
    const char* name;
  } cases[] = {
      {"untouched list", PLUGIN_KIND_COMMAND, &commandRows, -1, 0, "TestCommand"},
      {"third row", PLUGIN_KIND_COMMAND, &commandRows, 2, 2, "TestNeutral"},
      {"caption plug-ins", PLUGIN_KIND_CAPTION, &captionRows, 1, 1, "TestPlugin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Row> rows;
    const INT_PTR answer = Run(c.kinds, [&](HWND dialog) {
      rows = Rows(dialog);
      if (c.selectRow >= 0) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(GetDlgItem(dialog, IDC_PLUGINLIST), LVM_SETITEMSTATE, c.selectRow,
                     reinterpret_cast<LPARAM>(&state));
      }
      Press(dialog, IDC_PLUGINADD);
    });
    EXPECT_EQ(rows, *c.rows);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(chosen, c.name);
  }
}

TEST_F(PluginSelectDlgTest, RealClicksOnARowAndTheAddButtonChooseThatRow) {
  const INT_PTR answer = Run(PLUGIN_KIND_COMMAND, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_PLUGINLIST);
    RECT row = {LVIR_LABEL, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
    Settle(dialog);
    harness::SaveScreenshot("pluginselect_dialog.png", dialog);
    ASSERT_TRUE(RealClick(ScreenCentre(list, row)));
    harness::WaitUntil([&] { return SendMessageA(list, LVM_GETITEMSTATE, 3, LVIS_SELECTED) != 0; },
                       5000);
    RECT button = {};
    HWND add = GetDlgItem(dialog, IDC_PLUGINADD);
    GetClientRect(add, &button);
    ASSERT_TRUE(RealClick(ScreenCentre(add, button)));
    // A click that went astray leaves the dialog open: close it so that the test ends.
    if (!harness::WaitUntil([&] { return !IsWindow(dialog); }, 5000))
      Press(dialog, IDC_PLUGINCANCEL);
  });
  EXPECT_EQ(answer, 3);
  EXPECT_STREQ(chosen.c_str(), "TestPlugin");
}

TEST_F(PluginSelectDlgTest, EveryWayOfCancellingAnswersMinusOneAfterARowWasChosen) {
  const struct {
    const char* what;
    std::function<void(HWND)> cancel;
  } ways[] = {
      {"cancel button", [](HWND dialog) { Press(dialog, IDC_PLUGINCANCEL); }},
      {"close box", [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }},
      {"Escape",
       [](HWND dialog) {
         // Through the dialog's own loop, as the keyboard would deliver it.
         HWND list = GetDlgItem(dialog, IDC_PLUGINLIST);
         PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 1);
         PostMessageA(list, WM_KEYUP, VK_ESCAPE, 0xC0000001);
         harness::WaitUntil([&] { return !IsWindow(dialog); }, 5000);
         if (IsWindow(dialog)) Press(dialog, IDC_PLUGINADD);  // makes the failure visible
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    const INT_PTR answer = Run(PLUGIN_KIND_COMMAND, [&](HWND dialog) {
      LVITEMA state = {};
      state.stateMask = LVIS_SELECTED;
      state.state = LVIS_SELECTED;
      SendMessageA(GetDlgItem(dialog, IDC_PLUGINLIST), LVM_SETITEMSTATE, 1,
                   reinterpret_cast<LPARAM>(&state));
      way.cancel(dialog);
    });
    EXPECT_EQ(answer, -1);
    EXPECT_STREQ(chosen.c_str(), "");
  }
}

TEST_F(PluginSelectDlgTest, KindNobodyServesShowsAnEmptyListThatSaysSoAndAnswersMinusOne) {
  // A registry without caption plug-ins.
  plugintest::PluginFolder commandsOnly;
  ASSERT_TRUE(commandsOnly.Install({"TestCommand.tvx"}));
  pluginlib::CPluginList commands;
  ASSERT_TRUE(pluginlib::CPluginRead(commandsOnly.Path()).ReadDir(&commands, "*.tvx"));

  for (int command : {IDC_PLUGINADD, IDC_PLUGINCANCEL}) {
    SCOPED_TRACE(command);
    size_t rows = 99;
    bool addEnabled = true;
    bool noteVisible = false;
    DialogDriver driver("#32770", kTitle, [&](HWND dialog) {
      // The window is found before its controls are set up and it is shown.
      Settle(dialog);
      rows = Rows(dialog).size();
      addEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_PLUGINADD)) != FALSE;
      noteVisible = IsWindowVisible(GetDlgItem(dialog, IDC_PLUGINEMPTY)) != FALSE;
      if (command == IDC_PLUGINADD) harness::SaveScreenshot("pluginselect_empty.png", dialog);
      // The add command still arrives when sent directly; it must not choose anything.
      Press(dialog, command);
    });
    CPluginSelectDlg chooser(&commands, nullptr, PLUGIN_KIND_CAPTION);
    ASSERT_TRUE(driver.Join());
    EXPECT_EQ(rows, 0u);
    EXPECT_FALSE(addEnabled);
    EXPECT_TRUE(noteVisible);
    EXPECT_EQ(chooser.GetModalResult(), -1);
    EXPECT_STREQ(chooser.GetSelectedName(), "");
  }

  // No registry at all is the same empty list.
  DialogDriver driver("#32770", kTitle, [](HWND dialog) { Press(dialog, IDC_PLUGINADD); });
  CPluginSelectDlg chooser(nullptr, nullptr, PLUGIN_KIND_COMMAND);
  ASSERT_TRUE(driver.Join());
  EXPECT_EQ(chooser.GetModalResult(), -1);
}

}  // namespace
