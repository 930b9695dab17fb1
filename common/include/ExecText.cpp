// Window-free rules of running a command: which Values are shortcuts, the "%InputBox%" marker,
// and the show mode a command's window state asks for.
#include "ExecText.h"

#include "CmdConst.h"
#include "SjisText.h"

const char kInputBoxMarker[] = "%InputBox%";

namespace {
const char kShortcutExtension[] = ".lnk";
constexpr std::size_t kShortcutExtensionLength = sizeof(kShortcutExtension) - 1;
}  // namespace

bool IsShortcutPath(const std::string& path) {
  const std::size_t at = SjisFind(path, kShortcutExtension);
  return at != std::string::npos && at > 0 && at + kShortcutExtensionLength == path.size();
}

bool HasInputBoxMarker(const std::string& option) {
  return SjisFind(option, kInputBoxMarker) != std::string::npos;
}

std::string ReplaceInputBoxMarker(const std::string& option, const std::string& typed) {
  const std::size_t at = SjisFind(option, kInputBoxMarker);
  if (at == std::string::npos) return option;
  std::string result = option;
  result.replace(at, sizeof(kInputBoxMarker) - 1, typed);
  return result;
}

int ShowModeForSize(int size) {
  switch (size) {
    case CMDSIZE_MIN:
      return kShowMinimize;
    case CMDSIZE_MAX:
      return kShowMaximized;
    default:
      return kShowDefault;
  }
}
