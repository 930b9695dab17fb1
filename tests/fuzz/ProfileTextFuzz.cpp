// libFuzzer target for the settings file read once as text and its text values: any file parses
// without a crash; a key the copy holds as plain text gives that text as the reader gives it (a
// pair of quotes taken off), a missing key its default, and a value left to the profile functions
// comes from them whole, through a reader that cuts the way Windows or Wine does, or, where it
// cannot fit the read's limit, not at all: the default, never a cut value. And the writing rule:
// any text written in its form reads back, by the reader's rules, as the text itself; it is
// quoted only where written as it is it would not; and what cannot be written is refused.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProfileText.h"
#include "ProfileWrite.h"
#include "SjisText.h"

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

// The value the reader gives for a key written as `written`, or false when the line is not read
// as that key's (the copy refuses the file, or finds no such key).
bool ReadBack(const std::string& written, std::string* value) {
  CProfileText text;
  std::string stored;
  if (!text.Parse("[S]\r\nK=" + written + "\r\n") ||
      text.Find("S", "K", &stored) != CProfileText::Lookup::kFound) {
    return false;
  }
  *value = UnquotedProfileValue(stored);
  return true;
}

void CheckWriteForm(const std::string& value) {
  std::string written;
  const ProfileForm form = ProfileWriteForm(value, &written);
  const bool lineBreak = value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
  Check((form == ProfileForm::kLineBreak) == lineBreak);
  if (form == ProfileForm::kTooLong) Check(SjisUtf16Length(value) + 2 > kMaxProfileValueUnits);
  if (form != ProfileForm::kPlain && form != ProfileForm::kQuoted) return;
  Check(SjisUtf16Length(written) <= kMaxProfileValueUnits);
  Check(written == (form == ProfileForm::kPlain ? value : '"' + value + '"'));
  std::string back;
  Check(ReadBack(written, &back) && back == value);
  // Quoted only where the value as it is would not read back.
  if (form == ProfileForm::kQuoted) Check(!ReadBack(value, &back) || back != value);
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
    std::string read;
    const bool whole = ProfileTextValue(
        parsed ? &text : nullptr, section, key, fallback,
        [&](char* buffer, std::size_t bufferSize) {
          ++asked;
          return ProfileRead(value, cutBytes, buffer, bufferSize);
        },
        limit, &read);
    if (lookup == CProfileText::Lookup::kMissing) {
      Check(whole && read == fallback && asked == 0);
    } else if (lookup == CProfileText::Lookup::kFound && CProfileText::PlainText(found)) {
      Check(whole && read == UnquotedProfileValue(found) && asked == 0);
    } else {
      // The read takes a limit of 3 bytes at least.
      const bool fits = value.size() + 3 <= (limit < 3 ? 3 : limit);
      Check(whole == fits && read == (fits ? value : fallback));
    }
  }
  CheckWriteForm(bytes);
  return 0;
}
