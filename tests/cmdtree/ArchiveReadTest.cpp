// Tests of the data-file reader: leniency, round trips, nesting limits and files that are not
// there.
#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "DamagedShapes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;
using cmdlib::CCmdDir;
using cmdlib::CCmdElem;
using cmdlib::CCmdNode;
using cmdlib::CCmdPlugin;

namespace {

// The reader fills this root, and Expected builds one from the same constructor values. DumpTree
// of the two can therefore differ only in what the file's lines added or changed.
std::unique_ptr<CCmdDir> NewRoot() {
  return std::make_unique<CCmdDir>("Dir1", "0", "0", "", "", "", "");
}

// The defaults are what a command line without those attributes must produce: a file line with
// only a name has to dump the same as Cmd(name). The pointer is raw and nothing here deletes it,
// so push the result into a directory straight away.
CCmdElem* Cmd(const char* name, const char* value = "", const char* option = "",
              const char* work = "", const char* size = "0", const char* icon = "0",
              const char* iconFile = "") {
  return new CCmdElem(name, value, option, work, size, icon, iconFile);
}

// Children are pushed in list order, which is the order their lines have in the file. Only the
// direction can be set; a case that needs an icon, a position or a HideLink value builds its
// CCmdDir directly.
CCmdDir* Dir(const char* name, std::initializer_list<CCmdNode*> children = {},
             const char* direction = "0") {
  auto* dir = new CCmdDir(name, direction, "0", "", "", "", "");
  for (CCmdNode* child : children) dir->PushCNode(child);
  return dir;
}

// Builds the wanted tree, turns it into text and lets the root go on return, so a case compares
// strings and no node outlives the call. The root direction "0" stands for a file whose root lines
// gave no usable direction.
std::string Expected(std::initializer_list<CCmdNode*> children, const char* rootDirection = "0") {
  auto root = std::make_unique<CCmdDir>("Dir1", rootDirection, "0", "", "", "", "");
  for (CCmdNode* child : children) root->PushCNode(child);
  return DumpTree(root.get());
}

// One file and what the reader must make of it. A case that leaves out the last field claims that
// no line lost anything, so a new lenient case needs its count worked out even when the tree looks
// right.
struct ReadCase {
  const char* what;
  std::string file;
  // A function and not a finished string: the nodes are built only when the case is compared,
  // inside its SCOPED_TRACE, so a failure while building them carries the case's name too.
  std::function<std::string()> tree;
  // Lines whose content the tree does not hold: what writing it back would lose.
  int dropped = 0;
};

// Each file is read from disk into a fresh root, as the launcher does at start-up.
void CheckReads(const ReadCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ReadCase& c = cases[i];
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.File("case.dat");
    WriteFileBytes(path, c.file);
    auto root = NewRoot();
    CArchive archive;
    // True says that the file could be read, not that its lines made sense: the UTF-16 case also
    // expects true, with an empty tree. What was lost shows only in GetDroppedLines, so both
    // checks are needed.
    EXPECT_TRUE(archive.Read(root.get(), path));
    EXPECT_EQ(DumpTree(root.get()), c.tree());
    EXPECT_EQ(archive.GetDroppedLines(), c.dropped);
  }
}

// `text` (ASCII) as UTF-16LE with its byte-order mark, as an editor saves "Unicode".
std::string Utf16(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    bytes += c;
    // ASCII characters have a zero high byte, and little-endian order puts it second: '<' becomes
    // 3C 00. Text with two CR LF pairs therefore gives the byte-wise reader five lines: the first
    // text, a lone NUL, the second text, a lone NUL and the last text.
    bytes += '\0';
  }
  return bytes;
}

TEST(ArchiveRead, AcceptsLenientFiles) {
  const ReadCase cases[] = {
      {"canonical file",
       "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Left' >\r\n"
       "  <DirNode Name='d' Direction='Up' Icon='2' IconFile='f' PosX='1' PosY='-2' "
       "HideLink='Standalone' >\r\n"
       "  <CmdNode name='c' Value='v' Option='o' Work='w' Size='Max' Icon='4' IconFile='i' />\r\n"
       "  </DirNode>\r\n"
       "  <PluginNode name='p' Value='P' Option='po' Work='pw' Size='' UNo='3' />\r\n</RootNode>",
       [] {
         auto* d = new CCmdDir("d", "Up", "2", "f", "1", "-2", "Standalone");
         d->PushCNode(Cmd("c", "v", "o", "w", "Max", "4", "i"));
         return Expected({d, new CCmdPlugin("p", "P", "po", "pw", "", "3")}, "Left");
       }},
      {"any letter case",
       "<rootnode direction='Left' >\r\n"
       "  <DIRNODE NAME='d' DIRECTION='Up' ICON='2' ICONFILE='f' POSX='1' POSY='-2' "
       "HIDELINK='Standalone' >\r\n"
       "  <cmdnode NAME='c' VALUE='v' OPTION='o' WORK='w' SIZE='Max' ICON='4' ICONFILE='i' />\r\n"
       "  </DirNode>\r\n"
       "  <pluginNODE Name='p' value='P' option='po' work='pw' uno='3' />\r\n</rootnode>",
       [] {
         // The same tree as in the canonical case, built again because Expected takes the nodes
         // over. The plug-in line has no Size here where the other file had an empty one, so the
         // two forms must read alike.
         auto* d = new CCmdDir("d", "Up", "2", "f", "1", "-2", "Standalone");
         d->PushCNode(Cmd("c", "v", "o", "w", "Max", "4", "i"));
         return Expected({d, new CCmdPlugin("p", "P", "po", "pw", "", "3")}, "Left");
       }},
      {"attributes in another order, no declaration and no closing line",
       "  <CmdNode IconFile='i' Icon='4' Size='Max' Work='w' Option='o' Value='v' name='c' />\r\n",
       [] { return Expected({Cmd("c", "v", "o", "w", "Max", "4", "i")}); }},
      // The unknown key's value is lost too, so its line counts.
      {"unknown elements, keys and lines are passed over",
       "<Foo bar='1' />\r\n  <CmdNode name='c' Colour='red' Value='v' />\r\ngarbage\r\n\r\n"
       "  <Comment text='x' >\r\n",
       [] { return Expected({Cmd("c", "v")}); }, 4},
      {"a repeated key takes its last value, losing the earlier ones",
       "  <CmdNode name='a' name='b' Value='1' VALUE='2' Size='Min' Size='Nope' />",
       [] { return Expected({Cmd("b", "2")}); }, 1},
      {"a last line without a line end counts",
       "<RootNode Direction='Up' >\r\n  <CmdNode name='first' />\r\n  <CmdNode name='last' "
       "Value='v' />",
       [] {
         return Expected({Cmd("first"), Cmd("last", "v")}, "Up");
       }},
      {"LF alone ends a line too", "  <CmdNode name='a' />\n  <CmdNode name='b' />\n",
       [] {
         return Expected({Cmd("a"), Cmd("b")});
       }},
      // "    <" sorts before "  </DirNode>", so a deeper indentation closes the directory and
      // that line is used up, exactly like the closing line: c and f are lost, and the two
      // closing lines then close nothing. Each of the four lines counts.
      {"a child line indented by four blanks ends the directory",
       "  <DirNode Name='d' >\r\n    <CmdNode name='c' />\r\n    <DirNode Name='e' >\r\n"
       "      <CmdNode name='f' />\r\n  </DirNode>\r\n  </DirNode>\r\n  <CmdNode name='g' />",
       [] {
         return Expected({Dir("d"), Dir("e"), Cmd("g")});
       },
       4},
      // The closing line that ends nothing, and the directory left open at the end.
      {"</DirNode> without its blanks does not end a directory",
       "  <DirNode Name='d' >\r\n</DirNode>\r\n  <CmdNode name='c' />",
       [] { return Expected({Dir("d", {Cmd("c")})}); }, 2},
      {"an empty line ends a directory",
       "  <DirNode Name='d' >\r\n  <CmdNode name='in' />\r\n\r\n  <CmdNode name='out' />",
       [] {
         // The empty string sorts before every other line, so it falls below "  </DirNode>" and
         // ends d. It holds no text to lose, but it ended a directory without being its closing
         // line, which is the one line counted.
         return Expected({Dir("d", {Cmd("in")}), Cmd("out")});
       },
       1},
      {"a tab-indented line ends a directory and is used up",
       "  <DirNode Name='d' >\r\n\t<CmdNode name='tab' />\r\n  <CmdNode name='out' />",
       [] {
         // A tab (0x09) sorts before a blank (0x20), so the whole line compares lower than "
         // </DirNode>" and ends d. The command on it is lost with it, and "out" lands beside d
         // instead of inside.
         return Expected({Dir("d"), Cmd("out")});
       },
       1},
      {"tab-indented lines outside a directory are no node lines",
       "<RootNode Direction='Up' >\r\n\t<CmdNode name='a' />\r\n\t<DirNode Name='d' >\r\n"
       "\t</DirNode>\r\n</RootNode>",
       [] { return Expected({}, "Up"); }, 3},
      // Each CR and each LF ends a line there, the NUL between them making a line of its own.
      {"a file in UTF-16 reads as nothing, every line lost",
       Utf16("<RootNode Direction='Up' >\r\n  <CmdNode name='a' />\r\n</RootNode>"),
       [] { return Expected({}); }, 5},
      {"a node line cut off before its end",
       "  <CmdNode name='a' Value='C:\\Tools\\x.exe' Size='Max' />\r\n"
       "  <CmdNode name='b' Value='C:\\Tools\\y.exe' Si",
       [] {
         // Whatever was complete before the cut is kept: name and Value had their closing
         // apostrophes, while the bare "Si" is no key. The node is made and its line counted. A
         // read error is handled differently: there the cut line is not parsed at all.
         return Expected(
             {Cmd("a", "C:\\Tools\\x.exe", "", "", "Max"), Cmd("b", "C:\\Tools\\y.exe")});
       },
       1},
      {"a cut-off closing line ends a directory",
       "  <DirNode Name='d' >\r\n  </Dir\r\n  <CmdNode name='out' />",
       [] {
         return Expected({Dir("d"), Cmd("out")});
       },
       1},
      {"a surplus closing line is passed over, and counts",
       "  </DirNode>\r\n  <CmdNode name='c' />\r\n  </DirNode>\r\n  <CmdNode name='d' />",
       [] {
         return Expected({Cmd("c"), Cmd("d")});
       },
       2},
      {"each closing line ends the innermost directory",
       "  <DirNode Name='a' >\r\n  <DirNode Name='b' >\r\n  <CmdNode name='x' />\r\n  "
       "</DirNode>\r\n"
       "  <CmdNode name='y' />\r\n  </DirNode>\r\n  <CmdNode name='z' />",
       [] {
         // The first closing line ends b, so y belongs to a; the second ends a, so z belongs to
         // the root. All three levels have to be right for the dump to match.
         return Expected({Dir("a", {Dir("b", {Cmd("x")}), Cmd("y")}), Cmd("z")});
       }},
      {"a directory without a closing line takes the rest of the file",
       "  <DirNode Name='a' >\r\n  <CmdNode name='x' />\r\n  <CmdNode name='y' />",
       [] {
         // Both commands are kept in full, and still one line counts: the directory line, because
         // nothing ended the directory before the file did.
         return Expected({Dir("a", {Cmd("x"), Cmd("y")})});
       },
       1},
      {"byte 0x1A in a value does not end the file",
       "  <CmdNode name='a\x1A"
       "b' Value='v' />\r\n  <CmdNode name='after' />",
       [] {
         // The literal is split because a hex escape takes every hex digit that follows: "\x1Ab"
         // would be read as the single escape 1AB, not as byte 1A and the letter b.
         return Expected({Cmd("a\x1A"
                              "b",
                              "v"),
                          Cmd("after")});
       }},
      {"a raw equals sign ends the value; a missing closing apostrophe runs to the line end",
       "  <CmdNode name='abc\r\n  <CmdNode name='x' Value='a=b' />",
       [] {
         // Both lines count, for different losses. The first has no apostrophe to end its name,
         // which then runs to the line end; the second loses "=b", since a value's own equals sign
         // has to be written as &equal; to survive.
         return Expected({Cmd("abc"), Cmd("x", "a")});
       },
       2},
      {"entities and blanks inside values",
       "  <CmdNode name='a&quot;b&equal;c' Value='C:\\Program Files\\ソフト\\表.exe' Option='a  b' "
       "/>",
       [] { return Expected({Cmd("a'b=c", "C:\\Program Files\\ソフト\\表.exe", "a  b")}); }},
      {"an empty value keeps the default",
       "  <CmdNode name='' Value='' Size='' Icon='' />\r\n  <DirNode Name='d' Direction='' PosX='' "
       ">\r\n  </DirNode>",
       [] {
         return Expected({Cmd(""), Dir("d")});
       }},
      {"a plug-in line without Value takes its name",
       "  <PluginNode name='Clock' UNo='5' />\r\n  <PluginNode name='時計' Value='' Option='o' />",
       [] {
         // The name stands in for Value both when the key is absent and when it is empty. A
         // plug-in whose Value is truly empty therefore cannot be told apart after a round trip,
         // which is why TrickyTree gives each of its plug-ins a value.
         return Expected({new CCmdPlugin("Clock", "Clock", "", "", "", "5"),
                          new CCmdPlugin("時計", "時計", "o", "", "", "0")});
       }},
      // A second root line replaces the direction already given, or fails to: both count.
      {"a root line with an unknown direction leaves the direction",
       "<RootNode Direction='Left' >\r\n<RootNode Direction='Sideways' >\r\n<RootNode "
       "Direction='left' >",
       [] { return Expected({}, "Left"); }, 2},
      {"a root line inside a directory applies to that directory, replacing its own",
       "  <DirNode Name='d' Direction='Up' >\r\n  <RootNode Direction='Right' >\r\n  </DirNode>",
       [] { return Expected({Dir("d", {}, "Right")}); }, 1},
      {"node lines whose own check fails make no node",
       "  <CmdNode/>\r\n  <CmdNode>name='x' />\r\n  <PluginNode>name='y' />\r\n  "
       "<RootNode>Direction='Up'\r\n"
       "  <CmdNode name='kept' />",
       [] { return Expected({Cmd("kept")}); }, 4},
      {"the children of a refused directory line are read and dropped",
       "  <DirNode>Name='x' >\r\n  <CmdNode name='dropped' />\r\n  <DirNode Name='gone' >\r\n"
       "  <CmdNode name='dropped too' />\r\n  </DirNode>\r\n  <RootNode Direction='Up' >\r\n"
       "  </DirNode>\r\n  <CmdNode name='kept' />",
       [] { return Expected({Cmd("kept")}); }, 4},
      {"numbers beyond the int range saturate",
       "  <CmdNode name='n' Icon='-99999999999999999999' />\r\n  <PluginNode name='p' Value='P' "
       "UNo='4294967296' />",
       [] {
         // Saturating differs visibly from wrapping here: 4294967296 is 2 to the 32nd, which would
         // wrap to 0 and look like a plug-in without a number. The clamped results are the two
         // ends of a 32-bit int.
         return Expected({Cmd("n", "", "", "", "0", "-2147483648"),
                          new CCmdPlugin("p", "P", "", "", "", "2147483647")});
       }},
  };
  CheckReads(cases, sizeof(cases) / sizeof(cases[0]));
}

// Each line is read between a good root line and a good command line: the damaged line alone
// counts, as a line whose content the tree does not hold in full, and the reader goes on.
TEST(ArchiveRead, ALineCountsAsReadWholeOnlyWhenEverythingOnItWasTakenIn) {
  const struct {
    const char* what;
    // A std::string because two of the lines hold a NUL. Together with the s suffix on those
    // literals it keeps the bytes behind the NUL; a const char* would end the line there and the
    // case would test something else.
    std::string line;
    int dropped;
  } cases[] = {
      {"an apostrophe missing after a name",
       "  <CmdNode name='Open Value='C:\\windows\\notepad.exe' Option='' Work='' Size='Normal' "
       "Icon='0' IconFile='' />",
       1},
      {"a NUL inside a name", "  <CmdNode name='A\0B' Value='v' />"s, 1},
      {"a NUL inside a plug-in's option", "  <PluginNode name='p' Option='x\0y' />"s, 1},
      {"a word after the closing bracket", "  <CmdNode name='a' /> lost", 1},
      {"text right after the closing bracket", "  <CmdNode name='a' />lost", 1},
      {"a second node on the line", "  <CmdNode name='a' />  <CmdNode name='b' />", 1},
      {"an unknown key", "  <CmdNode name='a' Colour='red' />", 1},
      {"an unknown key without a value", "  <CmdNode name='a' Colour='' />", 1},
      {"a key of another element", "  <CmdNode name='a' UNo='3' />", 1},
      {"a stray word between attributes", "  <CmdNode name='a' stray Value='v' />", 1},
      {"a key without a value", "  <CmdNode name='a' Value />", 1},
      {"an apostrophe too many", "  <CmdNode name='a'' Value='v' />", 1},
      {"a raw equals sign in a value", "  <CmdNode name='a' Value='x=y' />", 1},
      {"an apostrophe missing at the end", "  <CmdNode name='a' Value='v />", 1},
      {"no blank between two attributes", "  <CmdNode name='a'Value='v' />", 1},
      {"a tab between two attributes", "  <CmdNode name='a'\tValue='v' />", 1},
      {"a key given two values", "  <CmdNode name='a' Value='1' VALUE='2' />", 1},
      {"a key given two values, an empty one between them",
       "  <CmdNode name='a' Value='1' Value='' VALUE='2' />", 1},
      {"no closing bracket", "  <CmdNode name='a' Value='v'", 1},
      {"a directory line with an unknown key (its children are read)",
       "  <DirNode Name='d' Colour='red' >\r\n  <CmdNode name='in' />\r\n  </DirNode>", 1},
      // It says the directory is empty, yet the reader opens it as ever: the line's closing
      // line, or any later one, ends it.
      {"a self-closed directory line", "  <DirNode Name='d' />\r\n  </DirNode>", 1},
      {"a self-closed directory line, the bracket right after the apostrophe, a tab after it",
       "  <DirNode Name='d' HideLink='Linkage'/>\t\r\n  </DirNode>", 1},
      {"a root line with an unknown key", "<RootNode Direction='Up' Name='x' >", 1},
      {"a root line with text after it", "<RootNode Direction='Up' > <CmdNode name='x' />", 1},
      {"a declaration with a node after it",
       "<?xml version='1.0' encoding='Shift_JIS'?><CmdNode name='x' />", 1},
      {"a declaration holding a node", "<?xml <CmdNode name='x' /> ?>", 1},
      {"a closing line with a node after it", "  </DirNode> <CmdNode name='x' />", 1},
      {"a closing line of another element", "</Comment>", 1},
      {"a CR alone inside a value splits the line: both parts count",
       "  <CmdNode name='a\rb' Value='v' />", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file =
        "<RootNode Direction='Up' >\r\n" + c.line + "\r\n  <CmdNode name='after' />\r\n</RootNode>";
    auto root = NewRoot();
    CArchive archive;
    EXPECT_TRUE(archive.ReadBuffer(root.get(), file));
    EXPECT_EQ(archive.GetDroppedLines(), c.dropped);
    // Stops the case before the next line asks for child number Size() - 1, which would be -1 in
    // an empty root.
    ASSERT_GT(root->Size(), 0);
    // "after" must be the last child of the root itself. That shows the damaged line neither
    // swallowed its successor nor left a directory open around it; the self-closed directory cases
    // bring their own closing line for this reason.
    EXPECT_STREQ(root->GetCNode(root->Size() - 1)->GetName(), "after");
  }
}

// What older files and hand edits hold and the tree keeps in full.
TEST(ArchiveRead, ReadsWholeWhatTheTreeKeepsInFull) {
  // The last line has no line end on purpose: withLineEnds stops at the first piece that no CR LF
  // follows, and that piece is the closing root line.
  const std::string sampleCrLf =
      "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Left' >\r\n"
      "  <CmdNode name='メモ帳' Value='C:\\windows\\notepad.exe' Option='' Work='' Size='Normal' "
      "Icon='0' IconFile='' />\r\n"
      "  <DirNode Name='表示ソフト' Direction='Down' Icon='0' IconFile='' PosX='-1' PosY='-1' "
      "HideLink='Linkage' >\r\n"
      "  <CmdNode name='web' Value='https://example.org/' Option='' Work='' Size='Min' Icon='0' "
      "IconFile='' />\r\n  </DirNode>\r\n"
      "  <CmdNode name='cmd' Value='C:\\windows\\system32\\cmd.exe' Option='' Work='' "
      "Size='Normal' Icon='0' IconFile='' />\r\n</RootNode>";
  // Each call makes new nodes, since several cases use this tree. The file says PosX='-1' and
  // PosY='-1' where the constructor gets empty strings, so the two must come to the same position
  // in the dump.
  const auto sampleTree = [] {
    auto* sub = new CCmdDir("表示ソフト", "Down", "0", "", "", "", "Linkage");
    sub->PushCNode(Cmd("web", "https://example.org/", "", "", "Min"));
    return Expected({Cmd("メモ帳", "C:\\windows\\notepad.exe", "", "", "Normal"), sub,
                     Cmd("cmd", "C:\\windows\\system32\\cmd.exe", "", "", "Normal")},
                    "Left");
  };
  // The sample with its line ends replaced by `lineEnds` in turn.
  const auto withLineEnds = [&](std::initializer_list<const char*> lineEnds) {
    std::string file;
    auto next = lineEnds.begin();
    for (std::size_t at = 0;;) {
      const std::size_t end = sampleCrLf.find("\r\n", at);
      // On the last piece end is npos, and the count npos - at reaches past the string; substr
      // cuts it to what is left, so the rest is added before the loop returns.
      file += sampleCrLf.substr(at, end - at);
      if (end == std::string::npos) return file;
      file += *next;
      // Starts over after the last line end in the list. With CR LF, LF and CR, the sample's seven
      // line ends become CR LF for the first, fourth and seventh, LF for the second and fifth, and
      // CR for the third and sixth.
      if (++next == lineEnds.end()) next = lineEnds.begin();
      at = end + 2;
    }
  };
  const ReadCase cases[] = {
      {"CR alone ends each line", withLineEnds({"\r"}), sampleTree},
      {"CR CR LF ends each line, making no empty line that would end the directory",
       withLineEnds({"\r\r\n"}), sampleTree},
      {"CR LF, LF and CR mixed", withLineEnds({"\r\n", "\n", "\r"}), sampleTree},
      {"LF CR ends each line", withLineEnds({"\n\r"}), sampleTree},
      {"closing brackets right after the last apostrophe, blanks after them",
       "  <DirNode Name='d'>  \r\n  <CmdNode name='c' Value='v'/>\t\r\n  </DirNode>\r\n"
       "  <PluginNode name='p' Value='P' UNo='1'   />",
       [] {
         return Expected({Dir("d", {Cmd("c", "v")}), new CCmdPlugin("p", "P", "", "", "", "1")});
       }},
      {"either closing bracket on a button line, and none of the attributes",
       "  <CmdNode name='c' >\r\n  <DirNode Name='d' >\r\n  </DirNode>\r\n  <CmdNode />",
       [] {
         return Expected({Cmd("c"), Dir("d"), Cmd("")});
       }},
      {"a \"/>\" inside a value closes no directory line",
       "  <DirNode Name='a />' IconFile='x/>' HideLink='/>'>\r\n  <CmdNode name='c' Value='b />' "
       "/>\r\n  </DirNode>",
       [] {
         // Only a bracket outside the apostrophes says anything about the element. Looking for
         // "/>" anywhere in the line would take this directory for a self-closed one and count its
         // line.
         auto* d = new CCmdDir("a />", "0", "0", "x/>", "", "", "/>");
         d->PushCNode(Cmd("c", "b />"));
         return Expected({d});
       }},
      {"a key given twice with the same value, or once empty before or after the value",
       "  <CmdNode name='' name='a' NAME='a' Value='v' Value='' />",
       [] { return Expected({Cmd("a", "v")}); }},
      {"a declaration of its own, closing lines in another case and with blanks around",
       "  <?xml version='1.0' encoding='Shift_JIS' standalone='yes' ?>  \r\n"
       "<RootNode Direction='Up' >\r\n  <DirNode Name='d' >\r\n  </DIRNODE>\r\n"
       "  <CmdNode name='c' />\r\n\t</RootNode> ",
       [] {
         // "  </DIRNODE>" ends d because 'I' (0x49) sorts before the 'i' (0x69) of "  </DirNode>",
         // and it counts as a closing line because its form is checked without regard to case. An
         // all lower-case closing line passes the second test but not the first.
         return Expected({Dir("d"), Cmd("c")}, "Up");
       }},
      {"values the node makes its own sense of",
       "<RootNode Direction='Sideways' >\r\n  <CmdNode name='c' Size='huge' Icon='x' />\r\n"
       "  <DirNode Name='d' Direction='up' PosX='far' HideLink='?' >\r\n  </DirNode>",
       [] {
         // The expected nodes get the same odd texts as the file, so this fixes that the reader
         // hands them on and counts nothing, not what a node makes of "huge" or "far". A lone root
         // line with an unknown direction costs nothing either, unlike a second one.
         return Expected(
             {Cmd("c", "", "", "", "huge", "x"), new CCmdDir("d", "up", "0", "", "far", "", "?")});
       }},
  };
  CheckReads(cases, sizeof(cases) / sizeof(cases[0]));
}

// A read is whole only when every line did what it says: each directory ended by its own
// closing line, each closing line ending one, one root line. A file where one went astray keeps
// every text but moves buttons between folders, so it counts as read in part; the tree it gives
// is the one the reader's rules for where a directory ends make of it.
TEST(ArchiveRead, ATreeReadsWholeOnlyWhenEveryLineKeptItsPlace) {
  for (const damagedshapes::Case& c : damagedshapes::Cases()) {
    SCOPED_TRACE(c.what);
    // An empty text means that the damage could not be applied to the sample. Without this check
    // such a case would go on with an empty buffer and fail for a reason that has nothing to do
    // with the reader.
    ASSERT_FALSE(c.bytes.empty()) << "the sample has no such line to damage";
    auto root = NewRoot();
    CArchive archive;
    EXPECT_TRUE(archive.ReadBuffer(root.get(), c.bytes));
    EXPECT_EQ(archive.GetDroppedLines(), c.dropped);
    // Compares the written form instead of a dump: it shows where each node ended up, and so which
    // folder a button would be saved in after the damage.
    EXPECT_EQ(archive.FormatTree(root.get()), c.written);
  }
  auto root = NewRoot();
  CArchive archive;
  EXPECT_TRUE(archive.ReadBuffer(root.get(), damagedshapes::Sample()));
  EXPECT_EQ(archive.GetDroppedLines(), 0) << "the launcher's own file";
}

// Closing lines in every form a hand edit gives them, inside a directory (where the byte order
// decides whether they end it) and with none open (where they end nothing). Inside, a line that
// ends the directory counts unless it is a closing line; one that does not end it counts (a
// closing line there ends nothing, anything else is no node), and so does the directory then
// left open at the end.
TEST(ArchiveRead, AClosingLineKeepsTheShapeOnlyWhereItEndsADirectory) {
  // A line ends the directory when it sorts at or before "  </DirNode>" byte by byte. A trailing
  // tab or blank makes it longer and so later, fewer than two leading blanks put '<' (0x3C)
  // against a blank (0x20), and a missing '>' makes it a prefix and so earlier. Whether it is a
  // closing line is judged separately, ignoring case and surrounding blanks, and the counts follow
  // from both answers together.
  const struct {
    const char* line;
    bool isClosingLine;
    bool endsDirectory;
    int droppedInside;
    int droppedAtTop;
  } cases[] = {
      {"  </DirNode>", true, true, 0, 1},
      {"  </DIRNODE>", true, true, 0, 1},
      {"   </DirNode>", true, true, 0, 1},
      {"\t</DirNode>", true, true, 0, 1},
      {"  </DirNode>\t", true, false, 2, 1},
      {"  </DirNode> ", true, false, 2, 1},
      {" </DirNode>", true, false, 2, 1},
      {"</DirNode>", true, false, 2, 1},
      {"  </dirnode>", true, false, 2, 1},
      {"  </DirNode", false, true, 1, 1},
      {"  </DirNode >", false, true, 1, 1},
      {"", false, true, 1, 0},
      {"  ", false, true, 1, 0},
      {"  </DirNodes>", false, false, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + std::string(c.line) + "\"");
    EXPECT_EQ(CArchive::IsClosingLine(c.line), c.isClosingLine);
    auto root = NewRoot();
    CArchive archive;
    ASSERT_TRUE(archive.ReadBuffer(root.get(), "  <DirNode Name='d' >\r\n" + std::string(c.line) +
                                                   "\r\n  <CmdNode name='c' />"));
    // If the line ended d, then c is its sibling and the root holds two nodes; otherwise c went
    // into d and the root holds one.
    EXPECT_EQ(root->Size() == 2, c.endsDirectory) << "c is where the line put it";
    EXPECT_EQ(archive.GetDroppedLines(), c.droppedInside);

    auto top = NewRoot();
    // The same archive reads again on purpose. For "  </DirNode>" with a tab behind it the first
    // read counts 2 and this one must give 1, so the count has to start from zero with each read.
    ASSERT_TRUE(archive.ReadBuffer(top.get(), std::string(c.line) + "\r\n  <CmdNode name='c' />"));
    EXPECT_EQ(archive.GetDroppedLines(), c.droppedAtTop) << "with no directory open";
  }
}

// CR LF, LF and CR each end a line; CRs right before an LF belong to it.
TEST(ArchiveRead, LineSourceEndsLinesAtLfCrLfAndCrAlone) {
  // An LF with no CR before it takes one CR after it (LF CR); after CR LF a CR is a line end.
  const std::string bytes = "a\r\nb\nc\rd\r\r\ne\r\rf\n\ng\rh\n\ri\n\r\n\rj\r\n\rk\n\r\rl";
  // The views that Next hands out are copied into strings as they come, and bytes stays in place
  // for the whole loop, so the comparison does not depend on how long a view stays valid.
  CArchive::LineSource in(bytes);
  std::vector<std::string> lines;
  std::string_view line;
  while (in.Next(line)) lines.emplace_back(line);
  // The empty entries show where two line ends meet: "e CR CR f" gives one after e, "f LF LF g"
  // one after f, "i LF CR LF CR j" one after i because LF CR pairs up twice, and "j CR LF CR k"
  // one after j because CR LF is complete before the last CR. "d CR CR LF e" gives none.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "e", "", "f", "", "g", "h", "i",
                                             "", "j", "", "k", "", "l"}));
}

TEST(ArchiveRead, MissingOrEmptyFileGivesFalseAndNothing) {
  TempFolder folder;
  const std::string missing = folder.File("missing.dat");
  const std::string empty = folder.File("empty.dat");
  WriteFileBytes(empty, "");
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"no such file", missing}, {"empty file", empty}, {"a folder", folder.Path().string()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = NewRoot();
    // False covers a path that cannot be read and a file without a single byte. A file with bytes
    // but no usable line is a different matter and answers true.
    EXPECT_FALSE(CArchive().Read(root.get(), c.path));
    EXPECT_EQ(root->Size(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(missing)) << "reading never creates the file";
}

#if defined(__GLIBC__)
// A stream that hands out the first `failAt` bytes of a file and then fails, as a disk or a
// network share can part way through.
struct FailingFile {
  std::string bytes;
  // The offset of the first byte that is never delivered. SEEK_END still reports the full length
  // of bytes, so a reader that measures the file first expects more than it will get.
  std::size_t failAt;
  std::size_t position = 0;
};

ssize_t ReadThenFail(void* cookie, char* buffer, std::size_t size) {
  auto* file = static_cast<FailingFile*>(cookie);
  // A seek may have moved the position beyond failAt, so the test is >= and not ==; otherwise the
  // subtraction below would wrap to a huge count.
  if (file->position >= file->failAt) {
    errno = EIO;
    // For a stream's read callback 0 means end of file and -1 means an error. Returning 0 here
    // would make the cut look like a shorter but complete file, and ReadStream would have nothing
    // to report.
    return -1;
  }
  const std::size_t count = std::min(size, file->failAt - file->position);
  std::memcpy(buffer, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<ssize_t>(count);
}

// The seek callback gets the wanted offset through the pointer and must store the resulting
// position from the start of the file in the same place. A target before the start is refused and
// leaves the position as it was.
int SeekFailingFile(void* cookie, off64_t* offset, int whence) {
  auto* file = static_cast<FailingFile*>(cookie);
  const off64_t base = whence == SEEK_END   ? static_cast<off64_t>(file->bytes.size())
                       : whence == SEEK_CUR ? static_cast<off64_t>(file->position)
                                            : 0;
  if (base + *offset < 0) return -1;
  file->position = static_cast<std::size_t>(base + *offset);
  *offset = base + *offset;
  return 0;
}
#endif

// A read that fails part way answers false and keeps what arrived in whole lines; the line the
// failure cut is not parsed, for its cut form could make another node.
TEST(ArchiveRead, AReadErrorPartWayKeepsOnlyWholeLinesAndAnswersFalse) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "needs a stream that fails on demand (fopencookie)";
#else
  const std::string file =
      "<RootNode Direction='Up' >\r\n  <CmdNode name='a' Value='x' />\r\n"
      "  <DirNode Name='d' >\r\n  <CmdNode name='in1' />\r\n  <CmdNode name='in2' />\r\n"
      "  </DirNode>\r\n  <CmdNode name='after' Value='long value' />\r\n</RootNode>";
  // Finds cut points by the text they fall in, so editing the sample does not shift them silently.
  // "  <CmdNode name='a'" plus 12, for instance, cuts just behind the first letter of the word
  // name.
  const auto at = [&](const char* text) { return file.find(text); };
  std::string large;
  // The lines are 25 to 28 bytes long and come to 110890 bytes in all, so a failure at 65536 + 100
  // falls well inside the text with many lines on both sides.
  for (int i = 0; i < 4000; ++i) large += "  <CmdNode name='c" + std::to_string(i) + "' />\r\n";
  const struct {
    const char* what;
    const std::string& bytes;
    std::size_t failAt;
    std::function<std::string()> tree;
  } cases[] = {
      {"inside the first line: nothing", file, 10, [] { return Expected({}); }},
      {"inside a command line: the line before only", file, at("  <CmdNode name='a'") + 12,
       [] { return Expected({}, "Up"); }},
      {"right after a line end: every line before", file, at("  <DirNode"),
       [] { return Expected({Cmd("a", "x")}, "Up"); }},
      {"inside a directory's child line: the directory with its whole children", file,
       at("  <CmdNode name='in2'") + 20,
       [] {
         // The cut comes before d's closing line, yet d stays, with in1 but without the half line
         // of in2. A directory left open by the failure is kept like one left open at the end of a
         // file.
         return Expected({Cmd("a", "x"), Dir("d", {Cmd("in1")})}, "Up");
       }},
      {"in a value with a blank: the command is not made from its first half", file,
       at("long value") + 5,
       [] {
         // The bytes end with "Value='long ". Parsed leniently that would make a command with a
         // shortened value, which might name something else; leaving the line out keeps it from
         // being started or saved.
         return Expected({Cmd("a", "x"), Dir("d", {Cmd("in1"), Cmd("in2")})}, "Up");
       }},
      {"in the second chunk of a large file: the lines of the first chunk and beyond", large,
       (1 << 16) + 100,
       [&] {
         auto root = NewRoot();
         // The last delivered byte has index 65635, so the search for a line end starts there. It
         // finds the end of the 2383rd line, and the 65614 bytes up to and including it are what
         // the reader must have used.
         const std::size_t kept = large.rfind('\n', (1 << 16) + 99) + 1;
         // The wanted tree comes from reading the whole lines out of memory, so the failing stream
         // has to give exactly what an undisturbed read of that prefix gives. The size check after
         // it guards against comparing two trees that are both nearly empty.
         CArchive().ReadBuffer(root.get(), std::string_view(large).substr(0, kept));
         EXPECT_GT(root->Size(), 2000);
         return DumpTree(root.get());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stream keeps only a pointer to this object, so it has to live until fclose. A new one
    // for each case also starts reading at position 0 again.
    FailingFile source{c.bytes, c.failAt};
    // The failure must come before the end of the file, or the stream would end normally and the
    // case would prove nothing. This also catches an offset of npos from a text that was not
    // found.
    ASSERT_LT(c.failAt, c.bytes.size());
    // The four callbacks are read, write, seek and close, in that order. There is no write
    // callback because the stream is only read, and no close callback because source is a local
    // that needs no release.
    std::FILE* stream = fopencookie(
        &source, "rb", cookie_io_functions_t{&ReadThenFail, nullptr, &SeekFailingFile, nullptr});
    ASSERT_NE(stream, nullptr);
    auto root = NewRoot();
    CArchive archive;
    EXPECT_FALSE(archive.ReadStream(root.get(), stream));
    std::fclose(stream);
    EXPECT_EQ(DumpTree(root.get()), c.tree());
  }
#endif
}

TEST(ArchiveRead, AppendsToWhatTheRootHolds) {
  auto root = NewRoot();
  // The root gets a child before the read, so a reader that cleared its target or inserted at the
  // front would give a different dump.
  root->PushCNode(Cmd("already"));
  EXPECT_TRUE(CArchive().ReadBuffer(root.get(), "  <CmdNode name='new' />"));
  EXPECT_EQ(DumpTree(root.get()), Expected({Cmd("already"), Cmd("new")}));
}

// A null parent parses the directory's lines and drops them, leaving the rest for the caller.
TEST(ArchiveRead, ReadLineWithoutParentDropsTheDirectory) {
  const std::string bytes =
      "  <CmdNode name='child' />\r\n  </DirNode>\r\n  <CmdNode name='next' />";
  CArchive::LineSource in(bytes);
  CArchive archive;
  // The opening line is passed in, while its contents come from the source: the call takes the
  // child and the closing line from it. Stopping earlier would leave "  </DirNode>" to end a
  // directory of the caller.
  archive.ReadLine("  <DirNode Name='d' >", nullptr, in);
  std::string_view rest;
  ASSERT_TRUE(in.Next(rest));
  EXPECT_EQ(rest, "  <CmdNode name='next' />");
}

// Puts inside into the innermost directory and closes every level, so whatever is appended to the
// result belongs to the root again. The names run from L1 to the number of levels.
std::string Nested(int levels, const std::string& inside) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "  <DirNode Name='L" + std::to_string(i + 1) + "' >\r\n";
  text += inside;
  for (int i = 0; i < levels; ++i) text += "  </DirNode>\r\n";
  return text;
}

// Follows first children only, so the chain to be measured has to come first in each directory.
// The start itself is not counted: a root without subdirectories gives 0 and its own name.
int DepthOf(const CCmdNode* dir, std::string* deepestName) {
  int depth = 0;
  while (dir->Size() > 0 && dir->GetCNode(0)->IsDir()) {
    dir = dir->GetCNode(0);
    ++depth;
  }
  *deepestName = dir->GetName();
  return depth;
}

TEST(ArchiveRead, DirectoriesNestAtMostSixtyFourLevels) {
  // The level counts and names below are written out for a limit of 64. If the constant changes,
  // this stops the test here instead of letting the later checks fail one by one.
  ASSERT_EQ(CArchive::kMaxDirDepth, 64);
  {
    SCOPED_TRACE("64 levels are kept whole");
    auto root = NewRoot();
    CArchive archive;
    archive.ReadBuffer(
        root.get(), Nested(64, "  <CmdNode name='inside' />\r\n") + "  <CmdNode name='after' />");
    EXPECT_EQ(archive.GetDroppedLines(), 0);
    std::string deepest;
    EXPECT_EQ(DepthOf(root.get(), &deepest), 64);
    EXPECT_EQ(deepest, "L64");
    ASSERT_EQ(root->Size(), 2);
    EXPECT_STREQ(root->GetCNode(1)->GetName(), "after");
  }
  {
    SCOPED_TRACE("the 65th level and everything in it are dropped, the rest stays in place");
    auto root = NewRoot();
    // The command "inside" follows the closing line of L65 so that it shows whether that line was
    // matched to the dropped directory. If it ended L64 instead, "inside" would land in L63 and
    // every later closing line would be one level off.
    const std::string file =
        Nested(64,
               "  <DirNode Name='L65' >\r\n  <CmdNode name='lost' />\r\n  </DirNode>\r\n"
               "  <CmdNode name='inside' />\r\n") +
        "  <CmdNode name='after' />";
    CArchive archive;
    archive.ReadBuffer(root.get(), file);
    // L65's closing line is not counted: it ended the directory it belonged to, even though that
    // directory was not kept.
    EXPECT_EQ(archive.GetDroppedLines(), 2) << "the line of L65 and of its command";
    std::string deepest;
    EXPECT_EQ(DepthOf(root.get(), &deepest), 64);
    const CCmdNode* level64 = root->GetCNode(0);
    while (level64->Size() > 0 && level64->GetCNode(0)->IsDir()) level64 = level64->GetCNode(0);
    ASSERT_EQ(level64->Size(), 1);
    EXPECT_STREQ(level64->GetCNode(0)->GetName(), "inside");
    ASSERT_EQ(root->Size(), 2);
    EXPECT_STREQ(root->GetCNode(1)->GetName(), "after");
  }
}

// A hostile file nests far deeper than any stack would allow a recursive reader.
TEST(ArchiveRead, HundredThousandNestedDirectoriesReadWithoutRecursion) {
  const int levels = 100000;
  std::string file;
  file.reserve(static_cast<std::size_t>(levels) * 40);
  for (int i = 0; i < levels; ++i) file += "  <DirNode Name='d' >\r\n";
  file += "  <CmdNode name='deepest' />\r\n";
  for (int i = 0; i < levels; ++i) file += "  </DirNode>\r\n";
  file += "  <CmdNode name='after' />";

  TempFolder folder;
  const std::string path = folder.File("deep.dat");
  WriteFileBytes(path, file);
  auto root = NewRoot();
  CArchive archive;
  EXPECT_TRUE(archive.Read(root.get(), path));
  // This comes to 99937: 99936 directory lines below level 64 and the one command. The 100000
  // closing lines each end something and count nothing.
  EXPECT_EQ(archive.GetDroppedLines(), levels - 64 + 1) << "the deeper levels and the command";
  std::string deepest;
  EXPECT_EQ(DepthOf(root.get(), &deepest), 64);
  ASSERT_EQ(root->Size(), 2);
  EXPECT_STREQ(root->GetCNode(1)->GetName(), "after");

  // What was kept can be cloned, written and read back.
  std::unique_ptr<CCmdNode> copy(root->Clone());
  auto again = NewRoot();
  // The clone is written, not the original, so one comparison covers cloning, writing and reading.
  // The kept tree is exactly 64 levels deep, which the second read has to accept without dropping
  // a level.
  CArchive().ReadBuffer(again.get(), CArchive().FormatTree(static_cast<CCmdDir*>(copy.get())));
  EXPECT_EQ(DumpTree(again.get()), DumpTree(root.get()));
}

// ---- Write, then read -------------------------------------------------------------------------

// Values the writer must carry through unchanged, as names and as every text parameter.
const std::string kTrickyValues[] = {
    "",
    "a b",
    "  two  blanks  ",
    " leading",
    "trailing ",
    " ",
    "   ",
    "a'b",
    "'",
    "=",
    "' x",
    "key='v'",
    "&quot;",
    "&equal;",
    "&amp;",
    "&amp;quot;",
    "&#13;&#10;",
    "a&b",
    "&",
    "&&quot;",
    "line1\r\nline2",
    "\n",
    "\r",
    "  <CmdNode name='forged' />",
    "</DirNode>",
    "表示ソフト\\ソ\\",
    "<>\"|\t",
    std::string("\x1A end", 5),
    "%InputBox%",
};

// The repeated piece mixes multi-byte characters, apostrophes, an equals sign, a ready-made
// entity, blanks and a tab, so escaping and length are tested together. The result has at least
// 5000 bytes before escaping and ends with a blank and a tab, which must survive too.
std::string LongValue() {
  std::string value;
  while (value.size() < 5000) value += "表ソ a='b' &quot; \t";
  return value;
}

std::unique_ptr<CCmdDir> TrickyTree() {
  auto root = std::make_unique<CCmdDir>("Dir1", "Down", "0", "", "", "", "");
  auto* dir = new CCmdDir("all", "Right", "-3", "", "-1200", "-1", "Standalone");
  // Runs on over all commands and plug-ins, from below zero upwards: the first value gives icon -5
  // and plug-in number -4. No two are alike, so a number that strayed to another node would show
  // in the dump.
  int number = -5;
  for (const std::string& v : kTrickyValues) {
    const char* t = v.c_str();
    // The same text serves as a name and as the other text parameters, with a command and a
    // plug-in below. Each value thus meets every attribute it could break, and a closing line
    // follows for it to be confused with.
    auto* sub = new CCmdDir(t, "Left", "7", t, "", "99", "Linkage");
    sub->PushCNode(new CCmdElem(t, t, t, t, "Max", std::to_string(number++).c_str(), t));
    // A plug-in's empty Value reads back as its name, so give it one.
    sub->PushCNode(
        new CCmdPlugin(t, ("P" + v).c_str(), t, t, "", std::to_string(number++).c_str()));
    dir->PushCNode(sub);
  }
  const std::string longValue = LongValue();
  dir->PushCNode(
      new CCmdElem(longValue.c_str(), longValue.c_str(), "", longValue.c_str(), "Min", "0", ""));
  dir->PushCNode(new CCmdDir("empty", "Up", "0", "", "", "", ""));
  root->PushCNode(dir);
  return root;
}

TEST(ArchiveRoundTrip, WrittenTreeReadsBackUnchanged) {
  TempFolder folder;
  const std::string path = folder.File("round.dat");
  auto source = TrickyTree();
  ASSERT_TRUE(CArchive().TryWrite(source.get(), path));
  const std::string written = ReadFileBytes(path);

  // No value split a line: one line per node and closing line, plus declaration, root, end.
  std::size_t lineEnds = 0;
  for (std::size_t at = written.find("\r\n"); at != std::string::npos;
       at = written.find("\r\n", at + 2))
    ++lineEnds;
  const std::size_t values = sizeof(kTrickyValues) / sizeof(kTrickyValues[0]);
  // In order: declaration and root line, the line of "all", four lines for each value (directory,
  // command, plug-in, closing line), the long command, the two lines of "empty" and the closing
  // line of "all". The final root line is last and has no line end.
  EXPECT_EQ(lineEnds, 2 + 1 + values * 4 + 1 + 2 + 1);
  // The count above sees only CR LF pairs. Comparing it with the single LFs, and then the single
  // CRs, shows that values such as "\n" or "\r" left no bare line end in the file, which the
  // conversion below relies on.
  EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')), lineEnds);
  EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\r')), lineEnds);

  auto read = NewRoot();
  CArchive reader;
  EXPECT_TRUE(reader.Read(read.get(), path));
  EXPECT_EQ(DumpTree(read.get()), DumpTree(source.get()));
  EXPECT_EQ(reader.GetDroppedLines(), 0) << "the writer's own file loses nothing";

  // Saved again by an editor with CR alone or LF alone for each line end, it reads the same.
  for (const char* lineEnd : {"\r", "\n"}) {
    SCOPED_TRACE(lineEnd[0] == '\r' ? "CR" : "LF");
    std::string converted;
    for (std::size_t at = 0;;) {
      const std::size_t end = written.find("\r\n", at);
      converted += written.substr(at, end - at);
      if (end == std::string::npos) break;
      // Only the writer's own line ends are replaced. Line ends inside values are stored in
      // escaped form, so they must read back as they were whatever the editor did to the file.
      converted += lineEnd;
      at = end + 2;
    }
    auto again = NewRoot();
    CArchive archive;
    EXPECT_TRUE(archive.ReadBuffer(again.get(), converted));
    EXPECT_EQ(DumpTree(again.get()), DumpTree(source.get()));
    EXPECT_EQ(archive.GetDroppedLines(), 0);
  }

  // Writing what was read gives the same bytes again.
  const std::string again = folder.File("again.dat");
  // Comparing bytes is stricter than comparing dumps: escaping a value twice, or adding an
  // attribute on each save, would make the file change every time it is written.
  ASSERT_TRUE(CArchive().TryWrite(read.get(), again));
  EXPECT_EQ(ReadFileBytes(again), written);
}

TEST(ArchiveRoundTrip, LongLinesReadWhole) {
  // The first three lengths lie on both sides of 1024, where a reader with a fixed line buffer
  // would cut or split the line; the others go far beyond. These are lengths of the value, so the
  // line itself is longer still.
  for (std::size_t length : {1022u, 1023u, 1024u, 4096u, 200000u}) {
    SCOPED_TRACE(length);
    const std::string value(length, 'x');
    auto source = NewRoot();
    source->PushCNode(Cmd("long", value.c_str()));
    // A second command shows that the reader found the end of the long line and did not take a
    // remainder of it for a line of its own.
    source->PushCNode(Cmd("next"));
    auto read = NewRoot();
    EXPECT_TRUE(CArchive().ReadBuffer(read.get(), CArchive().FormatTree(source.get())));
    EXPECT_EQ(DumpTree(read.get()), DumpTree(source.get()));
  }
}

}  // namespace
