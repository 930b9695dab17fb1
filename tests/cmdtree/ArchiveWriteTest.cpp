// Tests of the data-file writer: exact bytes, escaping, and a failed save keeping the old file.
#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "PathBeside.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "Harness.h"
#endif

using cmdlib::CCmdDir;
using cmdlib::CCmdElem;
using cmdlib::CCmdPlugin;

// The tests hold Shift_JIS literals; these two carry the trail byte 0x5C ('\').
static_assert(sizeof("表") == 3 && "表"[0] == '\x95' && "表"[1] == '\x5C',
              "compile with -fexec-charset=CP932");
static_assert(sizeof("ソ") == 3 && "ソ"[0] == '\x83' && "ソ"[1] == '\x5C',
              "compile with -fexec-charset=CP932");

namespace {

std::unique_ptr<CCmdDir> GoldenTree() {
  auto root = std::make_unique<CCmdDir>("Dir1", "Up", "0", "", "", "", "");
  auto* software =
      new CCmdDir("表示ソフト", "Left", "3", "C:\\アイコン\\ソ.ico", "-1200", "40", "Standalone");
  software->PushCNode(
      new CCmdElem("メモ帳 'A=B'", "C:\\Windows\\notepad.exe", "/a b", "", "Max", "-2", ""));
  software->PushCNode(new CCmdDir("空", "Auto", "0", "", "", "", ""));
  auto* deep = new CCmdDir("深い", "Down", "0", "", "", "", "Linkage");
  auto* deeper = new CCmdDir("もっと深い", "Right", "1", "", "5", "6", "");
  deeper->PushCNode(new CCmdElem("x", "a&b", "&quot;", "C:\\", "Min", "0", "表.ico"));
  deep->PushCNode(deeper);
  software->PushCNode(deep);
  root->PushCNode(software);
  root->PushCNode(new CCmdPlugin("時計", "Titlechime", "fmt='HH=MM'", "", "7", "12"));
  root->PushCNode(nullptr);  // skipped by the writer
  root->PushCNode(new CCmdElem("Web", "http://example.org/?q=1", "", "", "Normal", "0", ""));
  return root;
}

const std::string kGoldenBytes =
    "<?xml version='1.0' encoding='Shift_JIS'?>\r\n"
    "<RootNode Direction='Up' >\r\n"
    "  <DirNode Name='表示ソフト' Direction='Left' Icon='3' IconFile='C:\\アイコン\\ソ.ico' "
    "PosX='-1200' PosY='40' "
    "HideLink='Standalone' >\r\n"
    "  <CmdNode name='メモ帳 &quot;A&equal;B&quot;' Value='C:\\Windows\\notepad.exe' Option='/a b' "
    "Work='' "
    "Size='Max' Icon='-2' IconFile='' />\r\n"
    "  <DirNode Name='空' Direction='Auto' Icon='0' IconFile='' PosX='-1' PosY='-1' "
    "HideLink='Linkage' >\r\n"
    "  </DirNode>\r\n"
    "  <DirNode Name='深い' Direction='Down' Icon='0' IconFile='' PosX='-1' PosY='-1' "
    "HideLink='Linkage' >\r\n"
    "  <DirNode Name='もっと深い' Direction='Right' Icon='1' IconFile='' PosX='5' PosY='6' "
    "HideLink='Linkage' >\r\n"
    "  <CmdNode name='x' Value='a&b' Option='&amp;quot;' Work='C:\\' Size='Min' Icon='0' "
    "IconFile='表.ico' />\r\n"
    "  </DirNode>\r\n"
    "  </DirNode>\r\n"
    "  </DirNode>\r\n"
    "  <PluginNode name='時計' Value='Titlechime' Option='fmt&equal;&quot;HH&equal;MM&quot;' "
    "Work='' Size='' "
    "UNo='12' />\r\n"
    "  <CmdNode name='Web' Value='http://example.org/?q&equal;1' Option='' Work='' Size='Normal' "
    "Icon='0' "
    "IconFile='' />\r\n"
    "</RootNode>";

TEST(ArchiveWrite, WritesTheExactBytes) {
  TempFolder folder;
  const std::string path = folder.File("Pelldeck.dat");
  auto root = GoldenTree();
  CArchive archive;
  archive.Write(root.get(), path);
  EXPECT_EQ(ReadFileBytes(path), kGoldenBytes);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(ArchiveWrite, RootWithoutChildrenGivesThreeLines) {
  const struct {
    const char* direction;
    std::string bytes;
  } cases[] = {
      {"0",
       "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Auto' >\r\n</RootNode>"},
      {"Left",
       "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Left' >\r\n</RootNode>"},
  };
  for (const auto& c : cases) {
    CCmdDir root("Dir1", c.direction, "0", "ignored.ico", "1", "2", "Standalone");
    EXPECT_EQ(CArchive().FormatTree(&root), c.bytes);
  }
}

TEST(ArchiveWrite, ReplacesAnExistingFile) {
  TempFolder folder;
  const std::string path = folder.File("data.dat");
  WriteFileBytes(path, std::string(100000, 'x'));
  auto root = GoldenTree();
  EXPECT_TRUE(CArchive().TryWrite(root.get(), path));
  EXPECT_EQ(ReadFileBytes(path), kGoldenBytes);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A save that cannot complete must leave the user's previous file exactly as it was.
TEST(ArchiveWrite, FailedWriteLeavesTheOldFileIntact) {
  const std::string oldBytes =
      "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<RootNode Direction='Up' >\r\n"
      "  <CmdNode name='古い' Value='v' />\r\n</RootNode>";
  auto root = GoldenTree();

  {
    SCOPED_TRACE("a folder stands where the new file would be written");
    TempFolder folder;
    const std::string path = folder.File("data.dat");
    WriteFileBytes(path, oldBytes);
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(CArchive().TryWrite(root.get(), path));
    EXPECT_EQ(ReadFileBytes(path), oldBytes);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".tmp"))
        << "someone else's folder is left alone";
  }
  {
    SCOPED_TRACE("the target is a folder that cannot be replaced");
    TempFolder folder;
    const std::filesystem::path target = folder.Path() / "data.dat";
    std::filesystem::create_directory(target);
    WriteFileBytes(target / "inside.txt", oldBytes);
    EXPECT_FALSE(CArchive().TryWrite(root.get(), target.string()));
    EXPECT_EQ(ReadFileBytes(target / "inside.txt"), oldBytes);
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"))
        << "the temporary file is removed";
  }
  {
    SCOPED_TRACE("the file is marked read-only");
    TempFolder folder;
    const std::string path = folder.File("data.dat");
    WriteFileBytes(path, oldBytes);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(CArchive().TryWrite(root.get(), path));
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFileBytes(path), oldBytes);
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is removed";
  }
  {
    SCOPED_TRACE("the folder does not exist");
    TempFolder folder;
    const std::string path = (folder.Path() / "missing" / "data.dat").string();
    EXPECT_FALSE(CArchive().TryWrite(root.get(), path));
    CArchive().Write(root.get(), path);  // reports nothing, changes nothing
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
  }
}

// A data file whose full name, or only its new file's name (four characters longer), is too long
// for the ANSI file calls (MAX_PATH, 260, with the terminator) is still saved whole and read back,
// and nothing is left beside it; the ANSI calls are used only where they reach both names.
TEST(ArchiveWrite, ALongNameIsSavedAndReadWithNothingLeftBeside) {
  namespace fs = std::filesystem;
  auto root = GoldenTree();
  for (const std::size_t length :
       {std::size_t{255}, std::size_t{256}, std::size_t{258}, std::size_t{259}, std::size_t{260},
        std::size_t{300}, std::size_t{500}}) {
    SCOPED_TRACE(length);
    TempFolder folder;
    // Folders of at most 100 characters, then the file's name fills up the length.
    fs::path target = folder.Path();
    while (target.native().size() + 1 + 100 + 1 + 12 < length) target /= std::string(99, 'F');
    const std::size_t rest = length - target.native().size() - 1;
    ASSERT_GE(rest, std::size_t{12});
    fs::create_directories(target);
    target /= std::string(rest - 4, 'D') + ".dat";
    ASSERT_EQ(length, target.native().size());
    const std::string path = target.string();
    WriteFileBytes(target, "old");

    EXPECT_TRUE(CArchive().TryWrite(root.get(), path));
    EXPECT_EQ(kGoldenBytes, ReadFileBytes(target));
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the new file was left beside the data file";
    CCmdDir read("Dir1", "0", "0", "", "", "", "");
    CArchive reader;
    EXPECT_TRUE(reader.Read(&read, path));
    EXPECT_EQ(0, reader.GetDroppedLines());
    EXPECT_EQ(kGoldenBytes, CArchive().FormatTree(&read));
  }
}

// The names of a folder's entries, in order.
std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A data file named with up to 255 characters (bytes on POSIX systems), the most one name holds,
// is saved whole: where its name and ".tmp" would pass that, its new file takes a name cut short.
// A new file that a save stopped half way left beside it is the one the next save empties and
// swaps in, and a failed save leaves the old file whole and nothing beside it.
TEST(ArchiveWrite, ANameOfUpToTheLongestIsSavedWithNothingLeftBeside) {
  namespace fs = std::filesystem;
#ifdef _WIN32
  constexpr NameRules kRules = NameRules::kWindows;
#else
  constexpr NameRules kRules = NameRules::kPosix;
#endif
  auto root = GoldenTree();
  for (const std::size_t length : {std::size_t{251}, std::size_t{252}, std::size_t{255}}) {
    SCOPED_TRACE(length);
    TempFolder folder;
    const std::string name = std::string(length - 4, 'D') + ".dat";
    const fs::path target = folder.Path() / name;
    const std::string path = target.string();
    WriteFileBytes(target, "old");
    const std::string left = PathBeside(path, ".tmp", kRules);
    WriteFileBytes(left, "half a save");
    ASSERT_EQ(2u, EntryNames(folder.Path()).size());

    EXPECT_TRUE(CArchive().TryWrite(root.get(), path));
    EXPECT_EQ(kGoldenBytes, ReadFileBytes(target));
    EXPECT_EQ(std::vector<std::string>{name}, EntryNames(folder.Path()));

    // Marked read-only: the save fails, and leaves the file as it was.
    WriteFileBytes(target, "old");
    fs::permissions(target,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(CArchive().TryWrite(root.get(), path));
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ("old", ReadFileBytes(target));
    EXPECT_EQ(std::vector<std::string>{name}, EntryNames(folder.Path()));
  }
}

// How a test makes and looks at a symbolic link. Natively through the C++ library; under Wine,
// which makes none and whose C++ library does not see them, through the host system.
#ifdef _WIN32
// Under Wine the host makes them; elsewhere Windows wants a privilege for it.
bool CanMakeSymbolicLinks() {
  return !harness::UnixPathOf(std::wstring(L"C:\\")).empty();
}

bool MakeSymbolicLink(const std::filesystem::path& leadsTo, const std::filesystem::path& link) {
  const std::string target =
      leadsTo.is_absolute() ? harness::UnixPathOf(leadsTo.wstring()) : leadsTo.generic_u8string();
  const std::string host = harness::UnixPathOf(link.wstring());
  if (target.empty() || host.empty()) return false;
  return harness::RunHost("ln -s " + harness::ShellWord(target) + " " + harness::ShellWord(host));
}

bool IsSymbolicLink(const std::filesystem::path& path) {
  return harness::RunHost("test -L " + harness::ShellWord(harness::UnixPathOf(path.wstring())));
}

// Whether `link` names `leadsTo` as it was made to.
bool LinkLeadsTo(const std::filesystem::path& link, const std::filesystem::path& leadsTo) {
  std::string text;
  if (!harness::RunHost("readlink " + harness::ShellWord(harness::UnixPathOf(link.wstring())),
                        &text))
    return false;
  const std::string expected =
      leadsTo.is_absolute() ? harness::UnixPathOf(leadsTo.wstring()) : leadsTo.generic_u8string();
  return text == expected + "\n";
}

// Removes a folder and everything in it, links included. Wine cannot remove a link whose target
// is gone, so the host does it.
void RemoveFolder(const std::filesystem::path& folder) {
  harness::RunHost("rm -rf " + harness::ShellWord(harness::UnixPathOf(folder.wstring())));
}
#else
bool CanMakeSymbolicLinks() {
  return true;
}

bool MakeSymbolicLink(const std::filesystem::path& leadsTo, const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::create_symlink(leadsTo, link, error);
  return !error;
}

bool IsSymbolicLink(const std::filesystem::path& path) {
  return std::filesystem::is_symlink(path);
}

bool LinkLeadsTo(const std::filesystem::path& link, const std::filesystem::path& leadsTo) {
  return std::filesystem::read_symlink(link) == leadsTo;
}

void RemoveFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
#endif

// Removes the folder of a test that made links in it, at the end of the scope.
class LinkFolderRemoval {
 public:
  explicit LinkFolderRemoval(std::filesystem::path folder) : m_folder(std::move(folder)) {}
  ~LinkFolderRemoval() { RemoveFolder(m_folder); }
  LinkFolderRemoval(const LinkFolderRemoval&) = delete;
  LinkFolderRemoval& operator=(const LinkFolderRemoval&) = delete;

 private:
  std::filesystem::path m_folder;
};

// A data file that is a symbolic link (to a file in a synced folder, say) stays a link: the save
// goes to the file it leads to, and the new file is made beside that file, not beside the link.
// That holds also where the target's name is one the ANSI file calls cannot take: a folder name
// outside the code page, or a full name of MAX_PATH (260) characters or more. Where the system
// cannot give the target's name at all (Wine, for a name far beyond MAX_PATH), the save is
// refused and nothing changes.
TEST(ArchiveWrite, SavesThroughASymbolicLink) {
  namespace fs = std::filesystem;
  if (!CanMakeSymbolicLinks()) GTEST_SKIP() << "no symbolic link can be made here";
  auto root = GoldenTree();
  const std::string longName(100, 'L');
  const struct {
    const char* what;
    fs::path folder;             // the target's folder, below the test's folder
    std::size_t fullNameLength;  // else, the target's full name is made this long
    bool relative;               // the link names its target relative to the link's folder
    bool twoLinks;               // the link leads to another link, which leads to the file
    bool ansiName;               // the ANSI file calls can take the target's full name
    bool refusedWhereUnnamed;    // refused where the system cannot give the target's name
  } cases[] = {
      {"a link naming its target by its full path", "synced", 0, false, false, true, false},
      {"a link naming its target relative to itself", "synced", 0, true, false, true, false},
      {"a link to a link to the file", "synced", 0, false, true, true, false},
      // "é" (UTF-8 C3 A9) has no form in Shift_JIS.
      {"a target in a folder the code page cannot name", fs::u8path("caf\xC3\xA9"), 0, false, false,
       false, false},
      {"a target whose full name is MAX_PATH long", "", 260, false, false, false, false},
      {"a target whose full name is far beyond MAX_PATH",
       fs::path("synced") / longName / longName / longName, 0, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const LinkFolderRemoval removal(folder.Path());
    fs::path targetFolder = c.folder;
    if (c.fullNameLength != 0) {
      // The padding folder's name and the separator before it fill up the length.
      const std::size_t rest = (folder.Path() / "synced" / "Pelldeck.dat").native().size() + 1;
      ASSERT_LT(rest, c.fullNameLength);
      targetFolder = fs::path("synced") / std::string(c.fullNameLength - rest, 'M');
    }
    fs::create_directory(folder.Path() / "program");
    fs::create_directories(folder.Path() / targetFolder);
    const fs::path target = folder.Path() / targetFolder / "Pelldeck.dat";
    const fs::path link = folder.Path() / "program" / "Pelldeck.dat";
    if (c.fullNameLength != 0) {
      ASSERT_EQ(c.fullNameLength, target.native().size());
    }
    WriteFileBytes(target, "old");
    ASSERT_EQ(ReadFileBytes(target), "old");
#ifdef _WIN32
    ASSERT_EQ(c.ansiName, harness::AnsiCallsCanTake(target.wstring()));
    const bool named = harness::SystemGivesFinalName(target.wstring());
    ASSERT_TRUE(named || c.refusedWhereUnnamed);
#else
    const bool named = true;
#endif
    fs::path leadsTo = c.relative ? fs::path("..") / targetFolder / "Pelldeck.dat" : target;
    if (c.twoLinks) {
      const fs::path middle = folder.Path() / targetFolder / "middle.dat";
      ASSERT_TRUE(MakeSymbolicLink(target, middle));
      leadsTo = middle;
    }
    ASSERT_TRUE(MakeSymbolicLink(leadsTo, link));
    ASSERT_TRUE(IsSymbolicLink(link));
    EXPECT_EQ(named, CArchive().TryWrite(root.get(), link.string()));
    EXPECT_TRUE(IsSymbolicLink(link)) << "the link was replaced by a file";
    EXPECT_TRUE(LinkLeadsTo(link, leadsTo));
    EXPECT_EQ(ReadFileBytes(target), named ? kGoldenBytes : "old");
    EXPECT_FALSE(fs::exists(link.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(fs::path(target) += ".tmp"));
    if (c.twoLinks) {
      EXPECT_TRUE(IsSymbolicLink(folder.Path() / targetFolder / "middle.dat"));
    }
  }
}

TEST(ArchiveEscape, EscapesOnlyWhatTheReaderWouldMisread) {
  const struct {
    std::string plain;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"a'b", "a&quot;b"},
      {"a=b", "a&equal;b"},
      {"'='", "&quot;&equal;&quot;"},
      {"a&b", "a&b"},
      {"&", "&"},
      {"&&", "&&"},
      {"<a href=\"x\"> b  c ", "<a href&equal;\"x\"> b  c "},
      {"表ソ\\|", "表ソ\\|"},
      {"x\r\ny", "x&#13;&#10;y"},
      // Text that would read back as an entity keeps its ampersand escaped.
      {"&quot;", "&amp;quot;"},
      {"&equal;", "&amp;equal;"},
      {"&amp;", "&amp;amp;"},
      {"&#13;&#10;", "&amp;#13;&amp;#10;"},
      {"&quot", "&quot"},
      {"&amp", "&amp"},
      {"&&quot;", "&&amp;quot;"},
      {"&'", "&&quot;"},
      {std::string("\x1A\t", 2), std::string("\x1A\t", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("plain: " + c.plain);
    EXPECT_EQ(CArchive::EscapeValue(c.plain), c.escaped);
    EXPECT_EQ(CArchive::UnescapeValue(c.escaped), c.plain);
  }
}

// Texts written by older versions (and by hand) decode as they always did.
TEST(ArchiveEscape, UnescapeKeepsPlainAmpersands) {
  const struct {
    std::string stored;
    std::string value;
  } cases[] = {
      {"&quot;&equal;", "'="}, {"a&quot;b&equal;c", "a'b=c"},    {"&amp;", "&amp;"},
      {"a&amp;b", "a&amp;b"},  {"&lt;&gt;", "&lt;&gt;"},         {"&quot", "&quot"},
      {"&&quot;", "&'"},       {"&quot;quot;", "'quot;"},        {"&#13", "&#13"},
      {"&#9;", "&#9;"},        {"&amp;amp;quot;", "&amp;quot;"},
  };
  for (const auto& c : cases) EXPECT_EQ(CArchive::UnescapeValue(c.stored), c.value) << c.stored;
}

}  // namespace
