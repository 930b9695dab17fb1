// What a data-file name typed into the button-settings window means.
#include "DataFileChoice.h"

#include "FileNameCheck.h"
#include "SjisText.h"

namespace launcherlogic {

namespace {

// Touches only the bytes a to z, whatever the locale. It knows nothing of two-byte characters, so
// SameFileName must keep their bytes away from it.
char Folded(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The listed name that `name` stands for, exactly or with letters folded; null when none.
const std::string* FindListed(const std::string& name, const std::vector<std::string>& listed) {
  for (const std::string& entry : listed) {
    if (entry == name) return &entry;
  }
  // A second pass, so that an exact spelling later in the list wins over a folded match earlier:
  // with "A.dat" and "a.dat" listed, "a.dat" finds the second.
  for (const std::string& entry : listed) {
    if (SameFileName(entry, name)) return &entry;
  }
  return nullptr;
}

}  // namespace

bool SameFileName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size()) {
    const unsigned char lead = static_cast<unsigned char>(a[i]);
    if (IsSjisLeadByte(lead)) {
      if (static_cast<unsigned char>(b[i]) != lead) return false;
      // Trail bytes can have the values of letters: 83 41 and 83 61 are different characters, so
      // both bytes are compared unfolded. The bound covers a lead byte that ends the name.
      if (i + 1 < a.size() && a[i + 1] != b[i + 1]) return false;
      i += 2;
      continue;
    }
    if (Folded(a[i]) != Folded(b[i])) return false;
    ++i;
  }
  return true;
}

DataFileChoice ChooseDataFile(const std::string& typed, const std::vector<std::string>& listed) {
  if (typed.empty()) return {DataFileChoice::kInvalid, std::string()};
  if (const std::string* found = FindListed(typed, listed)) {
    return {DataFileChoice::kListed, *found};
  }
  std::string name = typed;
  if (!HasDatExtension(name)) name += ".dat";
  if (const std::string* found = FindListed(name, listed)) {
    return {DataFileChoice::kListed, *found};
  }
  if (!IsPlainFileName(name)) return {DataFileChoice::kInvalid, name};
  // Measured after ".dat" was added, so the extension counts toward the limit.
  if (SjisUtf16Length(name) > kMaxDataFileName) return {DataFileChoice::kTooLong, name};
  return {DataFileChoice::kNew, name};
}

}  // namespace launcherlogic
