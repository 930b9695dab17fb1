// Builds performance data blocks as the system answers them, for the network meter's tests: a
// block header, then objects with counter definitions and instances with counter blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace perfdata {

struct Object {
  std::uint32_t nameIndex = 510;
  std::vector<std::uint32_t> counterNames = {386, 388};  // 388: bytes total
  std::vector<std::uint32_t> values;                     // one instance each, bytes total
};

inline void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  if (bytes.size() < at + 4) bytes.resize(at + 4, 0);
  std::memcpy(bytes.data() + at, &value, 4);
}

// The bytes-total value sits at offset 16 of each counter block (after its length and another
// counter).
constexpr std::uint32_t kCounterOffset = 16;

inline std::vector<std::uint8_t> Block(const std::vector<Object>& objects) {
  std::vector<std::uint8_t> block(64, 0);
  std::memcpy(block.data(), "P\0E\0R\0F\0", 8);
  Put32(block, 24, 64);  // header length: the objects follow
  Put32(block, 28, static_cast<std::uint32_t>(objects.size()));
  for (const Object& object : objects) {
    std::vector<std::uint8_t> o(64, 0);
    Put32(o, 8, 64);  // header length: the counter definitions follow
    Put32(o, 12, object.nameIndex);
    Put32(o, 32, static_cast<std::uint32_t>(object.counterNames.size()));
    Put32(o, 40, static_cast<std::uint32_t>(object.values.size()));
    for (std::size_t i = 0; i < object.counterNames.size(); ++i) {
      const std::size_t at = o.size();
      o.resize(at + 40, 0);
      Put32(o, at, 40);
      Put32(o, at + 4, object.counterNames[i]);
      Put32(o, at + 32, 4);
      Put32(o, at + 36, object.counterNames[i] == 388 ? kCounterOffset : 8);
    }
    Put32(o, 4, static_cast<std::uint32_t>(o.size()));  // definition length
    for (std::uint32_t value : object.values) {
      const std::size_t at = o.size();
      o.resize(at + 32, 0);
      Put32(o, at, 32);  // instance definition with a short name
      const std::size_t counters = o.size();
      o.resize(counters + 24, 0);
      Put32(o, counters, 24);
      Put32(o, counters + kCounterOffset, value);
    }
    Put32(o, 0, static_cast<std::uint32_t>(o.size()));
    block.insert(block.end(), o.begin(), o.end());
  }
  Put32(block, 4, static_cast<std::uint32_t>(block.size()));
  return block;
}

}  // namespace perfdata
