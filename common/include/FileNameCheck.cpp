// Checks of data-file names: a plain file in the program folder, with the data-file extension.
#include "FileNameCheck.h"

#include "SjisText.h"

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows treats the device names as devices whatever follows the first dot, and ignores
// trailing blanks and dots before it ("nul .txt", "COM1..dat").
bool IsDeviceName(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = Upper(c);
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0)) {
    return stem[3] >= '1' && stem[3] <= '9';
  }
  return false;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  if (name.empty()) return false;
  if (name.find("..") != std::string::npos) return false;
  // Windows drops trailing blanks and dots, so "." or " " would name the folder itself.
  if (name.find_first_not_of(". ") == std::string::npos) return false;
  std::size_t i = 0;
  while (i < name.size()) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (IsSjisLeadByte(c)) {
      // A lead byte without its trail byte is not a name Windows can hold.
      if (i + 1 >= name.size() || name[i + 1] == '\0') return false;
      i += 2;
      continue;
    }
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '<':
      case '>':
      case '"':
      case '|':
      case '?':
      case '*':
        return false;
      default:
        break;
    }
    ++i;
  }
  return !IsDeviceName(name);
}

bool HasExtension(const std::string& name, const char* extension) {
  const std::string wanted = extension != nullptr ? extension : "";
  if (wanted.empty() || name.size() < wanted.size()) return false;
  const std::size_t at = name.size() - wanted.size();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (Upper(name[at + i]) != Upper(wanted[i])) return false;
  }
  return true;
}

bool HasDatExtension(const std::string& name) {
  return HasExtension(name, ".dat");
}
