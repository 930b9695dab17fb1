// The text of the box that names the files whose names cannot be stored.
#include "RefusedNames.h"

namespace launcherlogic {

namespace {

// `text` with its first `marker` replaced by `value`; false when it holds none.
bool ReplaceFirst(std::wstring& text, const wchar_t* marker, const std::wstring& value) {
  const std::size_t at = text.find(marker);
  if (at == std::wstring::npos) return false;
  text.replace(at, 2, value);
  return true;
}

}  // namespace

std::wstring RefusedNamesText(const std::wstring& format, const std::wstring& more,
                              const std::vector<std::wstring>& names) {
  std::wstring list;
  const std::size_t listed =
      names.size() < kRefusedNamesListed ? names.size() : kRefusedNamesListed;
  for (std::size_t i = 0; i < listed; ++i) {
    if (i > 0) list += L'\n';
    list += names[i];
  }
  if (names.size() > listed) {
    std::wstring rest = more;
    const std::wstring count = std::to_wstring(names.size() - listed);
    if (!ReplaceFirst(rest, L"%d", count)) rest += L' ' + count;
    list += L'\n' + rest;
  }
  std::wstring text = format;
  if (!ReplaceFirst(text, L"%s", list)) text += L"\n\n" + list;
  return text;
}

}  // namespace launcherlogic
