// The NTP clock's wire format and time arithmetic (see SntpCodec.h).
#include "SntpCodec.h"

#include <cmath>
#include <cstring>

#include "ColorConv.h"

namespace chimewell {

namespace {

// Seconds from 1900-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochInNtp = 2208988800LL;
// The constant of the hands' angles.
constexpr double kPi = 3.1415;

}  // namespace

void BuildRequest(std::uint8_t (&packet)[kPacketSize]) {
  std::memset(packet, 0, sizeof packet);
  // In bits 00 001 011: no leap warning, version 1, mode 3 (client).
  packet[0] = 0x0B;
}

// The output is zeroed first, so it holds a time only when kNone is returned. The size check must
// precede every read of the packet.
ReplyError DecodeReply(const std::uint8_t* data, std::size_t size, std::uint32_t* seconds) {
  if (seconds) *seconds = 0;
  if (!data || size < kPacketSize) return ReplyError::kTooShort;
  const int leap = data[0] >> 6, mode = data[0] & 0x07, stratum = data[1];
  if (mode != 4) return ReplyError::kNotServer;
  if (leap == 3) return ReplyError::kUnsynchronised;
  if (stratum < 1 || stratum > 15) return ReplyError::kBadStratum;
  // The seconds are sent high byte first. Each byte is widened before its shift, since shifting an
  // int by 24 could reach the sign bit.
  const std::uint32_t transmit =
      static_cast<std::uint32_t>(data[40]) << 24 | static_cast<std::uint32_t>(data[41]) << 16 |
      static_cast<std::uint32_t>(data[42]) << 8 | static_cast<std::uint32_t>(data[43]);
  if (transmit == 0) return ReplyError::kNoTime;
  if (seconds) *seconds = transmit;
  return ReplyError::kNone;
}

std::int64_t NtpToUnixSeconds(std::uint32_t seconds) {
  std::int64_t sinceEra0 = seconds;
  // A clear top bit is taken as the era that begins in February 2036, when the 32-bit count wraps:
  // 0 becomes 4294967296 - 2208988800 = 2085978496.
  if ((seconds & 0x80000000u) == 0) sinceEra0 += 0x100000000LL;
  return sinceEra0 - kUnixEpochInNtp;
}

// A size of 48 gives radius 21, hour hand 15, marks of 3 and a centre 23 pixels from the left and
// top.
AnalogFace ComputeAnalogFace(int size, int left, int top) {
  AnalogFace face;
  face.radius = (size - 5) / 2;
  if (face.radius < 0) face.radius = 0;
  face.centreX = left + face.radius + 2;
  face.centreY = top + face.radius + 2;
  face.hourLength = face.radius * 3 / 4;
  face.markSize = face.radius < 14 ? 1 : 3;
  return face;
}

namespace {

// Angles run clockwise from twelve o'clock; the cosine is subtracted because y grows downwards.
Point EndAt(const AnalogFace& face, int length, double angle) {
  return Point{static_cast<int>(length * std::sin(angle) + face.centreX),
               static_cast<int>(face.centreY - std::cos(angle) * length)};
}

}  // namespace

Point MarkAt(const AnalogFace& face, int i) {
  return EndAt(face, face.radius, i * kPi / 6);
}

Point HourHandEnd(const AnalogFace& face, int hour, int minute) {
  const int h = hour > 11 ? hour - 12 : hour;
  // At 15:30 h is 3, and 30/360 + 3/6 gives 0.583 of pi, or 105 degrees, halfway between three and
  // four.
  return EndAt(face, face.hourLength, (minute / 360.0 + h / 6.0) * kPi);
}

Point MinuteHandEnd(const AnalogFace& face, int minute) {
  return EndAt(face, face.radius, minute / 30.0 * kPi);
}

std::uint32_t DrawingColour(std::uint32_t buttonColour) {
  int h = 0, s = 0, v = 0, r = 0, g = 0, b = 0;
  RgbToHsv(static_cast<int>(buttonColour & 0xFF), static_cast<int>((buttonColour >> 8) & 0xFF),
           static_cast<int>((buttonColour >> 16) & 0xFF), &h, &s, &v);
  // Hue is kept while saturation and value are mirrored within 0 to 255, so a white button gets a
  // black drawing. Red is the low byte, as in a COLORREF.
  HsvToRgb(h, 255 - s, 255 - v, &r, &g, &b);
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16;
}

}  // namespace chimewell
