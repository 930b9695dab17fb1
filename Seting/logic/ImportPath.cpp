// Path texts of the command-list import: Shift_JIS-aware separator checks, the length limit
// and the box that names the paths left out.
#include "ImportPath.h"

#include "PathLimit.h"
#include "SjisText.h"

#include <utility>

namespace seting {

namespace {

const char kListSuffix[] = "*.*";

bool Fits(const std::string& path) {
  return SjisUtf16Length(path) <= kMaxPathLength;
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

std::vector<std::string> PathLines(const std::string& path, const LeftOutLayout& layout) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t afterSeparator = 0;  // bytes of `line` up to its last separator, 0 for none
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t length =
        IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size() ? 2 : 1;
    const std::string character = path.substr(i, length);
    i += length;
    // The box would wrap a longer line again where it pleases: break it here, where the path
    // reads on best.
    while (!line.empty() && layout.measure(line + character) > layout.width) {
      const bool atSeparator =
          afterSeparator > 0 && 2 * layout.measure(line.substr(0, afterSeparator)) >= layout.width;
      const std::size_t kept = atSeparator ? afterSeparator : line.size();
      lines.push_back(line.substr(0, kept));
      line.erase(0, kept);
      afterSeparator = 0;
    }
    line += character;
    if (length == 1 && (character[0] == '\\' || character[0] == '/')) afterSeparator = line.size();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string LeftOutText(const std::vector<std::string>& paths, const LeftOutLayout& layout) {
  if (paths.empty()) return std::string();
  // Broken where it reads on best: as one line it is wider than the box takes under Wine.
  std::string text = "次の項目はパスが長すぎるため、\n取り込みませんでした。\nパスは" +
                     std::to_string(kMaxPathLength) + "文字までです。\n";
  std::size_t lines = 4;  // the three above and a blank one
  std::size_t named = 0;
  while (named < paths.size() && named < kLeftOutListed) {
    const std::vector<std::string> pathLines = PathLines(paths[named], layout);
    // Room is kept for the line that counts the rest.
    const std::size_t countLine = named + 1 < paths.size() ? 1 : 0;
    if (named > 0 && lines + pathLines.size() + countLine > layout.lines) break;
    for (const std::string& line : pathLines) text += '\n' + line;
    lines += pathLines.size();
    ++named;
  }
  if (named < paths.size()) text += "\nほか" + std::to_string(paths.size() - named) + "件";
  return text;
}

}  // namespace seting
