// How a text is written into a profile file (see ProfileWrite.h).
#include "ProfileWrite.h"

#include "ProfileText.h"
#include "SjisText.h"

// Tests for line breaks first, then decides on quoting, then on length, and sets *written only
// once both refusals are passed.
ProfileForm ProfileWriteForm(const std::string& value, std::string* written) {
  if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    return ProfileForm::kLineBreak;
  }
  const bool quoted =
      !value.empty() && (IsProfileBlank(value.front()) || IsProfileBlank(value.back()) ||
                         UnquotedProfileValue(value).size() != value.size());
  // The added quotes count: 32765 units pass plain, but quoted they make 32767 and are refused.
  const std::size_t units = SjisUtf16Length(value) + (quoted ? 2 : 0);
  if (units > kMaxProfileValueUnits) return ProfileForm::kTooLong;
  *written = quoted ? '"' + value + '"' : value;
  return quoted ? ProfileForm::kQuoted : ProfileForm::kPlain;
}
