// The tree iterator's order, paths and look-ups on small trees, and the display form of a path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdListIterator.h"
#include "CmdNode.h"
#include "CmdPlugin.h"
#include "NodeError.h"
#include "TabToSlash.h"

namespace {

int g_nodeErrors = 0;

}  // namespace

// The test program's own report: a leaf asked for children would report here instead of showing
// a box, and the tests require that none does.
namespace cmdlib {
void ReportNodeError(const char*, const char*) {
  ++g_nodeErrors;
}
}  // namespace cmdlib

namespace {

using cmdlib::CCmdDir;
using cmdlib::CCmdNode;

CCmdDir* Panel(const char* name) {
  return new CCmdDir(name, "Auto", "0", "", "", "", "Linkage");
}
CCmdNode* Command(const char* name) {
  return new cmdlib::CCmdElem(name, "notepad.exe", "", "", "Normal", "0", "");
}
CCmdNode* Plugin(const char* name) {
  return new cmdlib::CCmdPlugin(name, "Stackpick", "", "", "0", "3");
}

// root "Dir1"
//   "A"        panel
//     "B"        command
//     "サブ"     panel
//       "表"       command (0x95 0x5C: a trail byte that is a backslash)
//     "b"        command
//   "A"        command, the same name as the panel before it
//   "P"        plug-in button
//   "空"       empty panel
std::unique_ptr<CCmdDir> SampleTree() {
  std::unique_ptr<CCmdDir> root(Panel("Dir1"));
  CCmdDir* a = Panel("A");
  a->PushCNode(Command("B"));
  CCmdDir* sub = Panel("サブ");
  sub->PushCNode(Command("表"));
  a->PushCNode(sub);
  a->PushCNode(Command("b"));
  root->PushCNode(a);
  root->PushCNode(Command("A"));
  root->PushCNode(Plugin("P"));
  root->PushCNode(Panel("空"));
  return root;
}

std::vector<std::string> Walked(CCmdListIterator& list) {
  std::vector<std::string> names;
  for (CCmdNode* node = list.Current(); node != nullptr; list.Advance(), node = list.Current()) {
    names.push_back(node->GetName());
  }
  return names;
}

class IteratorTest : public ::testing::Test {
 protected:
  void SetUp() override { g_nodeErrors = 0; }
  void TearDown() override { EXPECT_EQ(0, g_nodeErrors) << "a leaf was asked for children"; }
};

TEST_F(IteratorTest, ListsEveryNodeInPreOrderWithTabJoinedPaths) {
  std::unique_ptr<CCmdDir> root = SampleTree();
  CCmdListIterator list;
  EXPECT_EQ(nullptr, list.Current());
  ASSERT_TRUE(list.Build(root.get()));
  const std::vector<std::string> expected = {"A",    "A\tB", "A\tサブ", "A\tサブ\t表",
                                             "A\tb", "A",    "P",       "空"};
  EXPECT_EQ(expected, list.PathList());
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(expected[i], list.PathAt(i));
  EXPECT_EQ((std::vector<std::string>{"A", "B", "サブ", "表", "b", "A", "P", "空"}), Walked(list));
  // The cursor stays past the end, and a new Build starts it again.
  list.Advance();
  EXPECT_EQ(nullptr, list.Current());
  list.Build(root.get());
  EXPECT_EQ(root->GetCNode(0), list.Current());
}

TEST_F(IteratorTest, FindTakesTheFirstWholeCaseSensitiveMatchInTreeOrder) {
  std::unique_ptr<CCmdDir> root = SampleTree();
  CCmdDir* a = static_cast<CCmdDir*>(root->GetCNode(0));
  CCmdDir* sub = static_cast<CCmdDir*>(a->GetCNode(1));
  CCmdListIterator list;
  list.Build(root.get());
  const struct {
    const char* path;
    int index;
    CCmdNode* node;
  } cases[] = {
      {"A", 0, a},  // the panel comes before the command of the same name
      {"A\tB", 1, a->GetCNode(0)},
      {"A\tb", 4, a->GetCNode(2)},
      {"A\tサブ\t表", 3, sub->GetCNode(0)},
      {"P", 6, root->GetCNode(2)},
      {"a\tB", -1, nullptr},  // letter case counts
      {"A\t", -1, nullptr},   // whole paths only
      {"A\tサ", -1, nullptr},
      {"サブ", -1, nullptr},  // a path starts at the first level
      {"A/B", -1, nullptr},   // the display form is never looked up
      {"", -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.index, list.IndexOf(c.path));
    EXPECT_EQ(c.node, list.Find(c.path));
  }
  // Out-of-range indices give nothing rather than reading past the list.
  EXPECT_EQ(nullptr, list.NodeAt(-1));
  EXPECT_EQ(nullptr, list.NodeAt(list.Count()));
  EXPECT_EQ("", list.PathAt(list.Count()));
}

TEST_F(IteratorTest, TwoSiblingsOfOneNameAlwaysFindTheFirst) {
  std::unique_ptr<CCmdDir> root(Panel("Dir1"));
  root->PushCNode(Command("同"));
  root->PushCNode(Command("同"));
  CCmdListIterator list;
  list.Build(root.get());
  EXPECT_EQ((std::vector<std::string>{"同", "同"}), list.PathList());
  EXPECT_EQ(root->GetCNode(0), list.Find("同"));
}

TEST_F(IteratorTest, EmptyRootsALeafRootAndASubTree) {
  CCmdListIterator list;
  // An empty panel, and no tree at all: no entries, Current gives null at once.
  std::unique_ptr<CCmdDir> empty(Panel("Dir1"));
  list.Build(empty.get());
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ(nullptr, list.Current());
  EXPECT_EQ(nullptr, list.Find(""));
  list.Build(nullptr);
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ(nullptr, list.Current());

  // A command as the root: one entry, its name and a TAB; Current gives it once.
  std::unique_ptr<CCmdNode> command(Command("単"));
  list.Build(command.get());
  EXPECT_EQ(std::vector<std::string>{"単\t"}, list.PathList());
  EXPECT_EQ(command.get(), list.Current());
  list.Advance();
  EXPECT_EQ(nullptr, list.Current());

  // A found panel as the root: its whole sub-tree without the panel itself, paths from below it.
  std::unique_ptr<CCmdDir> root = SampleTree();
  CCmdListIterator outer;
  outer.Build(root.get());
  list.Build(outer.Find("A"));
  EXPECT_EQ((std::vector<std::string>{"B", "サブ", "サブ\t表", "b"}), list.PathList());
}

TEST(TabToSlash, WritesASlashForEveryTabAndKeepsDoubleByteCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"A", "A"},
      {"A\tB", "A/B"}, {"\t\t", "//"},
      {"単\t", "単/"}, {"サブ\t表\tソ", "サブ/表/ソ"},  // trail bytes 0x5C stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, TabToSlash(c.first)) << c.first;
}

}  // namespace
