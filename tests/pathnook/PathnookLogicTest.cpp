// The special-folder menu's window-free rules: the folder keys, the icon flag, the menu texts, the
// folder path's separator, and which recent documents are listed in what order, on an injected
// file system.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FolderKeyTable.h"
#include "RecentOrder.h"

namespace {

TEST(FolderKeyTable, KeysListTextsAndFolders) {
  const struct {
    const char* key;
    const char* listText;
    int folder;
  } rows[] = {
      {"CSIDL_DESKTOP", "デスクトップ", 0},
      {"CSIDL_PROGRAMS", "プログラム　ファイル", 2},
      {"CSIDL_PERSONAL", "マイ　ドキュメント", 5},
      {"CSIDL_FAVORITES", "お気に入り", 6},
      {"CSIDL_STARTMENU", "スタートメニュー", 11},
      {"CSIDL_RECENT", "最近使用したファイル", 8},
      {"CSIDL_RECENT2", "最近使用したファイル(ディレクトリ無し)", 9},
  };
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(i, CFolderKeyTable::IndexOf(rows[i].key));
    EXPECT_EQ(rows[i].key, CFolderKeyTable::KeyAt(i));
    EXPECT_EQ(rows[i].listText, CFolderKeyTable::ListText(i));
    EXPECT_EQ(rows[i].folder, CFolderKeyTable::FolderNumber(CFolderKeyTable::IndexOf(rows[i].key)));
  }
  // An empty or unknown key, or one in other letters, is the desktop.
  for (const char* key : {"", "csidl_personal", "CSIDL_PERSONAL ", "CSIDL_RECENT3", "CSIDL_"}) {
    EXPECT_EQ(0, CFolderKeyTable::IndexOf(key)) << key;
  }
  // The empty slot 7 and indices outside.
  EXPECT_EQ("", CFolderKeyTable::KeyAt(7));
  EXPECT_EQ("", CFolderKeyTable::KeyAt(8));
  EXPECT_EQ("", CFolderKeyTable::KeyAt(-1));
  EXPECT_EQ("", CFolderKeyTable::ListText(7));
}

TEST(FolderKeyTable, IconFlag) {
  const struct {
    const char* work;
    bool on;
  } cases[] = {{"", true},
               {"ICON Display", true},
               {"No ICON Display", false},
               {"icon display", false},
               {"ICON Display ", false},
               {"1", false}};
  for (const auto& c : cases) EXPECT_EQ(c.on, IsIconOn(c.work)) << "'" << c.work << "'";
  EXPECT_EQ("ICON Display", FlagString(true));
  EXPECT_EQ("No ICON Display", FlagString(false));
  EXPECT_TRUE(IsIconOn(FlagString(true)));
  EXPECT_FALSE(IsIconOn(FlagString(false)));
}

TEST(FolderKeyTable, MenuTextEndsBeforeTheFirstLnk) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Word.lnk", "Word"},
      {"a.lnk.txt", "a"},
      {"readme.txt", "readme.txt"},
      {"Word.LNK", "Word.LNK"},  // case-sensitive
      {".lnk", ""},
      {"メモ帳.lnk", "メモ帳"},
      {"表.lnk", "表"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, MenuText(c.name)) << c.name;
}

TEST(FolderKeyTable, FolderPathsGetOneSeparator) {
  const struct {
    const char* resolved;
    const char* folder;
  } cases[] = {
      {"C:\\Users\\me\\Desktop", "C:\\Users\\me\\Desktop\\"},
      {"C:\\", "C:\\"},
      {"\\\\server\\share\\", "\\\\server\\share\\"},
      {"", ""},  // not resolved: names no place, not the current drive
      // A folder whose name ends in "ソ" (trail byte 0x5C) still needs its separator.
      {"C:\\ソ", "C:\\ソ\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.folder, FolderWithSeparator(c.resolved)) << c.resolved;
  EXPECT_EQ("a.txt", FileNamePart("C:\\x\\a.txt"));
  EXPECT_EQ("表.doc", FileNamePart("C:\\ソ\\表.doc"));
  EXPECT_EQ("plain", FileNamePart("plain"));
}

// A recent folder as the lookups see it: each shortcut's target, and the targets that exist. A
// target is named by its path, which is also its full name, unless given a target of its own.
struct RecentFixture {
  std::map<std::string, std::string> targets;        // shortcut path -> target
  std::map<std::string, RecentTarget> namedTargets;  // shortcut path -> target in full
  std::map<std::wstring, std::uint32_t> existing;    // full name -> attributes
  std::vector<std::string> resolved;                 // shortcut paths, in the order resolved

  static std::wstring FullName(const std::string& path) {
    return std::wstring(path.begin(), path.end());  // one for each path is all the order needs
  }
  void Exists(const std::string& path, std::uint32_t attributes) {
    existing[FullName(path)] = attributes;
  }

  RecentLookups Lookups() {
    RecentLookups lookups;
    lookups.resolve = [this](const std::string& shortcut) {
      resolved.push_back(shortcut);
      const auto named = namedTargets.find(shortcut);
      if (named != namedTargets.end()) return named->second;
      const auto found = targets.find(shortcut);
      const std::string target = found == targets.end() ? shortcut : found->second;
      return RecentTarget{target, FileNamePart(target), FullName(target)};
    };
    lookups.attributes = [this](const RecentTarget& target, std::uint32_t* attributes) {
      auto found = existing.find(target.fullName);
      if (found == existing.end()) return false;
      *attributes = found->second;
      return true;
    };
    return lookups;
  }
};

std::vector<std::string> Targets(const std::vector<RecentItem>& items) {
  std::vector<std::string> targets;
  for (const RecentItem& item : items) targets.push_back(item.target);
  return targets;
}

TEST(RecentOrder, NewestFirstEachTargetOnceAndOnlyExistingTargets) {
  const std::string folder = "C:\\Recent\\";
  RecentFixture fixture;
  std::vector<RecentEntry> entries = {{300, "old.lnk"},     {900, "newest.lnk"},
                                      {500, "missing.lnk"}, {700, "again.lnk"},
                                      {600, "same.lnk"},    {400, "unreadable.lnk"}};
  fixture.targets = {{folder + "old.lnk", "C:\\d\\old.txt"},
                     {folder + "newest.lnk", "C:\\d\\表.doc"},
                     {folder + "missing.lnk", "C:\\gone\\x.txt"},
                     {folder + "again.lnk", "C:\\d\\same.txt"},
                     {folder + "same.lnk", "C:\\d\\same.txt"}};
  // "unreadable.lnk" resolves to itself, which exists: the shortcut is listed as it is.
  fixture.Exists("C:\\d\\old.txt", 0x20);
  fixture.Exists("C:\\d\\表.doc", 0x20);
  fixture.Exists("C:\\d\\same.txt", 0x21);
  fixture.Exists(folder + "unreadable.lnk", 0x20);
  const std::vector<RecentItem> items = OrderRecent(entries, folder, false, fixture.Lookups());
  EXPECT_EQ((std::vector<std::string>{"C:\\d\\表.doc", "C:\\d\\same.txt", folder + "unreadable.lnk",
                                      "C:\\d\\old.txt"}),
            Targets(items));
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ("表.doc", items[0].name);
  EXPECT_EQ("same.txt", items[1].name);
  EXPECT_EQ("unreadable.lnk", items[2].name);
}

TEST(RecentOrder, AtMostEighteenAndResolvingStopsThere) {
  const std::string folder = "C:\\Recent\\";
  RecentFixture fixture;
  std::vector<RecentEntry> entries;
  for (int i = 0; i < 25; ++i) {
    const std::string name = "f" + std::to_string(i) + ".lnk";
    entries.push_back({static_cast<std::uint64_t>(1000 + i), name});
    fixture.targets[folder + name] = "C:\\d\\f" + std::to_string(i) + ".txt";
    fixture.Exists("C:\\d\\f" + std::to_string(i) + ".txt", 0x20);
  }
  // Two of the newest point at one file: the list still fills to 18 with older ones.
  fixture.targets[folder + "f23.lnk"] = "C:\\d\\f24.txt";
  const std::vector<RecentItem> items = OrderRecent(entries, folder, false, fixture.Lookups());
  ASSERT_EQ(kMostRecentItems, items.size());
  EXPECT_EQ("C:\\d\\f24.txt", items[0].target);
  EXPECT_EQ("C:\\d\\f22.txt", items[1].target);
  EXPECT_EQ("C:\\d\\f6.txt", items[17].target);
  // 18 listed and one duplicate: the older shortcuts are never opened.
  EXPECT_EQ(19u, fixture.resolved.size());

  // Exactly 18 entries all fit; 17 too.
  for (std::size_t count : {std::size_t(18), std::size_t(17)}) {
    RecentFixture fewer = fixture;
    fewer.targets[folder + "f23.lnk"] = "C:\\d\\f23.txt";
    std::vector<RecentEntry> some(entries.end() - static_cast<std::ptrdiff_t>(count),
                                  entries.end());
    EXPECT_EQ(count, OrderRecent(some, folder, false, fewer.Lookups()).size());
  }
}

TEST(RecentOrder, WithoutFoldersLeavesOutPlainFoldersOnly) {
  const std::string folder = "C:\\Recent\\";
  RecentFixture fixture;
  std::vector<RecentEntry> entries = {
      {4, "plain.lnk"}, {3, "readonly.lnk"}, {2, "system.lnk"}, {1, "file.lnk"}};
  fixture.targets = {{folder + "plain.lnk", "C:\\plain"},
                     {folder + "readonly.lnk", "C:\\readonly"},
                     {folder + "system.lnk", "C:\\system"},
                     {folder + "file.lnk", "C:\\file.txt"}};
  fixture.Exists("C:\\plain", 0x10);
  fixture.Exists("C:\\readonly", 0x11);
  fixture.Exists("C:\\system", 0x14);
  fixture.Exists("C:\\file.txt", 0x20);
  EXPECT_EQ((std::vector<std::string>{"C:\\readonly", "C:\\system", "C:\\file.txt"}),
            Targets(OrderRecent(entries, folder, true, fixture.Lookups())));
  EXPECT_EQ((std::vector<std::string>{"C:\\plain", "C:\\readonly", "C:\\system", "C:\\file.txt"}),
            Targets(OrderRecent(entries, folder, false, fixture.Lookups())));
  EXPECT_TRUE(OrderRecent({}, folder, false, fixture.Lookups()).empty());
}

// Targets are told apart by their full names, not by what the code page makes of them: two files
// whose names show alike ("Zoë.txt" and "Zoe.txt") are two entries, each opening its own file;
// two shortcuts to one file the code page cannot name, each opening through itself, are one.
TEST(RecentOrder, TargetsAreToldApartByTheirFullNames) {
  const std::string folder = "C:\\Recent\\";
  RecentFixture fixture;
  std::vector<RecentEntry> entries = {
      {5, "umlaut.lnk"}, {4, "plain.lnk"}, {3, "song.lnk"}, {2, "song2.lnk"}, {1, "folder.lnk"}};
  fixture.namedTargets = {
      {folder + "umlaut.lnk", {"C:\\d\\ZO_~1.TXT", "Zoe.txt", L"C:\\d\\Zo\u00EB.txt"}},
      {folder + "plain.lnk", {"C:\\d\\Zoe.txt", "Zoe.txt", L"C:\\d\\Zoe.txt"}},
      {folder + "song.lnk", {folder + "song.lnk", "??song.txt", L"C:\\d\\\U0001F3B5song.txt"}},
      {folder + "song2.lnk", {folder + "song2.lnk", "??song.txt", L"C:\\d\\\U0001F3B5song.txt"}},
      {folder + "folder.lnk", {folder + "folder.lnk", "J?rgen", L"C:\\J\u00FCrgen"}}};
  fixture.existing = {{L"C:\\d\\Zo\u00EB.txt", 0x20},
                      {L"C:\\d\\Zoe.txt", 0x20},
                      {L"C:\\d\\\U0001F3B5song.txt", 0x20},
                      {L"C:\\J\u00FCrgen", 0x10}};
  const std::vector<RecentItem> items = OrderRecent(entries, folder, false, fixture.Lookups());
  EXPECT_EQ((std::vector<std::string>{"C:\\d\\ZO_~1.TXT", "C:\\d\\Zoe.txt", folder + "song.lnk",
                                      folder + "folder.lnk"}),
            Targets(items));
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ("Zoe.txt", items[0].name);
  EXPECT_EQ("??song.txt", items[2].name);
  // A folder is known by its target's attributes, not by those of the shortcut it opens through.
  EXPECT_EQ((std::vector<std::string>{"C:\\d\\ZO_~1.TXT", "C:\\d\\Zoe.txt", folder + "song.lnk"}),
            Targets(OrderRecent(entries, folder, true, fixture.Lookups())));
}

}  // namespace
