// Tests of the command-tree nodes: layout contract, text conversions, parameters, children, Clone.
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "TestSupport.h"
#include "VirtualTableEntry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using cmdlib::CCmdDir;
using cmdlib::CCmdElem;
using cmdlib::CCmdNode;
using cmdlib::CCmdPlugin;
#if defined(__GNUC__)
using abitest::TableEntry;
#endif

namespace {

// A panel with no children whose texts convert to direction Auto, icon 0, position -1/-1 and
// Linkage, so a test changes only what it is about.
std::unique_ptr<CCmdDir> MakeDir(const char* name = "d") {
  return std::make_unique<CCmdDir>(name, "0", "0", "", "", "", "");
}

// The size check has to come first: with a tail longer than the text the unsigned subtraction
// would wrap, and compare would throw out_of_range.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- Layout shared with plug-ins -------------------------------------------------------------

// Reads the name pointer and the directory flag at the contract's raw offsets, as a plug-in built
// apart from the launcher does.
TEST(NodeLayout, NameAndFlagSitAtTheContractOffsets) {
  CCmdDir dir("パネル", "0", "0", "", "", "", "");
  CCmdElem elem("コマンド", "v", "", "", "", "0", "");
  CCmdPlugin plugin("時計", "Clock", "", "", "", "0");
  // Only the panel carries the flag 1; commands and plug-in nodes both carry 0, so the flag alone
  // does not tell those two apart.
  const struct {
    const CCmdNode* node;
    int flag;
  } cases[] = {{&dir, 1}, {&elem, 0}, {&plugin, 0}};
  for (const auto& c : cases) {
    const char* bytes = reinterpret_cast<const char*>(c.node);
    const char* name = nullptr;
    // Starts at a value that is neither 0 nor 1, so a flag that was not read cannot pass for a
    // right one.
    std::int32_t flag = -1;
    // The first pointer-sized slot holds the virtual table pointer, so the name pointer follows it
    // and the flag follows the name: offsets 8 and 16 with 8-byte pointers, 4 and 8 with 4-byte
    // ones. memcpy reads them without breaking the aliasing rules.
    std::memcpy(&name, bytes + sizeof(void*), sizeof(name));
    std::memcpy(&flag, bytes + 2 * sizeof(void*), sizeof(flag));
    // Compares the addresses, not the texts: the slot must hold the very pointer that GetName
    // returns.
    EXPECT_EQ(name, c.node->GetName());
    EXPECT_EQ(flag, c.flag);
  }
}

#if defined(__GNUC__)
// The destructor takes the first two entries in this ABI (complete and deleting forms); the nine
// operations follow in the order the plug-ins call them by.
TEST(NodeLayout, VirtualOperationsKeepTheirOrder) {
  // Entries count from 0. A virtual function inserted or moved before Clone shifts the ones after
  // it, and a plug-in built on the old order would then call the wrong operation.
  EXPECT_EQ(TableEntry(&CCmdNode::PushCNode), 2);
  EXPECT_EQ(TableEntry(&CCmdNode::Size), 3);
  EXPECT_EQ(TableEntry(&CCmdNode::GetCNode), 4);
  EXPECT_EQ(TableEntry(&CCmdNode::GetType), 5);
  EXPECT_EQ(TableEntry(&CCmdNode::GetParmString), 6);
  EXPECT_EQ(TableEntry(&CCmdNode::GetParmInt), 7);
  EXPECT_EQ(TableEntry(&CCmdNode::SetParmString), 8);
  EXPECT_EQ(TableEntry(&CCmdNode::SetParmInt), 9);
  EXPECT_EQ(TableEntry(&CCmdNode::Clone), 10);
}
#endif

// ---- Constructor conversions ----------------------------------------------------------------

TEST(NodeConstruction, PanelTextsConvert) {
  // Direction and link texts must match exactly, case and blanks included; others fall back to
  // Auto and Linkage, so "Standalone " gives Linkage. A number that cannot be read becomes 0 for
  // the icon but -1 for a position. Six characters are read: "1234567" gives 123456, and "     -9"
  // is cut to five blanks and a minus sign, which holds no digit and gives -1.
  const struct {
    const char* direction;
    const char* icon;
    const char* posX;
    const char* posY;
    const char* hideLink;
    int wantDirection, wantIcon, wantX, wantY, wantLink;
  } cases[] = {
      {"auto", "", "", "", "linkage", DIRECTION_AUTO, 0, -1, -1, HIDELINK_LINKAGE},
      {"Left", "3", "-20", "abc", "", DIRECTION_LEFT, 3, -20, -1, HIDELINK_LINKAGE},
      {"Up", "1234567", "1234567", "-1200", "Standalone", DIRECTION_UP, 123456, 123456, -1200,
       HIDELINK_STANDALONE},
      {"Down", "abc", "  12", "+7", "standalone", DIRECTION_DOWN, 0, 12, 7, HIDELINK_LINKAGE},
      {"Right", "-5x", "0", "-", "Linkage", DIRECTION_RIGHT, -5, 0, -1, HIDELINK_LINKAGE},
      // Only the first six characters count, blanks included.
      {"LEFT", "      7", "     -9", "0000001", "Standalone ", DIRECTION_AUTO, 0, -1, 0,
       HIDELINK_LINKAGE},
      {"0", "0", "", "", "", DIRECTION_AUTO, 0, -1, -1, HIDELINK_LINKAGE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("direction=") + c.direction + " icon=" + c.icon + " x=" + c.posX);
    CCmdDir dir("n", c.direction, c.icon, "f.ico", c.posX, c.posY, c.hideLink);
    EXPECT_EQ(dir.GetParmInt(PARM_DIRECTION), c.wantDirection);
    EXPECT_EQ(dir.GetParmInt(PARM_ICON), c.wantIcon);
    EXPECT_EQ(dir.GetParmInt(PARM_POSX), c.wantX);
    EXPECT_EQ(dir.GetParmInt(PARM_POSY), c.wantY);
    EXPECT_EQ(dir.GetParmInt(PARM_HIDELINK), c.wantLink);
    EXPECT_STREQ(dir.GetParmString(PARM_ICONFILE), "f.ico");
    EXPECT_EQ(dir.IsDir(), 1);
    EXPECT_EQ(dir.GetType(), CMDTYPE_DIR);
    EXPECT_EQ(dir.Size(), 0);
    // Room for 15 children is there before the first push, while Size still answers 0.
    EXPECT_EQ(dir.Capacity(), 15);
  }
}

TEST(NodeConstruction, CommandTextsConvert) {
  // Unlike a panel's numbers, a command's icon is not cut at six characters: "1234567" stays
  // whole, and a number too large for an int stops at INT_MAX or INT_MIN. Size texts match
  // exactly, so "min" and "Max " both become Normal.
  const struct {
    const char* size;
    const char* icon;
    int wantSize, wantIcon;
    const char* wantSizeText;
  } cases[] = {
      {"Min", "1234567", CMDSIZE_MIN, 1234567, "Min"},
      {"Max", "-2", CMDSIZE_MAX, -2, "Max"},
      {"NORMAL", "", CMDSIZE_NORMAL, 0, "Normal"},
      {"normal", "abc", CMDSIZE_NORMAL, 0, "Normal"},
      {"", " 42x", CMDSIZE_NORMAL, 42, "Normal"},
      {"min", "99999999999", CMDSIZE_NORMAL, INT_MAX, "Normal"},
      {"Max ", "-99999999999", CMDSIZE_NORMAL, INT_MIN, "Normal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("size=") + c.size + " icon=" + c.icon);
    CCmdElem elem("名前", "C:\\ソフト\\a.exe", "-x", "C:\\", c.size, c.icon, "i.ico");
    EXPECT_EQ(elem.GetParmInt(PARM_SIZE), c.wantSize);
    // The text comes back in its standard form, not as it was passed in: "NORMAL" and even an
    // empty text read back as "Normal".
    EXPECT_STREQ(elem.GetParmString(PARM_SIZE), c.wantSizeText);
    EXPECT_EQ(elem.GetParmInt(PARM_ICON), c.wantIcon);
    EXPECT_STREQ(elem.GetName(), "名前");
    EXPECT_STREQ(elem.GetParmString(PARM_VALUE), "C:\\ソフト\\a.exe");
    EXPECT_STREQ(elem.GetParmString(PARM_OPTION), "-x");
    EXPECT_STREQ(elem.GetParmString(PARM_WORK), "C:\\");
    EXPECT_STREQ(elem.GetParmString(PARM_ICONFILE), "i.ico");
    EXPECT_EQ(elem.IsDir(), 0);
    EXPECT_EQ(elem.GetType(), CMDTYPE_ELEM);
  }
}

TEST(NodeConstruction, PluginTextsConvert) {
  // A plug-in node takes its size as a number, not as a word: "5" gives 5, while "Normal" has no
  // digits and gives 0.
  const struct {
    const char* size;
    const char* uno;
    int wantSize, wantUno;
  } cases[] = {
      {"", "", 0, 0}, {"5", "12", 5, 12}, {"x", "-3", 0, -3}, {"Normal", "7777777", 0, 7777777}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("size=") + c.size + " uno=" + c.uno);
    CCmdPlugin plugin("時計", "Titlechime", "opt", "work", c.size, c.uno);
    EXPECT_EQ(plugin.GetParmInt(PARM_SIZE), c.wantSize);
    // The size has no text form here; it reads as empty even when the number is 5.
    EXPECT_STREQ(plugin.GetParmString(PARM_SIZE), "");
    EXPECT_EQ(plugin.GetParmInt(PARM_UNO), c.wantUno);
    // PARM_ICON and PARM_UNO read the same stored number.
    EXPECT_EQ(plugin.GetParmInt(PARM_ICON), c.wantUno);
    EXPECT_STREQ(plugin.GetParmString(PARM_VALUE), "Titlechime");
    EXPECT_STREQ(plugin.GetParmString(PARM_OPTION), "opt");
    EXPECT_STREQ(plugin.GetParmString(PARM_WORK), "work");
    EXPECT_EQ(plugin.GetType(), CMDTYPE_PLUGIN);
    EXPECT_EQ(plugin.IsDir(), 0);
  }
}

TEST(NodeConstruction, TextsAreCopied) {
  char name[] = "abc";
  char value[] = "v";
  CCmdElem elem(name, value, "", "", "", "0", "");
  // Overwrites the caller's buffers after construction. A node that had kept the pointers instead
  // of copying the texts would now show "Xbc" and "X".
  name[0] = 'X';
  value[0] = 'X';
  EXPECT_STREQ(elem.GetName(), "abc");
  EXPECT_STREQ(elem.GetParmString(PARM_VALUE), "v");
}

// ---- Parameter operations -------------------------------------------------------------------

TEST(NodeParameters, PanelDirectionAndLinkTexts) {
  auto dir = MakeDir();
  // The steps run in order on one panel, so each row also depends on the rows before it. An
  // unknown text leaves the old value: after "Left", both "Down " and "down" keep 4, where the
  // constructor would have fallen back to Auto. Numbers are stored unchecked, and one without a
  // text of its own reads as "Auto" or "Standalone": direction 9 and link 7 do so.
  const struct {
    std::function<void(CCmdDir&)> change;
    int wantDirection;
    const char* wantDirectionText;
    int wantLink;
    const char* wantLinkText;
  } steps[] = {
      {[](CCmdDir& d) { d.SetParmString(PARM_DIRECTION, "Left"); }, 4, "Left", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmString(PARM_DIRECTION, "Down "); }, 4, "Left", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmString(PARM_DIRECTION, "down"); }, 4, "Left", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmInt(PARM_DIRECTION, 9); }, 9, "Auto", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmString(PARM_DIRECTION, "Up"); }, 1, "Up", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmString(PARM_DIRECTION, "Auto"); }, 0, "Auto", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmString(PARM_HIDELINK, "Standalone"); }, 0, "Auto", 0,
       "Standalone"},
      {[](CCmdDir& d) { d.SetParmString(PARM_HIDELINK, "Linkage"); }, 0, "Auto", 1, "Linkage"},
      {[](CCmdDir& d) { d.SetParmString(PARM_HIDELINK, "linkage"); }, 0, "Auto", 0, "Standalone"},
      {[](CCmdDir& d) { d.SetParmInt(PARM_HIDELINK, 7); }, 0, "Auto", 7, "Standalone"},
  };
  int step = 0;
  for (const auto& s : steps) {
    // The number in the trace is the row's place in the table, counted from 0.
    SCOPED_TRACE("step " + std::to_string(step++));
    s.change(*dir);
    EXPECT_EQ(dir->GetParmInt(PARM_DIRECTION), s.wantDirection);
    EXPECT_STREQ(dir->GetParmString(PARM_DIRECTION), s.wantDirectionText);
    EXPECT_EQ(dir->GetParmInt(PARM_HIDELINK), s.wantLink);
    EXPECT_STREQ(dir->GetParmString(PARM_HIDELINK), s.wantLinkText);
  }
}

TEST(NodeParameters, IntsAreStoredUncheckedAndTextsReplaced) {
  auto dir = MakeDir();
  dir->SetParmInt(PARM_ICON, -77);
  // The six-character cut belongs to the constructor's text conversion; a number set directly
  // keeps its full range.
  dir->SetParmInt(PARM_POSX, INT_MIN);
  dir->SetParmInt(PARM_POSY, INT_MAX);
  dir->SetParmString(PARM_ICONFILE, "C:\\表\\a.ico");
  EXPECT_EQ(dir->GetParmInt(PARM_ICON), -77);
  EXPECT_EQ(dir->GetParmInt(PARM_POSX), INT_MIN);
  EXPECT_EQ(dir->GetParmInt(PARM_POSY), INT_MAX);
  EXPECT_STREQ(dir->GetParmString(PARM_ICONFILE), "C:\\表\\a.ico");

  CCmdElem elem("e", "", "", "", "", "", "");
  elem.SetParmInt(PARM_SIZE, 2);
  EXPECT_STREQ(elem.GetParmString(PARM_SIZE), "Max");
  elem.SetParmInt(PARM_SIZE, 1);
  EXPECT_STREQ(elem.GetParmString(PARM_SIZE), "Min");
  // The stored number and its text part ways here: -4 is kept as it is, but only 1 and 2 have
  // words of their own in these checks, so the text is "Normal".
  elem.SetParmInt(PARM_SIZE, -4);
  EXPECT_EQ(elem.GetParmInt(PARM_SIZE), -4);
  EXPECT_STREQ(elem.GetParmString(PARM_SIZE), "Normal");
  const struct {
    int id;
    const char* text;
  } texts[] = {{PARM_VALUE, "ソ\\x.exe"},
               {PARM_OPTION, "%InputBox%"},
               {PARM_WORK, "D:\\"},
               {PARM_ICONFILE, ""}};
  for (const auto& t : texts) {
    elem.SetParmString(t.id, t.text);
    EXPECT_STREQ(elem.GetParmString(t.id), t.text);
  }
  // The new text is the node's own buffer. A setter that freed the old text before copying the new
  // one would read freed memory.
  elem.SetParmString(PARM_VALUE, elem.GetParmString(PARM_VALUE));  // its own text
  EXPECT_STREQ(elem.GetParmString(PARM_VALUE), "ソ\\x.exe");

  CCmdPlugin plugin("p", "P", "", "", "", "3");
  // The shared number is changed through PARM_ICON; setting it through PARM_UNO ends the program,
  // as the death test below expects.
  plugin.SetParmInt(PARM_ICON, 41);
  EXPECT_EQ(plugin.GetParmInt(PARM_UNO), 41);
  plugin.SetParmInt(PARM_SIZE, 8);
  EXPECT_EQ(plugin.GetParmInt(PARM_SIZE), 8);
  EXPECT_STREQ(plugin.GetParmString(PARM_SIZE), "");
  plugin.SetParmString(PARM_OPTION, "a=b");
  EXPECT_STREQ(plugin.GetParmString(PARM_OPTION), "a=b");
}

TEST(NodeParameters, SetNameReplacesTheName) {
  CCmdElem elem("old", "", "", "", "", "", "");
  elem.SetName("新しい名前");
  EXPECT_STREQ(elem.GetName(), "新しい名前");
  // The name has the same hazard as the texts: the argument points into the buffer that is being
  // replaced.
  elem.SetName(elem.GetName());
  EXPECT_STREQ(elem.GetName(), "新しい名前");
}

// ---- Children ---------------------------------------------------------------------------------

TEST(NodeChildren, ArrayGrowsByFiveAndKeepsOrder) {
  // The capacity stays at 15 until the 16th child, then grows by 5 whenever the array is full: the
  // 16th child makes it 20, the 21st 25 and the 101st 105.
  auto dir = MakeDir();
  const struct {
    int children;
    int capacity;
  } marks[] = {{1, 15}, {15, 15}, {16, 20}, {20, 20}, {21, 25}, {26, 30}, {100, 100}, {101, 105}};
  int pushed = 0;
  for (const auto& m : marks) {
    // Only adds the children still lacking since the last row, so the counts in the table must
    // rise.
    while (pushed < m.children) {
      const std::string name = "c" + std::to_string(pushed++);
      // The name string dies at the end of this pass, so the later name check also relies on the
      // node having copied it.
      dir->PushCNode(new CCmdElem(name.c_str(), "", "", "", "", "0", ""));
    }
    EXPECT_EQ(dir->Size(), m.children);
    EXPECT_EQ(dir->Capacity(), m.capacity) << "after " << m.children << " children";
  }
  // Checked only after the last growth, so a child lost or moved when the array was enlarged shows
  // up here.
  for (int i = 0; i < dir->Size(); ++i)
    EXPECT_EQ(std::string(dir->GetCNode(i)->GetName()), "c" + std::to_string(i));
}

TEST(NodeChildren, OutOfRangeIndexGivesNull) {
  auto dir = MakeDir();
  // The array already has room for 15, yet index 0 gives null: the limit is Size, not Capacity.
  EXPECT_EQ(dir->GetCNode(0), nullptr);
  dir->PushCNode(new CCmdElem("a", "", "", "", "", "0", ""));
  dir->PushCNode(nullptr);  // stored unchecked; counts as a child
  // Index 1 is in range but holds the null that was pushed, while index 2 is past the end. The
  // caller gets null for both, so code that walks the children must go by Size and still check
  // each pointer.
  const struct {
    int index;
    bool present;
  } cases[] = {{-1, false}, {0, true}, {1, false}, {2, false}, {INT_MIN, false}, {INT_MAX, false}};
  for (const auto& c : cases)
    EXPECT_EQ(dir->GetCNode(c.index) != nullptr, c.present) << "index " << c.index;
  EXPECT_EQ(dir->Size(), 2);
}

TEST(NodeChildren, LeavesRefuseTreeOperationsAndGoOn) {
  CCmdElem elem("e", "", "", "", "", "0", "");
  CCmdPlugin plugin("p", "P", "", "", "", "0");
  // Both classes report under the name CCmdElem, so the header path is what tells which class
  // refused.
  const struct {
    CCmdNode* leaf;
    const char* header;
  } leaves[] = {{&elem, "common/include/CmdElem.h"}, {&plugin, "common/include/CmdPlugin.h"}};
  for (const auto& l : leaves) {
    SCOPED_TRACE(l.header);
    // The list of errors outlives a single leaf, so it is emptied for each; otherwise the second
    // leaf would find six entries instead of three.
    NodeErrors().clear();
    auto child = std::make_unique<CCmdElem>("c", "", "", "", "", "0", "");
    l.leaf->PushCNode(child.get());  // refused: the caller still owns it
    EXPECT_EQ(l.leaf->Size(), 0);
    EXPECT_EQ(l.leaf->GetCNode(0), nullptr);
    // Stops the test here when the count is wrong, because the loop below indexes three entries.
    // The order of the entries follows the order of the three calls above.
    ASSERT_EQ(NodeErrors().size(), 3u);
    const char* texts[] = {"CCmdElem::PushCNode ID Error", "CCmdElem::Size() ID Error",
                           "CCmdElem::GetCNode ID Error"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(EndsWith(NodeErrors()[i].first, l.header)) << NodeErrors()[i].first;
      EXPECT_EQ(NodeErrors()[i].second, texts[i]);
    }
  }
}

// ---- Clone ------------------------------------------------------------------------------------

std::unique_ptr<CCmdDir> SampleTree() {
  // The clone test below reaches nodes by index: root 0 is the sub-panel and root 1 the command
  // "top"; inside the sub-panel, 0 is a command and 1 a deeper panel whose only child is a plug-in
  // node.
  auto root = std::make_unique<CCmdDir>("Dir1", "Up", "2", "root.ico", "10", "20", "Standalone");
  auto* sub = new CCmdDir("表示", "Left", "5", "C:\\ソ.ico", "-1200", "", "Linkage");
  sub->PushCNode(new CCmdElem("メモ", "notepad.exe", "a b", "C:\\", "Max", "3", ""));
  auto* deeper = new CCmdDir("深い", "Down", "0", "", "", "", "");
  deeper->PushCNode(new CCmdPlugin("時計", "Clock", "o", "w", "4", "99"));
  sub->PushCNode(deeper);
  root->PushCNode(sub);
  root->PushCNode(new CCmdElem("top", "x", "", "", "Min", "0", "i"));
  return root;
}

TEST(NodeClone, DeepCopyIsIndependent) {
  auto source = SampleTree();
  const std::string before = DumpTree(source.get());
  // Clone returns a raw pointer that the caller must delete; here that happens through the base
  // class, which works because the destructor is virtual.
  std::unique_ptr<CCmdNode> copy(source->Clone());
  EXPECT_EQ(DumpTree(copy.get()), before);

  // Every node of the copy is a new object.
  const CCmdNode* sourceSub = source->GetCNode(0);
  CCmdNode* copySub = copy->GetCNode(0);
  EXPECT_NE(sourceSub, copySub);
  EXPECT_NE(sourceSub->GetCNode(1), copySub->GetCNode(1));
  // Compares pointers, since two nodes sharing one name buffer would still give equal dumps.
  EXPECT_NE(sourceSub->GetName(), copySub->GetName());

  // The changes reach the sub-panel, its command and the plug-in node two levels further down, and
  // the push alters the copy's child array, so sharing at these depths would show in the source's
  // dump.
  copySub->SetName("changed");
  copySub->SetParmString(PARM_ICONFILE, "changed.ico");
  copySub->GetCNode(0)->SetParmString(PARM_VALUE, "changed.exe");
  copySub->GetCNode(1)->GetCNode(0)->SetParmString(PARM_OPTION, "changed");
  copySub->PushCNode(new CCmdElem("extra", "", "", "", "", "0", ""));
  EXPECT_EQ(DumpTree(source.get()), before);

  // Destroys the copy while the source lives on. Anything still shared between them would now be
  // freed memory in the source.
  copy.reset();
  EXPECT_EQ(DumpTree(source.get()), before);
}

TEST(NodeClone, CopiesEveryLeafField) {
  // The four texts after the name all differ, so a copy that mixed up two of them can be told from
  // the original.
  CCmdElem elem("e", "v", "o", "w", "Max", "-8", "f");
  std::unique_ptr<CCmdNode> elemCopy(elem.Clone());
  EXPECT_EQ(DumpTree(elemCopy.get()), DumpTree(&elem));
  CCmdPlugin plugin("p", "v", "o", "w", "6", "44");
  std::unique_ptr<CCmdNode> pluginCopy(plugin.Clone());
  EXPECT_EQ(DumpTree(pluginCopy.get()), DumpTree(&plugin));
}

TEST(NodeClone, SkipsNullChildrenAndGrowsLikePush) {
  auto dir = MakeDir();
  // Of the indexes 0 to 29, the ten divisible by 3 push null, so the source counts 30 children and
  // the copy must keep 20.
  for (int i = 0; i < 30; ++i)
    dir->PushCNode(i % 3 == 0 ? nullptr
                              : new CCmdElem(std::to_string(i).c_str(), "", "", "", "", "0", ""));
  std::unique_ptr<CCmdNode> copy(dir->Clone());
  ASSERT_EQ(copy->Size(), 20);
  // The copy's array is sized by what was copied, not by the source, whose 30 children need a
  // capacity of 30.
  EXPECT_EQ(static_cast<CCmdDir*>(copy.get())->Capacity(), 20);
  int expected = 0;
  for (int i = 0; i < copy->Size(); ++i) {
    // Steps over the numbers that were pushed as null: 0 is skipped and 1 and 2 are matched, then
    // 3 is skipped and 4 and 5 are matched.
    if (expected % 3 == 0) ++expected;
    EXPECT_STREQ(copy->GetCNode(i)->GetName(), std::to_string(expected++).c_str());
  }
}

// ---- Programming errors end the program with exit code 1 --------------------------------------

#if GTEST_HAS_DEATH_TEST
TEST(NodeIdErrorsDeathTest, UnansweredIdsEndTheProgram) {
  // This style starts the test program anew for each death check instead of only forking, so the
  // child does not depend on threads of the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each call is wrapped in a function so that it runs only in the child process. Some ids can be
  // read but not set this way: the size text of a command, and PARM_UNO of a plug-in node.
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"dir get int", [] { MakeDir()->GetParmInt(PARM_VALUE); },
       "CmdDir.cpp: CCmdDir::GetParmInt ID Error"},
      {"dir set int", [] { MakeDir()->SetParmInt(PARM_UNO, 1); },
       "CmdDir.cpp: CCmdDir::SetParmInt ID Error"},
      {"dir get text", [] { MakeDir()->GetParmString(PARM_POSX); },
       "CmdDir.cpp: CCmdDir::GetParmString ID Error"},
      {"dir set text", [] { MakeDir()->SetParmString(PARM_ICON, "1"); },
       "CmdDir.cpp: CCmdDir::SetParm ID Error"},
      {"elem get int", [] { CCmdElem("e", "", "", "", "", "", "").GetParmInt(PARM_UNO); },
       "CmdElem.cpp: CCmdElem::GetParmInt ID Error"},
      {"elem set int", [] { CCmdElem("e", "", "", "", "", "", "").SetParmInt(PARM_DIRECTION, 1); },
       "CmdElem.cpp: CCmdElem::SetParmInt ID Error"},
      {"elem get text", [] { CCmdElem("e", "", "", "", "", "", "").GetParmString(PARM_ICON); },
       "CmdElem.cpp: CCmdElem::GetParmString ID Error"},
      {"elem set size text",
       [] { CCmdElem("e", "", "", "", "", "", "").SetParmString(PARM_SIZE, "Max"); },
       "CmdElem.cpp: CCmdElem::SetParmString ID Error"},
      {"plugin get int", [] { CCmdPlugin("p", "", "", "", "", "").GetParmInt(PARM_POSY); },
       "CmdPlugin.cpp: CCmdPlugin::GetParmInt ID Error"},
      {"plugin set uno", [] { CCmdPlugin("p", "", "", "", "", "").SetParmInt(PARM_UNO, 1); },
       "CmdPlugin.cpp: CCmdPlugin::SetParmInt ID Error"},
      {"plugin get text", [] { CCmdPlugin("p", "", "", "", "", "").GetParmString(PARM_ICONFILE); },
       "CmdPlugin.cpp: CCmdPlugin::GetParmString ID Error"},
      {"plugin set text", [] { CCmdPlugin("p", "", "", "", "", "").SetParmString(PARM_SIZE, ""); },
       "CmdPlugin.cpp: CCmdPlugin::SetParmString ID Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The call must not return: the check fails unless the child exits with code 1 and its error
    // output matches the message, which is taken as a regular expression.
    EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1), c.message);
  }
}
#endif

}  // namespace
