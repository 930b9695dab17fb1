// Table tests of the conversion between a command tree and the button-settings window's items,
// over an in-memory tree of items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CmdConst.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "TestSupport.h"
#include "TreeConversion.h"

using launcherlogic::NodeItemTree;

namespace {

// Items held in a vector; item i + 1 is entry i. Images come from a fixed rule, so the test sees
// which rule each item went through.
class MemoryItemTree : public NodeItemTree {
 public:
  struct Entry {
    Item parent;
    std::string text;
    int image;
    std::unique_ptr<cmdlib::CCmdNode> node;
  };

  Item AppendItem(Item parent, const std::string& text, int image,
                  cmdlib::CCmdNode* node) override {
    if (refuseText == text) return 0;
    entries.push_back(Entry{parent, text, image, std::unique_ptr<cmdlib::CCmdNode>(node)});
    return entries.size();
  }
  Item FirstChild(Item item) const override { return After(item, 0); }
  Item NextSibling(Item item) const override { return After(entries[item - 1].parent, item); }
  cmdlib::CCmdNode* NodeOf(Item item) const override { return entries[item - 1].node.get(); }
  int PanelImage(const cmdlib::CCmdNode& panel) override {
    return panel.GetParmString(PARM_ICONFILE)[0] ? 10 : launcherlogic::kImagePanel;
  }
  int CommandImage(const cmdlib::CCmdNode&) override { return 20; }

  // The first child of `parent` after `previous` (0: from the start).
  Item After(Item parent, Item previous) const {
    for (Item i = previous + 1; i <= entries.size(); ++i) {
      if (entries[i - 1].parent == parent) return i;
    }
    return 0;
  }

  std::vector<Entry> entries;
  std::string refuseText;
};

cmdlib::CCmdDir* Panel(const char* name, const char* direction, const char* iconFile, const char* x,
                       const char* y, const char* link) {
  return new cmdlib::CCmdDir(name, direction, "3", iconFile, x, y, link);
}

// Every node kind at several depths: Japanese names whose second byte is 0x5C ("表", "ソ"),
// an empty panel, a standalone panel with its place, a linked one without, a plug-in button with
// its instance number and texts, commands with every size.
std::unique_ptr<cmdlib::CCmdDir> SourceTree() {
  std::unique_ptr<cmdlib::CCmdDir> root(new cmdlib::CCmdDir("Dir1", "Right", "0", "", "", "", ""));
  root->PushCNode(new cmdlib::CCmdElem("表計算", "C:\\表\\calc.exe", "/a \"x y\"", "D:\\ソフト",
                                       "Max", "2", "C:\\icons\\表.ico"));
  root->PushCNode(Panel("空のパネル", "Up", "", "", "", "Linkage"));
  cmdlib::CCmdDir* standalone = Panel("独立ソ", "Left", "C:\\ソ.ico", "640", "-20", "Standalone");
  standalone->PushCNode(new cmdlib::CCmdElem("メモ", "notepad.exe", "", "", "Min", "0", ""));
  cmdlib::CCmdDir* inner = Panel("内側", "Down", "", "", "", "Linkage");
  inner->PushCNode(
      new cmdlib::CCmdPlugin("TestPlugin_00007", "TestPlugin", "a=1;b=2", "作業\\表", "0", "7"));
  inner->PushCNode(Panel("孫の空", "Auto", "", "1", "2", "Standalone"));
  standalone->PushCNode(inner);
  standalone->PushCNode(new cmdlib::CCmdElem("後", "http://example.org/", "", "", "", "0", ""));
  root->PushCNode(standalone);
  root->PushCNode(new cmdlib::CCmdPlugin("Top", "TestCommand", "", "", "0", "0"));
  return root;
}

TEST(TreeConversion, ItemsBackToNodesGiveTheSourceTree) {
  const std::unique_ptr<cmdlib::CCmdDir> source = SourceTree();
  MemoryItemTree items;
  launcherlogic::FillItems(items, *source, 0);

  cmdlib::CCmdDir rebuilt("Dir1", "Right", "0", "", "", "", "");
  launcherlogic::CollectNodes(items, 0, rebuilt);
  EXPECT_EQ(DumpTree(source.get()), DumpTree(&rebuilt));

  // A second round from the rebuilt tree changes nothing either.
  MemoryItemTree again;
  launcherlogic::FillItems(again, rebuilt, 0);
  cmdlib::CCmdDir twice("Dir1", "Right", "0", "", "", "", "");
  launcherlogic::CollectNodes(again, 0, twice);
  EXPECT_EQ(DumpTree(source.get()), DumpTree(&twice));
}

TEST(TreeConversion, ItemsAreDepthFirstWithOwnNodesAndImagesByKind) {
  std::unique_ptr<cmdlib::CCmdDir> source = SourceTree();
  MemoryItemTree items;
  launcherlogic::FillItems(items, *source, 0);

  struct Expected {
    NodeItemTree::Item parent;
    const char* text;
    int image;
    int type;
  };
  const Expected expected[] = {
      {0, "表計算", 20, CMDTYPE_ELEM},
      {0, "空のパネル", launcherlogic::kImagePanel, CMDTYPE_DIR},
      {0, "独立ソ", 10, CMDTYPE_DIR},
      {3, "メモ", 20, CMDTYPE_ELEM},
      {3, "内側", launcherlogic::kImagePanel, CMDTYPE_DIR},
      {5, "TestPlugin_00007", launcherlogic::kImagePlugin, CMDTYPE_PLUGIN},
      {5, "孫の空", launcherlogic::kImagePanel, CMDTYPE_DIR},
      {3, "後", 20, CMDTYPE_ELEM},
      {0, "Top", launcherlogic::kImagePlugin, CMDTYPE_PLUGIN},
  };
  ASSERT_EQ(std::size(expected), items.entries.size());
  for (std::size_t i = 0; i < items.entries.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    const MemoryItemTree::Entry& entry = items.entries[i];
    EXPECT_EQ(expected[i].parent, entry.parent);
    EXPECT_EQ(expected[i].text, entry.text);
    EXPECT_EQ(expected[i].image, entry.image);
    ASSERT_NE(nullptr, entry.node);
    EXPECT_EQ(expected[i].type, entry.node->GetType());
    EXPECT_STREQ(expected[i].text, entry.node->GetName());
    // A panel item's node is childless: its children are items.
    if (entry.node->IsDir()) {
      EXPECT_EQ(0, entry.node->Size());
    }
  }

  // The items hold copies: changing the source afterwards reaches none of them.
  source->GetCNode(0)->SetParmString(PARM_VALUE, "changed");
  source->GetCNode(2)->SetParmInt(PARM_POSX, 1);
  EXPECT_STREQ("C:\\表\\calc.exe", items.entries[0].node->GetParmString(PARM_VALUE));
  EXPECT_EQ(640, items.entries[2].node->GetParmInt(PARM_POSX));
  EXPECT_EQ(-20, items.entries[2].node->GetParmInt(PARM_POSY));
  EXPECT_EQ(HIDELINK_STANDALONE, items.entries[2].node->GetParmInt(PARM_HIDELINK));
  EXPECT_EQ(DIRECTION_LEFT, items.entries[2].node->GetParmInt(PARM_DIRECTION));
  EXPECT_EQ(3, items.entries[2].node->GetParmInt(PARM_ICON));
}

TEST(TreeConversion, CollectedNodesAreIndependentOfTheItems) {
  MemoryItemTree items;
  launcherlogic::FillItems(items, *SourceTree(), 0);
  cmdlib::CCmdDir rebuilt("Dir1", "Auto", "0", "", "", "", "");
  launcherlogic::CollectNodes(items, 0, rebuilt);
  const std::string before = DumpTree(&rebuilt);
  items.entries[3].node->SetName("改名");
  items.entries[5].node->SetParmString(PARM_OPTION, "changed");
  items.entries.clear();  // frees every item's node
  EXPECT_EQ(before, DumpTree(&rebuilt));
}

// An item that cannot be made leaves its node with the caller (freed, not leaked: the sanitizer
// build checks) and its subtree out; the rest goes on.
TEST(TreeConversion, AnItemThatCannotBeMadeLeavesItsSubtreeOut) {
  MemoryItemTree items;
  items.refuseText = "独立ソ";
  launcherlogic::FillItems(items, *SourceTree(), 0);
  std::vector<std::string> texts;
  for (const auto& entry : items.entries) texts.push_back(entry.text);
  EXPECT_EQ((std::vector<std::string>{"表計算", "空のパネル", "Top"}), texts);
}

}  // namespace
