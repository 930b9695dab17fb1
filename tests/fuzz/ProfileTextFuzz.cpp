// libFuzzer target for the settings file read once as text and its text values: any file parses
// without a crash; a key the copy holds as plain text gives that text, a missing key its default,
// and a value left to the profile functions comes from them whole, through a reader that cuts
// the way Windows or Wine does, or, where it cannot fit the read's limit, not at all: the
// default, never a cut value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProfileText.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// GetPrivateProfileString over one value: one that fits is copied with its terminator; one that
// does not is reported as size - 1, after its first size - 1 bytes (Windows, which may end in
// half a character) or bytes that are not the value's (Wine's failed conversion).
std::size_t ProfileRead(const std::string& value, bool cutBytes, char* buffer, std::size_t size) {
  if (value.size() + 1 <= size) {
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return value.size();
  }
  if (cutBytes) {
    std::memcpy(buffer, value.data(), size - 1);
  } else {
    std::memset(buffer, '#', size - 1);
  }
  buffer[size - 1] = '\0';
  return size - 1;
}

// The keys looked up: two of the settings file's, and names the fuzzer can write.
const char* const kKeys[] = {"IDS_SCAPTIONBITMAP", "IDS_SCOMDFILE", "K", "a", ""};
const char* const kSections[] = {"OPTION", "WINDOW", "S"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choice = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* section = kSections[(choice >> 4) % 3];
  const char* key = kKeys[choice % 5];
  const bool cutBytes = (choice & 0x08) != 0;

  CProfileText text;
  const bool parsed = text.Parse(bytes);
  std::string found;
  const CProfileText::Lookup lookup =
      parsed ? text.Find(section, key, &found) : CProfileText::Lookup::kUnsure;

  // What the profile functions give for the key: the copy's text where it has one, else (a
  // file it does not read, a key twice) a value of the file's own bytes up to its first NUL.
  const std::string value =
      lookup == CProfileText::Lookup::kFound ? found : bytes.substr(0, bytes.find('\0'));
  const std::string fallback = "default";
  // A limit the value fits, and one it may not.
  for (std::size_t limit : {ProfileReadLimit(bytes.size()), value.size() / 2 + 2}) {
    int asked = 0;
    const std::string read = ProfileTextValue(
        parsed ? &text : nullptr, section, key, fallback,
        [&](char* buffer, std::size_t bufferSize) {
          ++asked;
          return ProfileRead(value, cutBytes, buffer, bufferSize);
        },
        limit);
    if (lookup == CProfileText::Lookup::kMissing) {
      Check(read == fallback && asked == 0);
    } else if (lookup == CProfileText::Lookup::kFound && CProfileText::PlainText(found)) {
      Check(read == found && asked == 0);
    } else {
      Check(read == (value.size() + 2 <= limit ? value : fallback));
    }
  }
  return 0;
}
