// A Shift_JIS file path split into drive, folder, file name and extension.
#include "PathSplit.h"

namespace launcherlogic {

bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

PathParts SplitPath(const std::string& path) {
  PathParts parts;
  std::size_t start = 0;
  if (path.size() >= 2 && path[1] == ':' &&
      !IsShiftJisLeadByte(static_cast<unsigned char>(path[0]))) {
    parts.drive = path.substr(0, 2);
    start = 2;
  }
  // One walk by characters finds the last separator and the last dot that are characters of their
  // own; a lead byte takes its trail byte with it.
  std::size_t lastSeparator = std::string::npos;
  std::size_t lastDot = std::string::npos;
  for (std::size_t i = start; i < path.size();) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsShiftJisLeadByte(c)) {
      i += 2;
      continue;
    }
    if (c == '\\' || c == '/') {
      lastSeparator = i;
      lastDot = std::string::npos;  // a dot counts only in the last component
    } else if (c == '.') {
      lastDot = i;
    }
    ++i;
  }
  const std::size_t nameStart = lastSeparator == std::string::npos ? start : lastSeparator + 1;
  parts.folder = path.substr(start, nameStart - start);
  const std::size_t nameEnd = lastDot == std::string::npos ? path.size() : lastDot;
  parts.name = path.substr(nameStart, nameEnd - nameStart);
  parts.extension = path.substr(nameEnd);
  return parts;
}

std::string DroppedFileButtonName(const std::string& path) {
  return SplitPath(path).name;
}

std::string FolderToOpen(const std::string& path) {
  const PathParts parts = SplitPath(path);
  std::string folder = parts.drive + parts.folder;
  // The folder part, when there is one, ends in a separator already; a drive alone gets one.
  if (!folder.empty() && parts.folder.empty()) folder += '\\';
  return folder;
}

}  // namespace launcherlogic
