// libFuzzer target for the schedule parser: any text parses without a crash into fields that the
// matcher takes, an over-long text is refused as a whole, and a parsed row written back the way
// the dialog writes it reads as the same row.
#include "ScheduleRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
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
  // A path without dots of its own comes back from its Windows 9x form unchanged.
  if (text.find('.') == std::string::npos)
    Check(horaly::DecodeTabs(horaly::EncodeTabs(text)) == text);
  return 0;
}
