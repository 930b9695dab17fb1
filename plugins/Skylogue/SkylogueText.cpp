// The weather button's texts and numbers that need no window.
#include "SkylogueText.h"

#include <climits>
#include <cstdio>

#include "SjisText.h"

namespace skylogue {

namespace {

// atoi's reading of a word, without its undefined overflow.
int ReadAsAtoi(const std::string& word) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    negative = word[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    if (value <= INT_MAX) value = value * 10 + (word[i] - '0');
  }
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::array<int, kItemCount> ParseItemFlags(const std::string& option) {
  std::array<int, kItemCount> flags = {};
  // Words split at the blanks a stream would split at; a string stream would pull the whole
  // locale machinery of the C++ runtime into the library for this one loop.
  const char kBlanks[] = " \t\n\v\f\r";
  const std::string text = SjisCut(option, kSettingLimit);
  std::string::size_type at = 0;
  for (int i = 0; i < kItemCount; ++i) {
    at = text.find_first_not_of(kBlanks, at);
    if (at == std::string::npos) break;
    const std::string::size_type end = text.find_first_of(kBlanks, at);
    flags[i] = ReadAsAtoi(text.substr(at, end - at)) == 1 ? 1 : 0;
    at = end;
  }
  return flags;
}

std::string FormatItemFlags(const std::array<int, kItemCount>& flags) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d", flags[0], flags[1], flags[2], flags[3],
                flags[4], flags[5], flags[6]);
  return text;
}

int RequestedHour(int clockHour) {
  return clockHour <= 1 ? 24 : clockHour - 1;
}

std::string TipText(const std::string& station, int clockHour, int size) {
  if (size < 1) return std::string();
  const std::string text = station + " " + std::to_string(RequestedHour(clockHour)) + "時";
  return SjisCut(text, static_cast<std::size_t>(size) - 1);
}

}  // namespace skylogue
