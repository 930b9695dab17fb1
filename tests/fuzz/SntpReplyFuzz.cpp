// libFuzzer target for the NTP clock's reply checks: any bytes must be decoded without undefined
// behaviour, and only a whole server reply with a time is accepted.
//
// Seeds in corpus/sntpreply: a good version 4 reply, a version 1 reply, a kiss-o'-death, a reply
// without time and a cut one.
#include <cstdint>
#include <cstdlib>

#include "SntpCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t seconds = 1;
  const chimewell::ReplyError error = chimewell::DecodeReply(data, size, &seconds);
  if (error == chimewell::ReplyError::kNone) {
    if (size < chimewell::kPacketSize || seconds == 0 || (data[0] & 7) != 4) std::abort();
    // Every accepted time converts to a time between 1968 and 2104.
    const std::int64_t unix = chimewell::NtpToUnixSeconds(seconds);
    if (unix < -0x7FFFFFFFLL || unix > 0x17FFFFFFFLL) std::abort();
  } else if (seconds != 0) {
    std::abort();
  }
  return 0;
}
