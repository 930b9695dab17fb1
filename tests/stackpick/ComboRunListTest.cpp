// The shared list of running combo panels, on plain buffers: listing, appending, the room test,
// and a list that was left without a terminator.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ComboRunList.h"

namespace {

using stackpick::AddResult;
using stackpick::kRunListSize;

std::string Text(const std::vector<char>& list) {
  return std::string(list.data(), stackpick::RunListLength(list.data(), list.size()));
}

TEST(ComboRunList, ListsEachPathOnceAndFindsOnlyWholeEntries) {
  std::vector<char> list(kRunListSize, '\0');
  // A new list is searched for nothing.
  EXPECT_EQ(AddResult::kAdded, stackpick::AddToRunList(list.data(), list.size(), "A", false));
  EXPECT_EQ(AddResult::kAdded, stackpick::AddToRunList(list.data(), list.size(), "A\tB", true));
  EXPECT_EQ("\rA\n\rA\tB\n", Text(list));
  EXPECT_EQ(AddResult::kListed, stackpick::AddToRunList(list.data(), list.size(), "A\tB", true));
  EXPECT_EQ(AddResult::kListed, stackpick::AddToRunList(list.data(), list.size(), "A", true));
  const struct {
    const char* path;
    bool listed;
  } cases[] = {{"A", true}, {"A\tB", true}, {"B", false},
               {"", false}, {"a", false},   {"A\t", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.listed, stackpick::IsListed(list.data(), list.size(), c.path)) << c.path;
  }
  // An empty path is an entry of its own.
  EXPECT_EQ(AddResult::kAdded, stackpick::AddToRunList(list.data(), list.size(), "", true));
  EXPECT_TRUE(stackpick::IsListed(list.data(), list.size(), ""));
}

TEST(ComboRunList, RefusesAnEntryWithoutRoomForItAndItsTerminator) {
  std::vector<char> list(kRunListSize, '\0');
  // 2600 bytes: the list, "\r", the path, "\n" and the terminator. After the filler's entry
  // (2587 + 2 bytes) a path of 8 bytes fills the list to its last byte, one of 9 does not fit.
  const std::string filler(kRunListSize - 3 - 10, 'x');
  ASSERT_EQ(AddResult::kAdded, stackpick::AddToRunList(list.data(), list.size(), filler, false));
  EXPECT_EQ(AddResult::kFull,
            stackpick::AddToRunList(list.data(), list.size(), std::string(9, 'y'), true));
  EXPECT_EQ(AddResult::kAdded,
            stackpick::AddToRunList(list.data(), list.size(), std::string(8, 'y'), true));
  EXPECT_EQ(kRunListSize - 1, Text(list).size());
  EXPECT_EQ('\0', list.back());
  // The room test holds for a listed path too.
  EXPECT_EQ(AddResult::kFull, stackpick::AddToRunList(list.data(), list.size(), filler, true));
  // A path longer than the whole list.
  std::vector<char> empty(kRunListSize, '\0');
  EXPECT_EQ(AddResult::kFull, stackpick::AddToRunList(empty.data(), empty.size(),
                                                      std::string(kRunListSize, 'z'), false));
  EXPECT_EQ("", Text(empty));
}

TEST(ComboRunList, AFullBufferWithoutTerminatorIsSearchedWithinItsSizeAndRefused) {
  // Exactly the list's size, allocated alone so that a read beyond it is caught by the sanitizer.
  std::unique_ptr<char[]> list(new char[kRunListSize]);
  std::memset(list.get(), 'q', kRunListSize);
  const char entry[] = "\rP\n";
  std::memcpy(list.get() + kRunListSize - 3, entry, 3);
  EXPECT_EQ(kRunListSize, stackpick::RunListLength(list.get(), kRunListSize));
  EXPECT_TRUE(stackpick::IsListed(list.get(), kRunListSize, "P"));
  EXPECT_FALSE(stackpick::IsListed(list.get(), kRunListSize, "Q"));
  EXPECT_EQ(AddResult::kFull, stackpick::AddToRunList(list.get(), kRunListSize, "Q", true));
  EXPECT_EQ(AddResult::kFull, stackpick::AddToRunList(list.get(), kRunListSize, "P", true));
  EXPECT_EQ('\n', list[kRunListSize - 1]);  // untouched
  EXPECT_EQ(AddResult::kFull, stackpick::AddToRunList(nullptr, kRunListSize, "Q", true));
}

}  // namespace
