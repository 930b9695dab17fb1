// The combo-button library Stackpick in this process: its version block and answers, its settings
// dialog over a stand-in owner's tree, and its guard list in the shared memory, including a list
// left full and unterminated by someone else.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CmdDir.h"
#include "CmdElem.h"
#include "Harness.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "StandInOwner.h"

using testsupport::FindDialog;
using testsupport::RunWithSteps;
using testsupport::StandInOwner;

namespace {

// The dialog steps find the window by this exact title; the gap after コマンド is a full-width space,
// not an ASCII one.
constexpr const char* kDialogCaption = "コンボ・コマンド　パネルに登録されてる全コマンド実行";
constexpr int kListId = 1001;

std::string LibraryPath() {
  // The folder and the relative path are joined as they are, so BinDir() has to end with a
  // backslash.
  return harness::BinDir() + "Plugin\\Stackpick.tvx";
}

cmdlib::CCmdDir* Panel(const char* name) {
  // Returned as a raw pointer: a test puts its root into a unique_ptr and hands the other panels
  // to PushCNode, and deletes none of them itself.
  return new cmdlib::CCmdDir(name, "Auto", "0", "", "", "", "Linkage");
}

// root: "A" panel {"B" command, "サブ" panel {"表" command}}, "C" command, "空" empty panel.
std::unique_ptr<cmdlib::CCmdDir> FixtureTree() {
  // The push order fixes the rows the dialog tests rely on: 0 "A", 1 "A/B", 2 "A/サブ", 3 "A/サブ/表",
  // 4 "C", 5 "空". Adding or moving a node shifts the indexes used there.
  std::unique_ptr<cmdlib::CCmdDir> root(Panel("SetingRoot"));
  cmdlib::CCmdDir* a = Panel("A");
  a->PushCNode(new cmdlib::CCmdElem("B", "none.exe", "", "", "Normal", "0", ""));
  cmdlib::CCmdDir* sub = Panel("サブ");
  sub->PushCNode(new cmdlib::CCmdElem("表", "none.exe", "", "", "Normal", "0", ""));
  a->PushCNode(sub);
  root->PushCNode(a);
  root->PushCNode(new cmdlib::CCmdElem("C", "none.exe", "", "", "Normal", "0", ""));
  root->PushCNode(Panel("空"));
  return root;
}

std::vector<std::string> ListTexts(HWND dialog) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, kListId, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    // LB_GETTEXT takes no buffer size, so each row of a fixture has to fit into 256 bytes with its
    // terminator.
    SendDlgItemMessageA(dialog, kListId, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  return texts;
}

class StackpickLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, owner_.Handle());
    ASSERT_TRUE(list_.Add(LibraryPath()));
  }

  // An instance as a creator makes one, with `index` and `option` as the node's Option.
  std::unique_ptr<CPluginInstance> Make(int index, const char* option) {
    std::unique_ptr<CPluginInstance> instance(list_.CreatePlugin("Stackpick"));
    // A failed creation is passed on as null, which some tests check together with HasObject().
    if (!instance) return instance;
    // Zeroed first, so that fields not set below are 0 or null. Option may be null too, for the
    // test of an absent one.
    PluginInitBlock block = {};
    block.hWnd = owner_.Handle();
    block.Index = index;
    block.UNo = 4;
    block.Option = option;
    block.Work = "";
    instance->CreateInstance(&block);
    return instance;
  }

  // Members are destroyed in reverse order, so the plug-in list goes before the owner whose window
  // the instances were given; instances local to a test body are gone before both.
  StandInOwner owner_;
  pluginlib::CPluginList list_;
};

TEST_F(StackpickLibrary, IsACommandPluginWithItsIconAndThePathAsItsOption) {
  std::string name;
  // The caption flag starts at 0xFF so that the 0 expected below must have been written by
  // ReadVersion.
  unsigned char command = 0, caption = 0xFF;
  ASSERT_TRUE(list_.ReadVersion(LibraryPath(), &name, &command, &caption));
  EXPECT_EQ("Stackpick", name);
  EXPECT_EQ(PLUGIN_KIND_COMMAND, command);
  EXPECT_EQ(0, caption);
  EXPECT_EQ("コンボ・ボタン", list_.GetComments("Stackpick"));
  EXPECT_EQ("2. 0. 0", list_.GetProductVersion("Stackpick"));

  std::unique_ptr<CPluginInstance> instance = Make(PLUGIN_INDEX_CONFIGURE, "A\tサブ");
  ASSERT_TRUE(instance && instance->HasObject());
  for (int code : {PLUGIN_CAP_OWNERDRAW, PLUGIN_CAP_CAPTION, PLUGIN_CAP_TIPTEXT, PLUGIN_CAP_TICK,
                   PLUGIN_CAP_BASEFACE, 0}) {
    EXPECT_EQ(0, instance->Query(code)) << code;
  }
  EXPECT_EQ(1, instance->Query(PLUGIN_CAP_COMMAND));
  HICON icon = instance->GetIcon(0);
  EXPECT_NE(nullptr, icon);
  // GetIcon hands over an icon that the caller has to destroy.
  if (icon) DestroyIcon(icon);
  EXPECT_EQ("A\tサブ", std::string(instance->GetOptionString()));
  EXPECT_EQ("", std::string(instance->GetWorkString()));

  // An absent Option is an empty path.
  std::unique_ptr<CPluginInstance> absent = Make(0, nullptr);
  EXPECT_EQ("", std::string(absent->GetOptionString()));
}

TEST_F(StackpickLibrary, TheDialogListsTheOwnersTreeAndStoresTheChosenPath) {
  std::unique_ptr<cmdlib::CCmdDir> tree = FixtureTree();
  owner_.SetTree(tree.get());
  std::unique_ptr<CPluginInstance> instance = Make(PLUGIN_INDEX_CONFIGURE, "A\tサブ");
  ASSERT_TRUE(instance && instance->HasObject());

  std::vector<std::string> shown;
  // Start values that no expected outcome shares: a list box answers -1 for no selection, and
  // Configure is expected to give 0 or -1, so a step or call that never ran shows up.
  int firstSelection = -2;
  int result = 1;
  const bool done = RunWithSteps(
      [&] { result = instance->Configure(); }, {[&] {
        HWND dialog = FindDialog(kDialogCaption);
        if (!dialog) return false;
        shown = ListTexts(dialog);
        firstSelection = static_cast<int>(SendDlgItemMessageA(dialog, kListId, LB_GETCURSEL, 0, 0));
        harness::SaveScreenshot("stackpick_dialog.png", dialog);
        // LB_SETCURSEL sends the dialog no selection notice, so the stored path shows that the
        // selection is read at the accept. The accept is posted, not sent, so this step returns
        // before the dialog handles it.
        SendDlgItemMessageA(dialog, kListId, LB_SETCURSEL, 3, 0);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
      }});
  EXPECT_TRUE(done);
  EXPECT_EQ(0, result);
  // Rows come depth first, each panel before its contents, and join the names with "/"; the Option
  // of the same node joins them with a tab, so row 3 is stored as "A\tサブ\t表".
  EXPECT_EQ((std::vector<std::string>{"A", "A/B", "A/サブ", "A/サブ/表", "C", "空"}), shown);
  EXPECT_EQ(2, firstSelection);
  EXPECT_EQ("A\tサブ\t表", std::string(instance->GetOptionString()));
  EXPECT_EQ(1, owner_.RootAsks());

  // Cancelled: the path stays.
  EXPECT_TRUE(RunWithSteps([&] { result = instance->Configure(); }, {[&] {
                             HWND dialog = FindDialog(kDialogCaption);
                             if (!dialog) return false;
                             firstSelection = static_cast<int>(
                                 SendDlgItemMessageA(dialog, kListId, LB_GETCURSEL, 0, 0));
                             // Row 0 is selected before cancelling; an Option still naming row 3
                             // afterwards proves that the selection was dropped.
                             SendDlgItemMessageA(dialog, kListId, LB_SETCURSEL, 0, 0);
                             PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                             return true;
                           }}));
  EXPECT_EQ(-1, result);
  // The second opening starts on row 3, the path stored by the first, and no longer on row 2 from
  // the initial Option.
  EXPECT_EQ(3, firstSelection);
  EXPECT_EQ("A\tサブ\t表", std::string(instance->GetOptionString()));

  // A path no longer in the tree opens on the first entry.
  std::unique_ptr<CPluginInstance> gone = Make(PLUGIN_INDEX_CONFIGURE, "消えた");
  EXPECT_TRUE(RunWithSteps([&] { result = gone->Configure(); }, {[&] {
                             HWND dialog = FindDialog(kDialogCaption);
                             if (!dialog) return false;
                             firstSelection = static_cast<int>(
                                 SendDlgItemMessageA(dialog, kListId, LB_GETCURSEL, 0, 0));
                             PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                             return true;
                           }}));
  EXPECT_EQ(0, firstSelection);
  EXPECT_EQ(0, result);
  // Accepting without touching the list replaces the missing path with that of the preselected
  // first row.
  EXPECT_EQ("A", std::string(gone->GetOptionString()));
}

TEST_F(StackpickLibrary, AnEmptyTreeCannotBeAcceptedAndNoTreeOpensNothing) {
  std::unique_ptr<cmdlib::CCmdDir> empty(Panel("SetingRoot"));
  owner_.SetTree(empty.get());
  std::unique_ptr<CPluginInstance> instance = Make(PLUGIN_INDEX_CONFIGURE, "A");
  int result = 1;
  bool stayedOpen = false;
  EXPECT_TRUE(RunWithSteps([&] { result = instance->Configure(); },
                           {[&] {
                              HWND dialog = FindDialog(kDialogCaption);
                              if (!dialog) return false;
                              // With no rows there is no selection, so this accept must leave the
                              // dialog open; the next step looks for it again and closes it by
                              // cancelling.
                              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                              return true;
                            },
                            [&] {
                              // The accept with nothing selected has been handled by now.
                              HWND dialog = FindDialog(kDialogCaption);
                              stayedOpen = dialog != nullptr;
                              if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                              return true;
                            }}));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(-1, result);
  EXPECT_EQ("A", std::string(instance->GetOptionString()));

  owner_.SetTree(nullptr);
  // Called without steps because no dialog is expected; one that opened here would have nobody to
  // close it.
  EXPECT_EQ(-1, instance->Configure());
  EXPECT_EQ(nullptr, FindDialog(kDialogCaption));
}

// The shared list made by the test beforehand, as a run nested in another would find it.
class SharedList {
 public:
  // Creates the named mapping and copies `size` bytes to its start; `size` may be 2600 at most.
  // New pagefile-backed memory is zeroed, so shorter contents are followed by zeros, while exactly
  // 2600 nonzero bytes leave no terminator.
  explicit SharedList(const void* bytes, std::size_t size) {
    m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 2600,
                                   "_Tavrin_DLL_Stackpick");
    m_view = m_mapping
                 ? static_cast<char*>(MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 2600))
                 : nullptr;
    if (m_view) std::memcpy(m_view, bytes, size);
  }
  ~SharedList() {
    // The view and the handle each keep the named mapping alive, so both must go before
    // SharedListExists() can answer false.
    if (m_view) UnmapViewOfFile(m_view);
    if (m_mapping) CloseHandle(m_mapping);
  }
  bool Valid() const { return m_view != nullptr; }
  // Bounded by the mapping's size, as the list may have no terminator.
  std::string Text() const { return std::string(m_view, strnlen(m_view, 2600)); }

 private:
  HANDLE m_mapping = nullptr;
  char* m_view = nullptr;
};

bool SharedListExists() {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, "_Tavrin_DLL_Stackpick");
  if (!mapping) return false;
  // Closed at once, since an open handle would itself keep the list in existence and falsify later
  // checks.
  CloseHandle(mapping);
  return true;
}

TEST_F(StackpickLibrary, TheSharedListGuardsRunsAndIsGoneAfterThem) {
  // Only empty panels: nothing in them starts a program.
  std::unique_ptr<cmdlib::CCmdDir> tree(Panel("Dir1"));
  cmdlib::CCmdDir* a = Panel("A");
  a->PushCNode(Panel("内"));
  tree->PushCNode(a);
  tree->PushCNode(Panel("空"));
  owner_.SetTree(tree.get());
  // A mapping left over under this name would be opened instead of a new one, and its entries
  // would decide which runs are refused.
  ASSERT_FALSE(SharedListExists());

  // An empty panel runs nothing and answers 0; the list is gone after the run.
  std::unique_ptr<CPluginInstance> emptyPanel = Make(1, "空");
  EXPECT_EQ(0, emptyPanel->Execute());
  EXPECT_EQ(1, owner_.RootAsks());
  EXPECT_FALSE(SharedListExists());
  // A path that is not in the tree: -1, silently.
  EXPECT_EQ(-1, Make(1, "無い")->Execute());

  {
    // Listed by an outer run: nothing is run, the tree is not even asked for.
    const char outer[] = "\rA\n\r空\n";
    // sizeof counts the literal's terminator, which is copied too.
    SharedList list(outer, sizeof outer);
    ASSERT_TRUE(list.Valid());
    // Counted from here because the runs above have already asked for the tree.
    const int asks = owner_.RootAsks();
    EXPECT_EQ(0, Make(1, "空")->Execute());
    EXPECT_EQ(asks, owner_.RootAsks());
    // An unlisted path is added for the runs nested in this one and runs.
    EXPECT_EQ(0, Make(1, "A\t内")->Execute());
    EXPECT_EQ(asks + 1, owner_.RootAsks());
    // "A" being listed does not block "A\t内", as whole paths are compared. The new entry is still
    // there after its run has ended, because this object holds the mapping open.
    EXPECT_EQ(std::string("\rA\n\r空\n\rA\t内\n"), list.Text());
  }
  EXPECT_FALSE(SharedListExists());
}

TEST_F(StackpickLibrary, AFullUnterminatedListIsRefusedWithItsBox) {
  std::unique_ptr<cmdlib::CCmdDir> tree = FixtureTree();
  owner_.SetTree(tree.get());
  // Fills the mapping to its last byte, so a search for the end of the list finds no zero within
  // it.
  const std::string full(2600, 'q');
  SharedList list(full.data(), full.size());
  ASSERT_TRUE(list.Valid());
  std::string boxText;
  int result = 1;
  EXPECT_TRUE(RunWithSteps([&] { result = Make(1, "空")->Execute(); }, {[&] {
                             HWND box = FindDialog("CStackpick");
                             if (!box) return false;
                             // 0xFFFF is the control id of the text in a standard message box.
                             boxText = harness::WindowText(GetDlgItem(box, 0xFFFF));
                             PostMessageA(box, WM_COMMAND, IDOK, 0);
                             return true;
                           }}));
  EXPECT_EQ(-1, result);
  EXPECT_EQ("Max File Size", boxText);
  // The refusal comes before the owner is asked for its tree, so nothing of the panel was looked
  // up or run.
  EXPECT_EQ(0, owner_.RootAsks());
}

}  // namespace
