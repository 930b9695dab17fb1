// The special-folder menu's settings as texts: the folder keys with their list texts and folder
// numbers, and the icon flag. Window-free.
#pragma once

#include <string>

// The seven folder choices in the order of the settings dialog's list; slot 7 is empty.
class CFolderKeyTable {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kChoices = 7;
  // The folder numbers are the shell's special-folder numbers, but for kRecentWithoutFolders:
  // the recent documents (8) with their folders left out, a mark of this plug-in's own.
  static constexpr int kRecent = 8;
  static constexpr int kRecentWithoutFolders = 9;
  static constexpr int kStartMenu = 11;

  // Index of the first slot equal to `key`; 0 (the desktop) for an empty or unknown key.
  static int IndexOf(const std::string& key);
  // The key at 0..7, "" outside.
  static std::string KeyAt(int index);
  // The settings dialog's row text of a choice 0..6, "" outside.
  static std::string ListText(int index);
  // The folder number of a choice 0..6; the desktop's (0) outside.
  static int FolderNumber(int index);
};

// The icon flag kept in the button's Work: on for "" and "ICON Display" (exactly), off for any
// other text.
bool IsIconOn(const std::string& work);
// "ICON Display" or "No ICON Display".
std::string FlagString(bool iconOn);

// The text an entry shows in the menu: its name up to its first ".lnk" (case-sensitive, at a
// character boundary), or the whole name. "Word.lnk" shows "Word", "a.lnk.txt" shows "a".
std::string MenuText(const std::string& name);

// A folder path ready for file names to be appended: `path` with one backslash at its end, none
// added when it already ends in a separator that is a character of its own. "" stays "": a folder
// that could not be resolved names no place at all.
std::string FolderWithSeparator(const std::string& path);

// The file name and extension of a path: what follows its last separator.
std::string FileNamePart(const std::string& path);
