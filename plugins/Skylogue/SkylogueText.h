// The weather button's texts and numbers that need no window: the items its Option switches on,
// the row an hour asks for, and its tip.
#pragma once

#include <array>
#include <string>

namespace skylogue {

constexpr int kItemCount = 7;
// An Option text is read over at most this many bytes (it holds seven numbers).
constexpr std::size_t kSettingLimit = 260;

// The seven numbers of an Option ("1 0 0 0 0 0 1"): item i is shown when its number reads as
// exactly 1 the way atoi reads it ("1", "01", "+1", "1x"); missing numbers count as 0.
std::array<int, kItemCount> ParseItemFlags(const std::string& option);
// The Option text of seven flags: "%d %d %d %d %d %d %d".
std::string FormatItemFlags(const std::array<int, kItemCount>& flags);

// The row of the observation table that a clock hour (0-23) asks for: the previous hour, with
// 24 for the hours 0 and 1.
int RequestedHour(int clockHour);

// "<station> <hour>時" for the row shown after the tick of `clockHour`, cut to `size` - 1 bytes
// at a character boundary (nothing for a size below 1).
std::string TipText(const std::string& station, int clockHour, int size);

}  // namespace skylogue
