// A Shift_JIS file path split into drive, folder, file name and extension, walking by characters
// so that a trail byte 0x5C of a two-byte character is never taken for a backslash.
#pragma once

#include <string>

namespace launcherlogic {

// True for a byte that starts a two-byte character in code page 932 (0x81-0x9F, 0xE0-0xFC), the
// answer IsDBCSLeadByteEx(932, byte) gives.
bool IsShiftJisLeadByte(unsigned char byte);

// The four parts of a path, as the platform's _splitpath cuts them, concatenating back to the
// path: drive "C:" (a letter and a colon at the start), folder up to and including the last
// separator ('\\' or '/'), file name up to the last '.' after it, extension from that '.'.
struct PathParts {
  std::string drive;
  std::string folder;
  std::string name;
  std::string extension;
};

PathParts SplitPath(const std::string& path);

// The name of the button a dropped file becomes: the file-name part without its extension
// ("D:\表\メモ.txt" gives "メモ").
std::string DroppedFileButtonName(const std::string& path);

// The folder that holds a command's target, for CCmdButton::OpenFolder: drive + folder, ending in
// a backslash ("D:\Tools\app.exe" gives "D:\Tools\", "C:app.exe" gives "C:\"). Empty when the path
// has neither drive nor folder: then there is nothing to open.
std::string FolderToOpen(const std::string& path);

}  // namespace launcherlogic
