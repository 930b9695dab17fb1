// How plug-ins hand their texts to the launcher's buffers (see PluginText.h).
#include "PluginText.h"

#include <climits>
#include <cstring>

#include "SjisText.h"

void CopyTextCut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return;
  // One byte is held back for the terminator, so a `size` of 1 gives an empty string.
  const std::size_t length =
      SjisCutLength(text.c_str(), text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

int CopyTextIfFits(const std::string& text, char* buffer, int size) {
  const int length =
      text.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
  // Equal is too long, as the terminator needs a byte: "abc" with size 3 answers 3, with size 4 it
  // is copied.
  if (buffer == nullptr || length >= size) return length;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}
