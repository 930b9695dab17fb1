// The schedule rules without windows: parsing a row, matching it against local times, the
// dialog's list indices and written text, the Windows 9x form of paths, reading stored texts
// whole, and the minute stamps that keep a row from running twice in one minute.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "ScheduleRules.h"
#include "SjisText.h"

namespace {

using horaly::kAny;
using horaly::ParseResult;
using horaly::ScheduleFields;

std::string Fields(const ScheduleFields& f) {
  return std::to_string(f.month) + " " + std::to_string(f.day) + " " + std::to_string(f.hour) +
         " " + std::to_string(f.minute) + " " + std::to_string(f.weekday);
}

TEST(ParseSchedule, ReadsFiveFieldsLeniently) {
  const struct {
    const char* text;
    ParseResult result;
    const char* fields;
  } cases[] = {
      {"", ParseResult::kInactive, "-1 -1 -1 -1 -1"},
      {"   ", ParseResult::kInactive, "-1 -1 -1 -1 -1"},
      {"-1 -1 -1 -1 -1", ParseResult::kInactive, "-1 -1 -1 -1 -1"},
      {"* * * * *", ParseResult::kInactive, "-1 -1 -1 -1 -1"},
      {"-1 -1 8 30 -1", ParseResult::kActive, "-1 -1 8 30 -1"},
      {"* * 8 30 *", ParseResult::kActive, "-1 -1 8 30 -1"},
      {"0 0 0 0 7", ParseResult::kActive, "0 0 0 0 7"},
      {"\t11  30\t23 59 6 extra", ParseResult::kActive, "11 30 23 59 6"},
      // Short rows: the missing fields match anything.
      {"3", ParseResult::kActive, "3 -1 -1 -1 -1"},
      {"* * 8", ParseResult::kActive, "-1 -1 8 -1 -1"},
      // Not numbers: as atoi reads them (leading digits, else 0).
      {"x * * * *", ParseResult::kActive, "0 -1 -1 -1 -1"},
      {"5x ** -0 +7 -", ParseResult::kActive, "5 0 0 7 0"},
      // A number beyond int stays a number that never matches, without overflow.
      {"99999999999999999999 * * * *", ParseResult::kActive, "2147483647 -1 -1 -1 -1"},
      {"-99999999999999999999 * * * *", ParseResult::kActive, "-2147483647 -1 -1 -1 -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScheduleFields fields;
    fields.month = 42;
    EXPECT_EQ(c.result, horaly::ParseSchedule(c.text, &fields));
    EXPECT_EQ(c.fields, Fields(fields));
  }
}

TEST(ParseSchedule, RefusesAnOverLongRowAsAWhole) {
  std::string text = "0 0 8 30 1";
  text.resize(horaly::kMaxScheduleLength, ' ');
  ScheduleFields fields;
  EXPECT_EQ(ParseResult::kActive, horaly::ParseSchedule(text, &fields));
  text += ' ';
  EXPECT_EQ(ParseResult::kTooLong, horaly::ParseSchedule(text, &fields));
  EXPECT_EQ("-1 -1 -1 -1 -1", Fields(fields));
}

TEST(ScheduleMatches, ComparesEachFieldWithItsOffset) {
  auto row = [](const char* text) {
    ScheduleFields fields;
    horaly::ParseSchedule(text, &fields);
    return fields;
  };
  // Local time: month 1..12, day 1..31, hour, minute, weekday 0 (Sunday)..6.
  const struct {
    const char* row;
    int month, day, hour, minute, weekday;
    bool matches;
  } cases[] = {
      {"0 * * * *", 1, 15, 3, 4, 2, true},  // month 0 is January
      {"0 * * * *", 2, 15, 3, 4, 2, false},
      {"11 * * * *", 12, 1, 0, 0, 0, true},
      {"* 0 * * *", 5, 1, 3, 4, 2, true},  // day 0 is the first
      {"* 0 * * *", 5, 2, 3, 4, 2, false},
      {"* 30 * * *", 5, 31, 3, 4, 2, true},
      {"* * * * 7", 5, 5, 3, 4, 0, true},  // 7 is Sunday as well as 0
      {"* * * * 0", 5, 5, 3, 4, 0, true},
      {"* * * * 7", 5, 5, 3, 4, 6, false},
      {"* * 8 30 *", 7, 20, 8, 30, 3, true},  // every day at 8:30
      {"* * 8 30 *", 7, 20, 8, 31, 3, false},
      {"* * 8 30 *", 7, 20, 20, 30, 3, false},
      {"* * * 0 1", 7, 22, 13, 0, 1, true},  // every hour on the hour on Mondays
      {"* * * 0 1", 7, 23, 13, 0, 2, false},
      {"* * * * *", 7, 23, 13, 0, 2, true},        // matches, but such a row is inactive
      {"-2 -2 -2 -2 -2", 7, 23, 13, 0, 2, false},  // an unselected list never matches
      {"2147483647 * * * *", 7, 23, 13, 0, 2, false},
      {"x", 1, 1, 1, 1, 1, true},  // "x" reads as month 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.month) + "/" +
                 std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute) + " w" + std::to_string(c.weekday));
    EXPECT_EQ(c.matches,
              horaly::ScheduleMatches(row(c.row), c.month, c.day, c.hour, c.minute, c.weekday));
  }
}

TEST(ScheduleDialogText, ListIndicesStandForTheValueBelowThem) {
  // What the dialog writes: index i is the value i - 1, so "*" is -1 and no selection -2.
  EXPECT_EQ("-1 -1 -1 -1 -1", horaly::FormatSchedule(0, 0, 0, 0, 0));
  EXPECT_EQ("0 0 8 30 7", horaly::FormatSchedule(1, 1, 9, 31, 8));
  EXPECT_EQ("-2 11 -1 59 0", horaly::FormatSchedule(-1, 12, 0, 60, 1));
  // And where it shows a stored value: lists of 13 (months), 32, 25, 61 and 9 (weekdays) entries.
  const struct {
    int value, count, index;
  } cases[] = {{-1, 13, 0},  {0, 13, 1},   {11, 13, 12},       {12, 13, -1}, {-2, 13, -1},
               {30, 32, 31}, {31, 32, -1}, {23, 25, 24},       {59, 61, 60}, {60, 61, -1},
               {7, 9, 8},    {8, 9, -1},   {2147483647, 9, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.index, horaly::ListIndexForValue(c.value, c.count)) << c.value << " of " << c.count;
  }
  // A stored row read back, shown and accepted unchanged writes the same fields: "*" becomes -1.
  ScheduleFields f;
  horaly::ParseSchedule("* 4 * 15 7", &f);
  EXPECT_EQ("-1 4 -1 15 7", horaly::FormatSchedule(horaly::ListIndexForValue(f.month, 13),
                                                   horaly::ListIndexForValue(f.day, 32),
                                                   horaly::ListIndexForValue(f.hour, 25),
                                                   horaly::ListIndexForValue(f.minute, 61),
                                                   horaly::ListIndexForValue(f.weekday, 9)));
}

TEST(DottedPaths, TabsAreStoredAsSixDotsOnWindows9x) {
  const struct {
    const char* plain;
    const char* dotted;
  } cases[] = {
      {"", ""},
      {"A", "A"},
      {"A\tB", "A......B"},
      {"サブ\t表\t", "サブ......表......"},
      {"\t\t", "............"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dotted, horaly::EncodeTabs(c.plain)) << c.plain;
    EXPECT_EQ(c.plain, horaly::DecodeTabs(c.dotted)) << c.dotted;
  }
  // Dots of a name come back as TABs; seven dots are a TAB and a dot.
  EXPECT_EQ("A\t.B", horaly::DecodeTabs("A.......B"));
  EXPECT_EQ("a.....b", horaly::DecodeTabs("a.....b"));
}

// Stand-ins for GetPrivateProfileString over one stored text. A text that fits is copied with its
// terminator and its length reported; one that does not is reported as size - 1, and what lies
// before the terminator then differs: Windows copies size - 1 bytes, which may end in half a
// character; Wine copies whole characters only and leaves the byte after them as it was (in a
// buffer reused between keys, a stray byte of the key read before).
enum class CutForm { kBytes, kCharactersAndStrayByte };

std::size_t FakeProfileRead(const std::string& stored, CutForm form, char* buffer,
                            std::size_t size) {
  if (stored.size() < size) {
    std::memcpy(buffer, stored.data(), stored.size());
    buffer[stored.size()] = '\0';
    return stored.size();
  }
  std::size_t copied = size - 1;
  if (form == CutForm::kCharactersAndStrayByte) {
    copied = SjisCutLength(stored.data(), stored.size(), size - 1);
  }
  std::memcpy(buffer, stored.data(), copied);
  buffer[size - 1] = '\0';
  return size - 1;
}

// 750 double-byte characters, trail bytes 0x5C ("\\") among them: 表, ソ, 能, 十, あ.
std::string DoubleByteText(std::size_t characters, const char* before = "") {
  static const char* const kChars[] = {"\x95\x5C", "\x83\x5C", "\x94\x5C", "\x8F\x5C", "\x82\xA0"};
  std::string text = before;
  for (std::size_t i = 0; i < characters; ++i) text += kChars[i % 5];
  return text;
}

TEST(ReadWholeText, TakesEveryStoredTextWhole) {
  const std::string cases[] = {
      "",
      "-1 -1 8 30 -1",
      std::string(1021, 'a'),
      std::string(1022, 'a'),  // reported as size - 2, as a text in quotes cut by Wine is
      std::string(1023, 'b'),  // fills the first buffer, terminator and all
      std::string(1024, 'c'),
      "1 1 1 1 1 " + std::string(1490, 'x'),  // a 1,500-byte schedule
      DoubleByteText(750),                    // a 1,500-byte path
      DoubleByteText(750, "Z"),               // a cut at 1,023 falls inside a character
      std::string(2047, 'd'),
      DoubleByteText(2100, "A\t"),
  };
  for (const std::string& stored : cases) {
    for (CutForm form : {CutForm::kBytes, CutForm::kCharactersAndStrayByte}) {
      SCOPED_TRACE(std::to_string(stored.size()) + " bytes, cut form " +
                   std::to_string(static_cast<int>(form)));
      std::string text;
      EXPECT_TRUE(horaly::ReadWholeText(
          [&](char* buffer, std::size_t size) {
            return FakeProfileRead(stored, form, buffer, size);
          },
          stored.size() + 3, &text));
      EXPECT_EQ(stored, text);
    }
  }
}

TEST(ReadWholeText, EndsTheTextWhereItsTerminatorIs) {
  // A reader that reports more than it wrote: the text ends at the terminator, never at the
  // reported length in bytes that are not the text's.
  std::string text;
  EXPECT_TRUE(horaly::ReadWholeText(
      [](char* buffer, std::size_t) {
        std::memcpy(buffer, "short\0tail", 10);
        return std::size_t{10};
      },
      65536, &text));
  EXPECT_EQ("short", text);
}

// A text the reads cannot take whole is not taken at all, so that it is never saved back cut:
// one still too long at the limit, and one that comes back shorter than a buffer it filled before
// (the file changed between the reads).
TEST(ReadWholeText, ATextNotReadWholeIsNeverTakenCut) {
  const std::string stored = DoubleByteText(750, "Z");
  for (std::size_t limit : {std::size_t{0}, std::size_t{4}, std::size_t{1024}, std::size_t{1025},
                            std::size_t{1500}, std::size_t{1501}, std::size_t{1502}}) {
    for (CutForm form : {CutForm::kBytes, CutForm::kCharactersAndStrayByte}) {
      SCOPED_TRACE(std::to_string(limit) + ", cut form " + std::to_string(static_cast<int>(form)));
      std::string text = "untouched";
      EXPECT_FALSE(horaly::ReadWholeText(
          [&](char* buffer, std::size_t size) {
            return FakeProfileRead(stored, form, buffer, size);
          },
          limit, &text));
      EXPECT_EQ("", text);
    }
  }
  int reads = 0;
  std::string text = "untouched";
  EXPECT_FALSE(horaly::ReadWholeText(
      [&](char* buffer, std::size_t size) {
        return FakeProfileRead(reads++ == 0 ? stored : "1 1 1 1 1", CutForm::kBytes, buffer, size);
      },
      65536, &text));
  EXPECT_EQ("", text);
}

TEST(MinuteStamps, ARowRunsOncePerMinutePerButton) {
  // Different minutes, even an hour or a day apart at the same minute number, differ.
  const long long at1005 = horaly::MinuteStamp(2024, 5, 17, 10, 5);
  EXPECT_NE(at1005, horaly::MinuteStamp(2024, 5, 17, 11, 5));
  EXPECT_NE(at1005, horaly::MinuteStamp(2024, 5, 18, 10, 5));
  EXPECT_NE(at1005, horaly::MinuteStamp(2024, 6, 17, 10, 5));
  EXPECT_NE(at1005, horaly::MinuteStamp(2025, 5, 17, 10, 5));
  EXPECT_LT(horaly::MinuteStamp(2024, 12, 31, 23, 59), horaly::MinuteStamp(2025, 1, 1, 0, 0));

  std::map<int, long long> lastRun;
  EXPECT_TRUE(horaly::ClaimMinute(&lastRun, 7, at1005));
  EXPECT_FALSE(horaly::ClaimMinute(&lastRun, 7, at1005));  // the same minute, by a new instance too
  EXPECT_TRUE(horaly::ClaimMinute(&lastRun, 8, at1005));   // another button
  EXPECT_TRUE(horaly::ClaimMinute(&lastRun, 7, horaly::MinuteStamp(2024, 5, 17, 11, 5)));
  // The first minute of an hour is no exception.
  EXPECT_TRUE(horaly::ClaimMinute(&lastRun, 9, horaly::MinuteStamp(2024, 5, 17, 10, 0)));
}

}  // namespace
