// Path texts of the command-list import: Shift_JIS-aware separator checks and the length limit.
#include "ImportPath.h"

#include "SjisText.h"

namespace seting {

namespace {

const char kListSuffix[] = "*.*";
constexpr std::size_t kListSuffixLength = sizeof kListSuffix - 1;

}  // namespace

bool EndsWithSeparator(const std::string& path) {
  // Walk by characters: the last byte alone cannot tell a backslash from a trail byte.
  bool lastIsSeparator = false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(path[i]);
    if (IsSjisLeadByte(byte) && i + 1 < path.size()) {
      lastIsSeparator = false;
      ++i;
      continue;
    }
    lastIsSeparator = byte == '\\';
  }
  return lastIsSeparator;
}

std::string FolderWithSeparator(const std::string& path) {
  if (EndsWithSeparator(path)) return path;
  return path + '\\';
}

std::string ListPattern(const std::string& folder) {
  return folder + kListSuffix;
}

bool SubFolderPath(const std::string& folder, const std::string& name, std::string& path) {
  // The sub-folder is walked by listing it, so its pattern has to fit as well.
  std::size_t length = folder.size() + name.size() + 1;
  if (length + kListSuffixLength > kMaxImportPath) return false;
  path = folder + name + '\\';
  return true;
}

bool FilePath(const std::string& folder, const std::string& name, std::string& path) {
  if (folder.size() + name.size() > kMaxImportPath) return false;
  path = folder + name;
  return true;
}

}  // namespace seting
