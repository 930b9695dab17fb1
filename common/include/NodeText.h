// Conversions from the texts a node is built from (data-file attributes) to its int values.
#pragma once

#include <cstddef>

namespace cmdlib {

// Reads a signed decimal number from the first `limit` bytes of `text`: leading white space is
// skipped, an optional sign is taken, and reading stops at the first byte that is not a digit.
// Numbers beyond the int range give INT_MAX or INT_MIN. False (and `value` untouched) when the
// text does not begin with a number within the limit.
bool ReadDecimal(const char* text, std::size_t limit, int& value);

// Whole-text form: the number, or `fallback` when the text does not begin with one.
int DecimalOr(const char* text, int fallback);

// A node's texts are never null: a null text is kept as "".
inline const char* OrEmpty(const char* text) {
  return text != nullptr ? text : "";
}

}  // namespace cmdlib
