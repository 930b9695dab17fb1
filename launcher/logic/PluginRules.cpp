// Window-free rules of the plug-in host (see PluginRules.h).
#include "PluginRules.h"

#include <cstdio>
#include <cstring>

#include "SjisText.h"

namespace pluginlib {

int KindFromVersionValue(const char* value, int flag) {
  return value != nullptr && std::strcmp(value, "1") == 0 ? flag : 0;
}

bool KindsMatchMask(int commandKind, int captionKind, int mask) {
  return ((commandKind | captionKind) & mask) != 0;
}

std::string VersionStringPath(unsigned int language, unsigned int codePage, const char* key) {
  char table[16];
  std::snprintf(table, sizeof table, "%08x", ((language & 0xFFFFu) << 16) | (codePage & 0xFFFFu));
  return std::string("\\StringFileInfo\\") + table + "\\" + (key != nullptr ? key : "");
}

PluginStringStep NextPluginStringStep(int answer, int bufferSize) {
  if (answer == 0) return {PluginStringStep::kAccept, 0};
  // A text fits when its length is below the buffer size, so only a length of at least the
  // size is a reason to call again; anything else is a plug-in breaking the rule.
  if (answer > 0 && answer >= bufferSize && answer <= kMaxPluginStringLength) {
    return {PluginStringStep::kRetry, answer + 1};
  }
  return {PluginStringStep::kEmpty, 0};
}

std::size_t TerminatePluginText(char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  const void* end = std::memchr(buffer, '\0', size);
  const std::size_t length =
      end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : size;
  const std::size_t cut = SjisCutLength(buffer, length, end != nullptr ? length : size - 1);
  buffer[cut] = '\0';
  return cut;
}

}  // namespace pluginlib
