// libFuzzer target for the box that names the paths an import left out: file-system names broken
// into lines of a drawn width, as many named as the screen holds. The input is a width, a number
// of lines and the paths, each ended by a zero byte or a line feed. Besides running without
// undefined behaviour:
// - each path's lines joined give the path, none is empty, each begins where a character of the
//   path begins (a double-byte character is never split; a lead byte at the very end is a
//   character of its own), and one wider than the width is a single character;
// - the text is its head, then the lines of the first k paths, then, when paths are left
//   unnamed, the count of the others, for a k of 1 to kLeftOutListed that names as many as the
//   layout's lines hold: the text fits them unless k is 1, and one more path would not.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ImportPath.h"
#include "SjisText.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Single-byte characters of 3 to 9 pixels (by their value), double-byte ones of 12.
long DrawnWidth(const std::string& text) {
  long width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (IsSjisLeadByte(byte) && i + 1 < text.size()) {
      width += 12;
      ++i;
    } else {
      width += 3 + byte % 7;
    }
  }
  return width;
}

// The byte offsets at which the characters of `path` begin, and its end.
std::vector<bool> CharacterStarts(const std::string& path) {
  std::vector<bool> starts(path.size() + 1, false);
  for (std::size_t i = 0; i < path.size();) {
    starts[i] = true;
    i += IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size() ? 2 : 1;
  }
  starts[path.size()] = true;
  return starts;
}

bool OneCharacter(const std::string& line) {
  return line.size() == 1 ||
         (line.size() == 2 && IsSjisLeadByte(static_cast<unsigned char>(line[0])));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const seting::LeftOutLayout layout = {DrawnWidth, 1 + data[0] * 2, data[1]};
  std::vector<std::string> paths;
  std::string path;
  for (std::size_t i = 2; i < size; ++i) {
    if (data[i] == 0 || data[i] == '\n') {
      paths.push_back(path);
      path.clear();
    } else {
      path += static_cast<char>(data[i]);
    }
  }

  std::vector<std::vector<std::string>> lines;
  for (const std::string& each : paths) {
    lines.push_back(seting::PathLines(each, layout));
    const std::vector<bool> starts = CharacterStarts(each);
    std::string joined;
    for (const std::string& line : lines.back()) {
      Check(!line.empty());
      Check(starts[joined.size()]);
      Check(DrawnWidth(line) <= layout.width || OneCharacter(line));
      joined += line;
    }
    Check(joined == each);
  }

  const std::string text = seting::LeftOutText(paths, layout);
  if (paths.empty()) {
    Check(text.empty());
    return 0;
  }
  // The head: three lines, each ended by a line feed; a blank line follows it.
  std::size_t headEnd = 0;
  for (int i = 0; i < 3; ++i) {
    headEnd = text.find('\n', headEnd);
    Check(headEnd != std::string::npos);
    ++headEnd;
  }
  std::string named = text.substr(0, headEnd);
  std::size_t lineCount = 4;
  bool matched = false;
  for (std::size_t k = 1; k <= paths.size() && k <= seting::kLeftOutListed && !matched; ++k) {
    for (const std::string& line : lines[k - 1]) named += '\n' + line;
    lineCount += lines[k - 1].size();
    const bool rest = k < paths.size();
    const std::string expected =
        named + (rest ? "\nほか" + std::to_string(paths.size() - k) + "件" : std::string());
    if (text != expected) continue;
    matched = true;
    const std::size_t total = lineCount + (rest ? 1 : 0);
    if (k > 1) Check(total <= layout.lines);
    if (rest && k < seting::kLeftOutListed) {
      const std::size_t withNext = lineCount + lines[k].size() + (k + 1 < paths.size() ? 1 : 0);
      Check(withNext > layout.lines);
    }
  }
  Check(matched);
  return 0;
}
