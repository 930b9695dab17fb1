// The network meter's window-free parts: the walk over a performance-data block that sums the
// byte counters of every network interface, the traffic history, and the graph over its grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace flowgauge {

// Object "Network Interface" and its counter "Bytes Total/sec" in the performance data.
constexpr std::uint32_t kNetworkObjectIndex = 510;
constexpr std::uint32_t kBytesTotalCounterIndex = 388;

// Sums the low 32 bits of the bytes-total counter of every instance of every network-interface
// object in a performance data block of `size` bytes. False, with *total 0, when the block is
// malformed (any length or offset reaching outside the block or its object) or an interface
// object lacks the counter. A block without interface objects gives true and 0.
bool SumInterfaceBytes(const std::uint8_t* data, std::size_t size, double* total);

// ---- Graph --------------------------------------------------------------------------------------

struct Geometry {
  int left = 0;  // the inner rectangle's left and top: the face shrunk by 2
  int top = 0;
  int columns = 0;  // the inner width rounded down to an even number
  int height = 0;
  bool Drawable() const { return columns >= 2 && height >= 1; }
};

Geometry ComputeGeometry(int left, int top, int right, int bottom);

// Traffic per second, oldest first, as wide as the graph.
class FlowHistory {
 public:
  explicit FlowHistory(int columns);
  // Moves the history on by one second with the traffic between the two totals (a quarter of the
  // difference, held to int; negative when the counters went back) and answers the largest value
  // now in view (0 at least).
  int Push(double previousTotal, double currentTotal);
  const std::vector<int>& Values() const { return m_values; }
  int Maximum() const { return m_maximum; }

 private:
  std::vector<int> m_values;
  int m_maximum;
};

constexpr std::uint16_t kGridColour = 330;  // 5-5-5: a dark cyan

// The bar colour for a height index 0..32: green at the bottom to red at the top.
std::uint16_t BarColour(int index);

// Paints the graph into a bottom-up picture of columns x height 5-5-5 pixels: the grid (a line
// every 8 rows, dots every 6 columns), then for every column but the rightmost a bar of
// history * height / maximum rows (held to columns - 1 rows), coloured by height.
void RenderGraph(std::uint16_t* pixels, int columns, int height, const std::vector<int>& history,
                 int maximum);

}  // namespace flowgauge
