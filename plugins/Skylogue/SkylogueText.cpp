// The weather button's texts and numbers that need no window.
#include "SkylogueText.h"

#include <climits>
#include <cstdio>
#include <sstream>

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
  std::istringstream words(SjisCut(option, kSettingLimit));
  std::string word;
  for (int i = 0; i < kItemCount && (words >> word); ++i) flags[i] = ReadAsAtoi(word) == 1 ? 1 : 0;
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
