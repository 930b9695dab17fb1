// Texts made from files dropped on a panel.
#include "DroppedFiles.h"

namespace launcherlogic {

std::string QuotedIfBlank(const std::string& path) {
  // A blank byte is never the second byte of a Shift_JIS character (those start at 0x40).
  if (path.find(' ') == std::string::npos) return path;
  return "\"" + path + "\"";
}

std::string OptionWithDroppedPaths(const std::string& option,
                                   const std::vector<std::string>& paths) {
  std::string text = option;
  for (const std::string& path : paths) {
    text += ' ';
    text += QuotedIfBlank(path);
  }
  return text;
}

std::string DroppedPathsText(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) {
    text += path;
    text += "\r\n";
  }
  return text;
}

std::string DropOpenLabel(const std::string& commandName) {
  // A push button takes "&" for a mark underlining the next letter; "&&" shows one "&". No byte
  // of a two-byte Shift_JIS character is 0x26, so every "&" byte is one.
  std::string label;
  for (const char c : commandName) {
    if (c == '&') label += '&';
    label += c;
  }
  return label + "から開く";
}

Point PlaceDropDialog(Point cursor, const Size& dialog, const Rect& desktop) {
  Point p = cursor;
  if (p.x + dialog.cx > desktop.right) p.x = desktop.right - dialog.cx;
  if (p.y + dialog.cy > desktop.bottom) p.y = desktop.bottom - dialog.cy;
  return p;
}

}  // namespace launcherlogic
