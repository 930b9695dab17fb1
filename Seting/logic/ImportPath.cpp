// Path texts of the command-list import: Shift_JIS-aware separator checks and the length limit.
#include "ImportPath.h"

#include "PathLimit.h"
#include "SjisText.h"

#include <utility>

namespace seting {

namespace {

const char kListSuffix[] = "*.*";
// The characters after which a path in the box goes on in the next line, at its next separator.
constexpr std::size_t kLeftOutLineWidth = 60;

bool Fits(const std::string& path) {
  return SjisUtf16Length(path) <= kLongestPath;
}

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

bool CanList(const std::string& folder) {
  return Fits(ListPattern(folder));
}

bool SubFolderPath(const std::string& folder, const std::string& name, std::string& path) {
  // The sub-folder is walked by listing it, so its pattern has to fit as well.
  std::string made = folder + name + '\\';
  if (!CanList(made)) return false;
  path = std::move(made);
  return true;
}

bool FilePath(const std::string& folder, const std::string& name, std::string& path) {
  std::string made = folder + name;
  if (!Fits(made)) return false;
  path = std::move(made);
  return true;
}

std::string LeftOutText(const std::vector<std::string>& paths) {
  if (paths.empty()) return std::string();
  std::string text = "次の項目はパスが長すぎるため、取り込みませんでした。\nパスは" +
                     std::to_string(kLongestPath) + "文字までです。\n";
  const std::size_t listed = paths.size() < kLeftOutListed ? paths.size() : kLeftOutListed;
  for (std::size_t i = 0; i < listed; ++i)
    text += '\n' + SjisPathInLines(paths[i], kLeftOutLineWidth);
  if (paths.size() > listed) text += "\nほか" + std::to_string(paths.size() - listed) + "件";
  return text;
}

}  // namespace seting
