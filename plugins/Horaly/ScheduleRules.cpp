// Window-free rules of the scheduled commands (see ScheduleRules.h).
#include "ScheduleRules.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <vector>

#include "ProfileText.h"

namespace horaly {

namespace {

// Reads, compares and writes the five-number schedule text and keeps a button from running twice
// in the same minute. ParseSchedule turns the text into fields, which ScheduleMatches holds
// against the clock. The dialog's list positions lie one above the stored values:
// ListIndexForValue converts on opening, FormatSchedule on accepting. No state is kept here; the
// map of last minutes belongs to the caller.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A token as atoi reads it, without its undefined overflow: optional sign, leading digits.
int TokenValue(const std::string& token) {
  if (token == "*") return kAny;
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
    negative = token[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    // Value is at most INT_MAX here, so ten times it plus a digit fits a long long however many
    // digits follow.
    value = value * 10 + (token[i] - '0');
    // Far outside every field's range: it only has to stay an int that never matches.
    if (value > INT_MAX) value = INT_MAX;
  }
  if (negative) value = -value;
  return static_cast<int>(value);
}

// `from` must not be empty, or start would never advance. Inserted text is not searched again.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(from, start);
    if (found == std::string::npos) break;
    result.append(text, start, found - start);
    result += to;
    start = found + from.size();
  }
  result.append(text, start, std::string::npos);
  return result;
}

}  // namespace

ParseResult ParseSchedule(const std::string& text, ScheduleFields* fields) {
  ScheduleFields parsed;
  if (text.size() > kMaxScheduleLength) {
    if (fields) *fields = parsed;
    return ParseResult::kTooLong;
  }
  std::vector<std::string> tokens;
  std::size_t i = 0;
  // Tokens past the fifth are ignored, and a field without a token keeps its default: "0 14" sets
  // only month and day, to January 15.
  while (tokens.size() < 5) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    tokens.push_back(text.substr(start, i - start));
  }
  int* order[] = {&parsed.month, &parsed.day, &parsed.hour, &parsed.minute, &parsed.weekday};
  for (std::size_t t = 0; t < tokens.size(); ++t) *order[t] = TokenValue(tokens[t]);
  if (fields) *fields = parsed;
  const bool active = parsed.month != kAny || parsed.day != kAny || parsed.hour != kAny ||
                      parsed.minute != kAny || parsed.weekday != kAny;
  return active ? ParseResult::kActive : ParseResult::kInactive;
}

bool ScheduleMatches(const ScheduleFields& fields, int month, int day, int hour, int minute,
                     int weekday) {
  if (fields.minute != kAny && fields.minute != minute) return false;
  if (fields.hour != kAny && fields.hour != hour) return false;
  // Months and days are stored from 0; a huge stored value must not overflow on the way.
  if (fields.month != kAny && static_cast<long long>(fields.month) + 1 != month) return false;
  if (fields.day != kAny && static_cast<long long>(fields.day) + 1 != day) return false;
  if (fields.weekday != kAny) {
    // The weekday list has Sunday at both ends, stored as 0 or 7, while the clock gives 0.
    const int stored = fields.weekday == 7 ? 0 : fields.weekday;
    if (stored != weekday) return false;
  }
  return true;
}

std::string FormatSchedule(int monthIndex, int dayIndex, int hourIndex, int minuteIndex,
                           int weekdayIndex) {
  char text[80];
  // Indices 0 0 10 31 0 give "-1 -1 9 30 -1", which is 9:30 on every day.
  std::snprintf(text, sizeof text, "%d %d %d %d %d", monthIndex - 1, dayIndex - 1, hourIndex - 1,
                minuteIndex - 1, weekdayIndex - 1);
  return text;
}

int ListIndexForValue(int value, int count) {
  // `count` includes the "*" entry: with 13 for the months, 11 is the last value taken and gives
  // index 12.
  if (value < kAny || value > count - 2) return -1;
  return value + 1;
}

std::string EncodeTabs(const std::string& text) {
  return ReplaceAll(text, "\t", "......");
}

std::string DecodeTabs(const std::string& text) {
  return ReplaceAll(text, "......", "\t");
}

bool ReadWholeText(const std::function<std::size_t(char* buffer, std::size_t size)>& read,
                   std::size_t limit, std::string* text) {
  return ReadWholeProfileValue(read, limit, text);
}

long long MinuteStamp(int year, int month, int day, int hour, int minute) {
  // Each factor exceeds the largest value added after it, so different minutes get different
  // stamps. They are not a count of elapsed minutes.
  return ((((static_cast<long long>(year) * 13 + month) * 32 + day) * 24 + hour) * 60) + minute;
}

bool ClaimMinute(std::map<int, long long>* lastRun, int uno, long long stamp) {
  auto found = lastRun->find(uno);
  // Only equality counts, so an earlier minute, after the clock was set back, can be claimed too.
  if (found != lastRun->end() && found->second == stamp) return false;
  (*lastRun)[uno] = stamp;
  return true;
}

}  // namespace horaly
