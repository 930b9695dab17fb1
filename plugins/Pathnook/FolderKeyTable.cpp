// The special-folder menu's settings as texts (see FolderKeyTable.h).
#include "FolderKeyTable.h"

#include "SjisText.h"

namespace {

// A row's position is its index everywhere, so the desktop must stay first, being the fallback,
// and the empty row last, past kChoices.
struct Choice {
  const char* key;
  const char* listText;
  int folder;
};

// The full-width blanks are part of the list texts.
constexpr Choice kTable[CFolderKeyTable::kSlots] = {
    {"CSIDL_DESKTOP", "デスクトップ", 0},
    {"CSIDL_PROGRAMS", "プログラム　ファイル", 2},
    {"CSIDL_PERSONAL", "マイ　ドキュメント", 5},
    {"CSIDL_FAVORITES", "お気に入り", 6},
    {"CSIDL_STARTMENU", "スタートメニュー", CFolderKeyTable::kStartMenu},
    {"CSIDL_RECENT", "最近使用したファイル", CFolderKeyTable::kRecent},
    {"CSIDL_RECENT2", "最近使用したファイル(ディレクトリ無し)",
     CFolderKeyTable::kRecentWithoutFolders},
    {"", "", 0},
};

constexpr const char* kIconOn = "ICON Display";
constexpr const char* kIconOff = "No ICON Display";

}  // namespace

// An empty key is answered before the search: it would otherwise match the empty last slot and
// give 7, which is no row of the dialog's list.
int CFolderKeyTable::IndexOf(const std::string& key) {
  if (key.empty()) return 0;
  for (int i = 0; i < kSlots; ++i) {
    if (key == kTable[i].key) return i;
  }
  return 0;
}

std::string CFolderKeyTable::KeyAt(int index) {
  return index >= 0 && index < kSlots ? kTable[index].key : "";
}

std::string CFolderKeyTable::ListText(int index) {
  return index >= 0 && index < kChoices ? kTable[index].listText : "";
}

int CFolderKeyTable::FolderNumber(int index) {
  return index >= 0 && index < kChoices ? kTable[index].folder : 0;
}

bool IsIconOn(const std::string& work) {
  return work.empty() || work == kIconOn;
}

std::string FlagString(bool iconOn) {
  return iconOn ? kIconOn : kIconOff;
}

std::string MenuText(const std::string& name) {
  const std::size_t cut = SjisFind(name, ".lnk");
  return cut == std::string::npos ? name : name.substr(0, cut);
}

std::string FolderWithSeparator(const std::string& path) {
  if (path.empty()) return path;
  // The last byte alone cannot decide, since a two-byte Shift-JIS character may end in the
  // backslash's value, 0x5C. The last separator must sit on the final byte: "C:\" stays, while
  // "C:\Docs" has its last one at 2 of 7 bytes and gets another.
  const std::size_t last = SjisFindLastSeparator(path);
  if (last != std::string::npos && last + 1 == path.size()) return path;
  return path + "\\";
}

// A path that ends in a separator gives "", as substr may start at the very end.
std::string FileNamePart(const std::string& path) {
  const std::size_t last = SjisFindLastSeparator(path);
  return last == std::string::npos ? path : path.substr(last + 1);
}
