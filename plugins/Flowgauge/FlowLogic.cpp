// The network meter's window-free parts (see FlowLogic.h).
#include "FlowLogic.h"

#include <climits>
#include <cstring>

namespace flowgauge {

namespace {

// Offsets in the performance data structures (the same on 32- and 64-bit systems).
constexpr std::size_t kBlockHeaderLength = 24;
constexpr std::size_t kBlockObjectCount = 28;
constexpr std::size_t kBlockMinimum = 32;
constexpr std::size_t kObjectTotalLength = 0;
constexpr std::size_t kObjectDefinitionLength = 4;
constexpr std::size_t kObjectHeaderLength = 8;
constexpr std::size_t kObjectNameIndex = 12;
constexpr std::size_t kObjectCounterCount = 32;
constexpr std::size_t kObjectInstanceCount = 40;
// Each minimum in this list covers the last field read from its structure: here the instance count
// at 40 plus its 4 bytes. A field read further in needs a larger minimum.
constexpr std::size_t kObjectMinimum = 44;
constexpr std::size_t kCounterNameIndex = 4;
constexpr std::size_t kCounterOffset = 36;
constexpr std::size_t kCounterMinimum = 40;
constexpr std::size_t kInstanceMinimum = 24;

// Copies the bytes because the offset need not be aligned for a 32-bit read. It checks no bounds;
// the caller must have made sure that 4 bytes are there.
std::uint32_t Read32(const std::uint8_t* data, std::size_t at) {
  std::uint32_t value;
  std::memcpy(&value, data + at, sizeof value);
  return value;
}

// Whether [at, at + length) lies within [0, end).
bool Within(std::uint64_t at, std::uint64_t length, std::uint64_t end) {
  // Compares with the room left instead of adding, so a huge length cannot wrap round and pass.
  // With at 90, length 20 and end 100, 20 is more than the 10 left and the answer is false.
  return at <= end && length <= end - at;
}

// The interfaces of one network object in [object, objectEnd); false when malformed.
bool SumObject(const std::uint8_t* data, std::size_t object, std::size_t objectEnd, double* sum) {
  // These reads need no check of their own, as SumInterfaceBytes has already made sure that the
  // object holds at least kObjectMinimum bytes.
  const std::uint32_t definitionLength = Read32(data, object + kObjectDefinitionLength);
  const std::uint32_t headerLength = Read32(data, object + kObjectHeaderLength);
  const std::uint32_t counters = Read32(data, object + kObjectCounterCount);
  // Read as signed, so a negative count, which the system uses for objects without instances, runs
  // the loop below zero times and adds nothing.
  const std::int32_t instances =
      static_cast<std::int32_t>(Read32(data, object + kObjectInstanceCount));

  std::uint64_t counter = static_cast<std::uint64_t>(object) + headerLength;
  bool found = false;
  std::uint32_t counterOffset = 0;
  for (std::uint32_t i = 0; i < counters; ++i) {
    if (!Within(counter, kCounterMinimum, objectEnd)) return false;
    const std::uint32_t byteLength = Read32(data, static_cast<std::size_t>(counter));
    if (byteLength < kCounterMinimum) return false;
    if (Read32(data, static_cast<std::size_t>(counter + kCounterNameIndex)) ==
        kBytesTotalCounterIndex) {
      // The offset counts from the start of an instance's counter block, not from the object, so
      // this one lookup serves all instances below.
      counterOffset = Read32(data, static_cast<std::size_t>(counter + kCounterOffset));
      found = true;
      break;
    }
    counter += byteLength;
  }
  if (!found) return false;

  // Each instance is followed by its own counter block, which begins with its length. An instance
  // at 200 with length 40 has its block at 240; with block length 16 and counter offset 8 the
  // value is read at 248, and the next instance starts at 256.
  std::uint64_t instance = static_cast<std::uint64_t>(object) + definitionLength;
  for (std::int32_t i = 0; i < instances; ++i) {
    if (!Within(instance, kInstanceMinimum, objectEnd)) return false;
    const std::uint32_t instanceLength = Read32(data, static_cast<std::size_t>(instance));
    if (instanceLength < kInstanceMinimum) return false;
    const std::uint64_t block = instance + instanceLength;
    if (!Within(block, 4, objectEnd)) return false;
    const std::uint32_t blockLength = Read32(data, static_cast<std::size_t>(block));
    if (blockLength < 4 || !Within(block, blockLength, objectEnd)) return false;
    // Checked against this block's own length, as the offset comes from the object's definition
    // and a short block might not reach that far.
    if (!Within(counterOffset, 4, blockLength)) return false;
    *sum += Read32(data, static_cast<std::size_t>(block + counterOffset));
    instance = block + blockLength;
  }
  return true;
}

}  // namespace

bool SumInterfaceBytes(const std::uint8_t* data, std::size_t size, double* total) {
  *total = 0;
  if (!data || size < kBlockMinimum) return false;
  const std::uint32_t headerLength = Read32(data, kBlockHeaderLength);
  const std::uint32_t objects = Read32(data, kBlockObjectCount);
  std::uint64_t object = headerLength;
  // Gathered apart from *total, so a block that turns out malformed halfway leaves the caller with
  // 0 and not a partial sum.
  double sum = 0;
  for (std::uint32_t i = 0; i < objects; ++i) {
    if (!Within(object, kObjectMinimum, size)) return false;
    const std::uint32_t objectLength =
        Read32(data, static_cast<std::size_t>(object + kObjectTotalLength));
    if (objectLength < kObjectMinimum || !Within(object, objectLength, size)) return false;
    const std::size_t at = static_cast<std::size_t>(object);
    if (Read32(data, at + kObjectNameIndex) == kNetworkObjectIndex &&
        !SumObject(data, at, at + objectLength, &sum)) {
      return false;
    }
    // The stated length leads to the next object whether or not this one was summed, so objects of
    // other kinds are passed over unread.
    object += objectLength;
  }
  *total = sum;
  return true;
}

// ---- Graph --------------------------------------------------------------------------------------

Geometry ComputeGeometry(int left, int top, int right, int bottom) {
  Geometry geometry;
  geometry.left = left + 2;
  geometry.top = top + 2;
  // Worked out in 64 bits, since the difference of two extreme int coordinates would overflow. For
  // left 0 and right 37 the inner width is 33 and columns becomes 32.
  const long long width = static_cast<long long>(right) - left - 4;
  const long long height = static_cast<long long>(bottom) - top - 4;
  // A face smaller than its frame, or turned round, leaves no graph.
  if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return geometry;
  geometry.columns = static_cast<int>(width - width % 2);
  geometry.height = static_cast<int>(height);
  return geometry;
}

FlowHistory::FlowHistory(int columns)
    : m_values(static_cast<std::size_t>(columns > 0 ? columns : 0), 0), m_maximum(0) {}

// Finds the maximum afresh on each call, because the old peak may be the value that drops out on
// the left. Totals of 1000 and then 5000 store 1000 as the newest value.
int FlowHistory::Push(double previousTotal, double currentTotal) {
  m_maximum = 0;
  if (m_values.empty()) return 0;
  for (std::size_t i = 0; i + 1 < m_values.size(); ++i) {
    m_values[i] = m_values[i + 1];
    if (m_values[i] > m_maximum) m_maximum = m_values[i];
  }
  double newest = (currentTotal - previousTotal) * 0.25;
  if (!(newest == newest)) newest = 0;  // not a number
  int value;
  // Converting a double outside the range of int is undefined, so both ends are settled before the
  // cast; the test above does the same for a value that is not a number.
  if (newest >= static_cast<double>(INT_MAX)) {
    value = INT_MAX;
  } else if (newest <= static_cast<double>(INT_MIN)) {
    value = INT_MIN;
  } else {
    value = static_cast<int>(newest);
  }
  m_values.back() = value;
  if (value > m_maximum) m_maximum = value;
  return m_maximum;
}

std::uint16_t BarColour(int index) {
  if (index <= 0) return static_cast<std::uint16_t>(31 << 5);
  if (index > 32) index = 32;
  // Red sits in bits 10 to 14 and green in bits 5 to 9, and together they make 31: index 1 is pure
  // green, 17 gives red 16 and green 15, and 32 is pure red.
  return static_cast<std::uint16_t>((index - 1) << 10 | (32 - index) << 5);
}

void RenderGraph(std::uint16_t* pixels, int columns, int height, const std::vector<int>& history,
                 int maximum) {
  if (!pixels || columns <= 0 || height <= 0) return;
  const std::size_t width = static_cast<std::size_t>(columns);
  for (int y = 0; y < height; ++y) {
    std::uint16_t* row = pixels + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < columns; ++x) {
      row[x] = (y % 8 == 0 || x % 6 == 0) ? kGridColour : 0;
    }
  }
  // Leaves the bare grid when there is no traffic to show, and keeps the division below from
  // meeting a zero.
  if (maximum <= 0) return;
  // Holding bars to the height as well keeps the writes inside the picture even if a value exceeds
  // the maximum passed in.
  const int limit = columns - 1 < height ? columns - 1 : height;
  const int count =
      static_cast<int>(history.size()) < columns ? static_cast<int>(history.size()) : columns;
  // The newest value, which Push puts last, is left out here and first shows once the next Push
  // has moved it one place left.
  for (int i = 0; i < count - 1; ++i) {
    if (history[static_cast<std::size_t>(i)] <= 0) continue;
    // The product is formed in 64 bits, as a large value times the height can exceed int. A value
    // of 50 with maximum 200 and height 20 gives 5 rows.
    long long bar = static_cast<long long>(history[static_cast<std::size_t>(i)]) * height / maximum;
    if (bar > limit) bar = limit;
    for (int r = 0; r < bar; ++r) {
      // The colour follows the row's place in the whole graph, not in its bar, so low bars stay
      // green. Row 32 of 64 gets index 16.
      pixels[static_cast<std::size_t>(r) * width + static_cast<std::size_t>(i)] =
          BarColour(static_cast<int>(static_cast<long long>(r) * 32 / height));
    }
  }
}

}  // namespace flowgauge
