// Shift_JIS text walked by characters: lead bytes, cuts that never split a character, path
// separators that are not trail bytes.
#include "SjisText.h"

bool IsSjisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t SjisCutLength(const char* text, std::size_t length, std::size_t limit) {
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < length) {
    const std::size_t width = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    // A lead byte whose trail is missing counts as a whole character that does not fit.
    if (i + width > length || i + width > limit) break;
    i += width;
    kept = i;
  }
  return kept;
}

std::string SjisCut(const std::string& text, std::size_t limit) {
  return text.substr(0, SjisCutLength(text.data(), text.size(), limit));
}

std::size_t SjisUtf16Length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++units) {
    const bool pair =
        IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1];
    i += pair ? 2 : 1;
  }
  return units;
}

std::size_t SjisFind(const std::string& text, const std::string& needle) {
  if (needle.empty()) return 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, needle.size(), needle) == 0) return i;
    i += IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return std::string::npos;
}

std::size_t SjisFindLastSeparator(const std::string& text) {
  std::size_t found = std::string::npos;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsSjisLeadByte(static_cast<unsigned char>(c))) {
      i += 2;
      continue;
    }
    if (c == '\\' || c == '/') found = i;
    ++i;
  }
  return found;
}

std::string SjisPathInLines(const std::string& path, std::size_t width) {
  std::string lines;
  std::size_t line = 0;  // characters on the current line
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t length =
        IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size() ? 2 : 1;
    lines.append(path, i, length);
    ++line;
    const bool separator = length == 1 && (path[i] == '\\' || path[i] == '/');
    i += length;
    if (separator && line >= width && i < path.size()) {
      lines += '\n';
      line = 0;
    }
  }
  return lines;
}

std::string SjisFolderOfPath(const std::string& path) {
  const std::size_t separator = SjisFindLastSeparator(path);
  if (separator != std::string::npos) {
    std::string folder = path.substr(0, separator);
    return folder + '\\';
  }
  // No folder part: keep a drive if there is one ("C:a.exe" is relative to that drive's folder).
  if (path.size() >= 2 && path[1] == ':' && !IsSjisLeadByte(static_cast<unsigned char>(path[0]))) {
    return path.substr(0, 2) + '\\';
  }
  return ".\\";
}
