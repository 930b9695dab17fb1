// How a text is written into a profile file so that the profile reader gives it back as it is,
// and which texts one write cannot carry.
#pragma once

#include <cstddef>
#include <string>

// The most UTF-16 units WritePrivateProfileStringA carries whole in one value. It takes the value
// through a counted UTF-16 text of at most 65,535 bytes, terminator included: a value of more
// units is written as a few bytes that are not its own, and one of 65,536 bytes or more as what is
// left once its length has wrapped at 65,536 bytes; the call reports success either way.
constexpr std::size_t kMaxProfileValueUnits = 32766;

enum class ProfileForm {
  kPlain,      // written as it is
  kQuoted,     // written inside one more pair of double quotes, which the reader takes off
  kLineBreak,  // holds a line break or a NUL byte: it cannot be one value of one line
  kTooLong,    // its written form has more than kMaxProfileValueUnits UTF-16 units
};

// How `value` is written so that the profile reader gives it back as it is; *written gets the
// text to write for kPlain and kQuoted. A value the write or the read would change is quoted: one
// with a blank (IsProfileBlank) at either end, as the write drops those before it and the read
// those after it, and one inside a pair of the same quotes, which the read takes off. Every other
// value is written as it is, as the profile functions have always written it. `value` is text the
// code page reads back as it is: bytes it cannot are the caller's to refuse (ProfileCarries).
ProfileForm ProfileWriteForm(const std::string& value, std::string* written);
