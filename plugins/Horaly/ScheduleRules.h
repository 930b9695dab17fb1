// Window-free rules of the scheduled commands: the schedule text of a row, matching it against a
// local time, the Windows 9x form of stored paths, reading a stored text whole, the dialog's list
// indices, and the minute stamps that keep a row from running twice in one minute.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace horaly {

// A field that matches any value.
constexpr int kAny = -1;
// The longest schedule text taken; a longer one is refused as a whole (the row stays inactive).
constexpr std::size_t kMaxScheduleLength = 259;

// One row's five fields as stored: month 0..11, day 0..30, hour 0..23, minute 0..59, weekday 0..7
// (0 and 7 Sunday); kAny matches everything.
struct ScheduleFields {
  int month = kAny;
  int day = kAny;
  int hour = kAny;
  int minute = kAny;
  int weekday = kAny;
};

enum class ParseResult {
  kActive,    // at least one field is not kAny
  kInactive,  // empty text, or every field kAny
  kTooLong,   // longer than kMaxScheduleLength: refused, every field kAny
};

// Reads "month day hour minute weekday", whitespace-separated. "*" and -1 are kAny; any other
// token counts by its leading decimal digits (a token that is no number gives 0, a number beyond
// the int range is clamped so it never matches); missing fields are kAny; extra tokens are
// ignored.
ParseResult ParseSchedule(const std::string& text, ScheduleFields* fields);

// True when every field that is not kAny agrees with the local time: month 1..12, day 1..31,
// weekday 0 (Sunday)..6.
bool ScheduleMatches(const ScheduleFields& fields, int month, int day, int hour, int minute,
                     int weekday);

// The text the settings dialog writes for a row from its lists' indices (index i stands for the
// value i - 1; no selection, -1, is written as -2 and never matches).
std::string FormatSchedule(int monthIndex, int dayIndex, int hourIndex, int minuteIndex,
                           int weekdayIndex);
// The list index that shows a stored value in a list of `count` entries; -1 (no selection) when
// the value lies outside.
int ListIndexForValue(int value, int count);

// Windows 9x keeps no TAB in its profile files: every TAB is stored as "......", and every
// "......" read back is a TAB.
std::string EncodeTabs(const std::string& text);
std::string DecodeTabs(const std::string& text);

// Reads one stored text whole through `read`, which acts as GetPrivateProfileString does
// (ReadWholeProfileValue); the buffer grows up to `limit` bytes (at least 3). True with the text
// in *text. False, with *text empty, when it could not be read whole (too long for the limit, or
// changed while it was read): a text is never taken cut, and so never saved back cut.
bool ReadWholeText(const std::function<std::size_t(char* buffer, std::size_t size)>& read,
                   std::size_t limit, std::string* text);

// A number for each minute of the calendar: two different minutes never share one, however long
// apart.
long long MinuteStamp(int year, int month, int day, int hour, int minute);

// The minute each button (by its UNo) last ran its rows, kept for the whole library so that a new
// instance made by a settings update does not run the same minute again. True, and recorded, when
// `stamp` is not the minute already recorded for `uno`.
bool ClaimMinute(std::map<int, long long>* lastRun, int uno, long long stamp);

}  // namespace horaly
