// libFuzzer target for the schedule parser and the stored texts' reader: any text parses without
// a crash into fields that the matcher takes, an over-long text is refused as a whole, and a
// parsed row written back the way the dialog writes it reads as the same row; any stored text is
// read whole through a profile reader that cuts the way Windows or Wine does, and at a limit it
// does not fit is not taken at all, never cut.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ScheduleRules.h"
#include "SjisText.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// GetPrivateProfileString over one stored text: one that fits is copied with its terminator;
// one that does not is reported as size - 1, copied as size - 1 bytes (Windows, which may end in
// half a character) or as whole characters only with the byte after them left as it was (Wine).
std::size_t ProfileRead(const std::string& stored, bool wholeCharacters, char* buffer,
                        std::size_t size) {
  if (stored.size() < size) {
    std::memcpy(buffer, stored.data(), stored.size());
    buffer[stored.size()] = '\0';
    return stored.size();
  }
  const std::size_t copied =
      wholeCharacters ? SjisCutLength(stored.data(), stored.size(), size - 1) : size - 1;
  std::memcpy(buffer, stored.data(), copied);
  buffer[size - 1] = '\0';
  return size - 1;
}

void CheckStoredTextRead(const std::string& text, std::size_t smallLimit) {
  // A stored text holds no terminator.
  const std::string stored = text.substr(0, text.find('\0'));
  for (bool wholeCharacters : {false, true}) {
    const auto read = [&](char* buffer, std::size_t size) {
      return ProfileRead(stored, wholeCharacters, buffer, size);
    };
    std::string whole;
    Check(horaly::ReadWholeText(read, stored.size() + 3, &whole) && whole == stored);
    // At a smaller limit: whole where it fits, else nothing.
    std::string small = "untouched";
    const bool fits = horaly::ReadWholeText(read, smallLimit, &small);
    Check(fits ? small == stored : small.empty());
    Check(fits == (stored.size() + 3 <= (smallLimit < 3 ? 3 : smallLimit)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  horaly::ScheduleFields fields;
  const horaly::ParseResult result = horaly::ParseSchedule(text, &fields);
  if (size > horaly::kMaxScheduleLength) Check(result == horaly::ParseResult::kTooLong);
  for (int weekday = 0; weekday < 7; ++weekday) {
    horaly::ScheduleMatches(fields, 1 + weekday, 1 + weekday * 4, weekday * 3, weekday * 9,
                            weekday);
  }
  if (result == horaly::ParseResult::kActive) {
    // Values far outside the lists' ranges are not written back as they are, so only rows the
    // dialog can show survive the round trip.
    const int counts[] = {13, 32, 25, 61, 9};
    const int values[] = {fields.month, fields.day, fields.hour, fields.minute, fields.weekday};
    int indices[5];
    bool shown = true;
    for (int i = 0; i < 5; ++i) {
      indices[i] = horaly::ListIndexForValue(values[i], counts[i]);
      shown = shown && indices[i] >= 0;
    }
    if (shown) {
      horaly::ScheduleFields again;
      horaly::ParseSchedule(
          horaly::FormatSchedule(indices[0], indices[1], indices[2], indices[3], indices[4]),
          &again);
      Check(again.month == fields.month && again.day == fields.day && again.hour == fields.hour &&
            again.minute == fields.minute && again.weekday == fields.weekday);
    }
  }
  CheckStoredTextRead(text, size > 0 ? data[0] * 8u : 0);
  // A path without dots of its own comes back from its Windows 9x form unchanged.
  if (text.find('.') == std::string::npos)
    Check(horaly::DecodeTabs(horaly::EncodeTabs(text)) == text);
  return 0;
}
