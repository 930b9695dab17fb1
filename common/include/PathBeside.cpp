// The name of a file kept beside another one, cut short where the file system's limit for one
// name requires.
#include "PathBeside.h"

#include "SjisText.h"

namespace {

// Where the last name of a path begins.
std::size_t LastNameStart(const std::string& path, NameRules rules) {
  const std::size_t separator =
      rules == NameRules::kWindows ? SjisFindLastSeparator(path) : path.rfind('/');
  return separator == std::string::npos ? 0 : separator + 1;
}

// How many of `name`'s leading units a cut name keeps: the cut name, with the mark and the
// suffix, has at most kLongestFileName less the suffix's length.
std::size_t KeptUnits(std::size_t suffixLength) {
  const std::size_t room = kLongestFileName - 1;
  return room > 2 * suffixLength ? room - 2 * suffixLength : 0;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

std::string PathBeside(const std::string& path, std::string_view suffix, NameRules rules) {
  const std::size_t start = LastNameStart(path, rules);
  const std::string name = path.substr(start);
  const std::size_t length = rules == NameRules::kWindows ? SjisUtf16Length(name) : name.size();
  if (length + suffix.size() <= kLongestFileName) return path + std::string(suffix);

  const std::size_t kept = KeptUnits(suffix.size());
  std::size_t cut = 0;
  if (rules == NameRules::kWindows) {
    // One character is one unit; the cut falls after the `kept`th one.
    for (std::size_t units = 0; units < kept && cut < name.size(); ++units) {
      cut += IsSjisLeadByte(static_cast<unsigned char>(name[cut])) ? 2 : 1;
    }
    if (cut > name.size()) cut = name.size();
  } else {
    cut = SjisCutLength(name.data(), name.size(), kept);
  }
  return path.substr(0, start) + name.substr(0, cut) + kCutNameMark + std::string(suffix);
}

std::u16string PathBeside(const std::u16string& path, std::u16string_view suffix) {
  const std::size_t separator = path.find_last_of(u"\\/");
  const std::size_t start = separator == std::u16string::npos ? 0 : separator + 1;
  if (path.size() - start + suffix.size() <= kLongestFileName) {
    return path + std::u16string(suffix);
  }
  std::size_t cut = start + KeptUnits(suffix.size());
  if (cut > start && IsHighSurrogate(path[cut - 1])) --cut;
  return path.substr(0, cut) + static_cast<char16_t>(kCutNameMark) + std::u16string(suffix);
}
