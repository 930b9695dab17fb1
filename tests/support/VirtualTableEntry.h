// Where a virtual member function stands in its class's table of virtual operations (GCC, Clang).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace abitest {

#if defined(__GNUC__)
// In the Itanium C++ ABI (GCC and Clang, MinGW included) a pointer to a virtual member function
// holds 1 + the byte offset of its entry in the table of virtual operations.
template <typename Member>
std::ptrdiff_t TableEntry(Member member) {
  struct {
    std::ptrdiff_t pointer;
    std::ptrdiff_t adjustment;
  } representation;
  static_assert(sizeof(member) == sizeof(representation), "Itanium member pointer");
  std::memcpy(&representation, &member, sizeof(representation));
  EXPECT_EQ(representation.pointer % static_cast<std::ptrdiff_t>(sizeof(void*)), 1)
      << "not virtual";
  return (representation.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}
#endif

}  // namespace abitest
