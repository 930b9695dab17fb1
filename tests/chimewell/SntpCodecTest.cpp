// The NTP clock's codec and arithmetic: the request, the checks on replies, the era rule, the
// analog face's geometry and the drawing colour.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SntpCodec.h"

using namespace chimewell;

namespace {

std::vector<std::uint8_t> Reply(std::uint8_t first, std::uint8_t stratum, std::uint32_t seconds,
                                std::size_t size = kPacketSize) {
  std::vector<std::uint8_t> reply(size, 0);
  if (size > 0) reply[0] = first;
  if (size > 1) reply[1] = stratum;
  for (int i = 0; i < 4; ++i) {
    if (40u + i < size) reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
  }
  return reply;
}

TEST(SntpCodec, TheRequestAsksAsAVersion1Client) {
  std::uint8_t request[kPacketSize];
  std::memset(request, 0xEE, sizeof request);
  BuildRequest(request);
  EXPECT_EQ(0x0B, request[0]);
  for (std::size_t i = 1; i < kPacketSize; ++i) EXPECT_EQ(0, request[i]) << i;
}

TEST(SntpCodec, OnlyAWholeSynchronisedServerReplyWithATimeIsTaken) {
  const std::uint32_t time = 0xE9F1A2B3;
  const struct {
    std::vector<std::uint8_t> reply;
    ReplyError error;
  } cases[] = {
      {Reply(0x24, 2, time), ReplyError::kNone},       // version 4, server
      {Reply(0x0C, 1, time), ReplyError::kNone},       // version 1, server
      {Reply(0x64, 15, time, 68), ReplyError::kNone},  // leap second ahead; longer (with a key)
      {Reply(0x24, 2, time, 0), ReplyError::kTooShort},
      {Reply(0x24, 2, time, 20), ReplyError::kTooShort},
      {Reply(0x24, 2, time, 47), ReplyError::kTooShort},
      {Reply(0x23, 2, time), ReplyError::kNotServer},  // a client's packet coming back
      {Reply(0x25, 2, time), ReplyError::kNotServer},  // broadcast
      {Reply(0xE4, 2, time), ReplyError::kUnsynchronised},
      {Reply(0x24, 0, time), ReplyError::kBadStratum},  // kiss-o'-death
      {Reply(0x24, 16, time), ReplyError::kBadStratum},
      {Reply(0x24, 2, 0), ReplyError::kNoTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.reply.size() << " bytes, first " << int(c.reply.empty() ? 0 : c.reply[0]));
    std::uint32_t seconds = 77;
    EXPECT_EQ(c.error, DecodeReply(c.reply.data(), c.reply.size(), &seconds));
    EXPECT_EQ(c.error == ReplyError::kNone ? time : 0u, seconds);
  }
  std::uint32_t seconds = 77;
  EXPECT_EQ(ReplyError::kTooShort, DecodeReply(nullptr, 48, &seconds));
}

TEST(SntpCodec, TransmitSecondsBecomeSecondsSince1970ByTheEraRule) {
  const struct {
    std::uint32_t ntp;
    std::int64_t unix;
  } cases[] = {
      {2208988800u, 0},           // 1970-01-01
      {3924938096u, 1715949296},  // 2024-05-17 12:34:56
      {0xFFFFFFFFu, 2085978495},  // 2036-02-07 06:28:15, the last second of era 0
      {0u, 2085978496},           // the first of era 1
      {1u, 2085978497},
      {0x7FFFFFFFu, 2085978496 + 0x7FFFFFFFLL},  // 2104, the end of what the rule can tell
      {0x80000000u, -61505152},                  // 1968-01-20: truly before 1970
      {2208988799u, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ntp);
    EXPECT_EQ(c.unix, NtpToUnixSeconds(c.ntp));
  }
}

TEST(AnalogFace, SizesGiveRadiusMarksAndHands) {
  const struct {
    int size;
    int radius, centre, hourLength, mark;
  } cases[] = {
      {32, 13, 15, 9, 1},  // one-pixel marks, no shadows
      {34, 14, 16, 10, 3}, {38, 16, 18, 12, 3},
      {5, 0, 2, 0, 1},     {2, 0, 2, 0, 1},  // smaller than the margins
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const AnalogFace face = ComputeAnalogFace(c.size, 0, 0);
    EXPECT_EQ(c.radius, face.radius);
    EXPECT_EQ(c.centre, face.centreX);
    EXPECT_EQ(c.centre, face.centreY);
    EXPECT_EQ(c.hourLength, face.hourLength);
    EXPECT_EQ(c.mark, face.markSize);
  }
}

TEST(AnalogFace, HandsPointWhereTheTimeSays) {
  const AnalogFace face = ComputeAnalogFace(38, 100, 200);  // centre (118, 218), r 16, hour 12
  const struct {
    int hour, minute;
    int hourX, hourY, minuteX, minuteY;
  } cases[] = {
      {0, 0, 118, 206, 118, 202},    // midnight: both straight up
      {12, 0, 118, 206, 118, 202},   // noon reads as midnight on the dial
      {3, 0, 129, 217, 118, 202},    // to the right (the rounded constant leaves it a pixel high)
      {12, 30, 121, 206, 118, 233},  // half-way to 1 (15 degrees); minutes straight down
      {18, 45, 113, 229, 102, 218},  // 6:45
      {9, 15, 106, 216, 133, 217},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    const Point hour = HourHandEnd(face, c.hour, c.minute);
    const Point minute = MinuteHandEnd(face, c.minute);
    EXPECT_EQ(c.hourX, hour.x);
    EXPECT_EQ(c.hourY, hour.y);
    EXPECT_EQ(c.minuteX, minute.x);
    EXPECT_EQ(c.minuteY, minute.y);
  }
  // The marks: twelve at the top, three at the right.
  EXPECT_EQ(118, MarkAt(face, 0).x);
  EXPECT_EQ(202, MarkAt(face, 0).y);
  EXPECT_EQ(133, MarkAt(face, 3).x);
}

TEST(DrawingColour, SaturationAndValueAreTurnedRound) {
  const struct {
    std::uint32_t button, drawing;
  } cases[] = {
      {0xFFFFFF, 0x000000},  // a white face: black
      {0x000000, 0x0000FF},  // black (hue 0, saturation 0, value 0): pure red
      {0xC0C0C0, 0x00003F},  // light grey: a dark red
      {0x804000, 0x7F7F7F},  // a strong dark blue: saturation 0 and value 127, a grey
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.drawing, DrawingColour(c.button)) << std::hex << c.button;
  }
}

}  // namespace
