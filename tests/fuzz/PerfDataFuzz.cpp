// libFuzzer target for the network meter's walk over performance data: any bytes must be walked
// without reading outside the block or undefined behaviour, and a refused block gives no total.
//
// Seeds in corpus/perfdata: a block with two interfaces, one with an interface object and another
// object, one without network objects, and cut and lying blocks.
#include <cstdint>
#include <cstdlib>

#include "FlowLogic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double total = -1;
  const bool ok = flowgauge::SumInterfaceBytes(data, size, &total);
  // Unsigned 32-bit counters only add up.
  if (total < 0 || (!ok && total != 0)) std::abort();
  return 0;
}
