// Conversions from the texts a node is built from (data-file attributes) to its int values.
#include "NodeText.h"

#include <climits>
#include <cstdint>

namespace cmdlib {

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool ReadDecimal(const char* text, std::size_t limit, int& value) {
  if (text == nullptr) return false;
  std::size_t i = 0;
  while (i < limit && text[i] != '\0' && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < limit && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= limit || text[i] < '0' || text[i] > '9') return false;
  // Accumulate in a wider type and stop growing once past the int range: the text comes from a
  // file that anyone may have edited.
  std::int64_t magnitude = 0;
  const std::int64_t cap = static_cast<std::int64_t>(INT_MAX) + 1;
  for (; i < limit && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude <= cap) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (negative)
    value = magnitude >= cap ? INT_MIN : static_cast<int>(-magnitude);
  else
    value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
  return true;
}

int DecimalOr(const char* text, int fallback) {
  int value = fallback;
  ReadDecimal(text, SIZE_MAX, value);
  return value;
}

}  // namespace cmdlib
