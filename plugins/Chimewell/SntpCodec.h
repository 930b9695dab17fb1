// The NTP clock's wire format and time arithmetic, window-free: the 48-byte SNTP request, the
// checks on a server's reply, the conversion of its transmit seconds to seconds since 1970, and
// the analog face's geometry and drawing colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace chimewell {

constexpr std::size_t kPacketSize = 48;
constexpr int kDefaultPort = 123;

// Leap indicator 0, version 1, mode 3 (client); everything else zero.
void BuildRequest(std::uint8_t (&packet)[kPacketSize]);

enum class ReplyError {
  kNone,
  kTooShort,        // fewer than 48 bytes
  kNotServer,       // mode other than 4
  kUnsynchronised,  // leap indicator 3: the server's clock is not set
  kBadStratum,      // 0 (a refusal) or above 15
  kNoTime,          // transmit seconds 0
};

// Checks a reply and gives its transmit timestamp's whole seconds (since 1900, era 0 or 1).
ReplyError DecodeReply(const std::uint8_t* data, std::size_t size, std::uint32_t* seconds);

// Seconds since 1970-01-01 00:00 UTC for transmit seconds: a value with its top bit set counts
// from 1900 (1968 to 2036), one without from 2036-02-07 06:28:16 UTC (2036 to 2104).
std::int64_t NtpToUnixSeconds(std::uint32_t seconds);

// ---- The analog face ----------------------------------------------------------------------------

struct Point {
  int x = 0;
  int y = 0;
};

struct AnalogFace {
  int radius = 0;
  int centreX = 0;
  int centreY = 0;
  int hourLength = 0;
  int markSize = 1;  // 3 on faces with a radius of 14 or more, which also get shadowed hands
};

AnalogFace ComputeAnalogFace(int size, int left, int top);
// The hour mark i (0 at the top, clockwise), its top-left corner.
Point MarkAt(const AnalogFace& face, int i);
Point HourHandEnd(const AnalogFace& face, int hour, int minute);
Point MinuteHandEnd(const AnalogFace& face, int minute);

// The drawing colour for a button colour (0x00BBGGRR): its hue with saturation and value turned
// round, so a light face gets a dark, strong colour and a dark face a light one.
std::uint32_t DrawingColour(std::uint32_t buttonColour);

}  // namespace chimewell
