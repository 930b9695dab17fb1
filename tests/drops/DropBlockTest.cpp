// The check of a dropped-file block before the platform reads it: a header whose list lies inside
// the block and a list that ends inside it, in one-byte and in two-byte characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DropBlock.h"

namespace {

using launcherlogic::DropBlockIsSound;
using launcherlogic::kDropHeaderSize;

// A block: header with the list offset and wide flag, then `list` (its bytes as given).
std::vector<unsigned char> Block(std::uint32_t listOffset, bool wide, const std::string& list) {
  std::vector<unsigned char> block(kDropHeaderSize, 0);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<unsigned char>(listOffset >> (8 * i));
  block[16] = wide ? 1 : 0;
  block.resize(listOffset > block.size() ? listOffset : block.size(), 0);
  block.insert(block.end(), list.begin(), list.end());
  return block;
}

// A two-byte list from one-byte text (every byte followed by a zero byte).
std::string Wide(const std::string& narrow) {
  std::string wide;
  for (char c : narrow) {
    wide += c;
    wide += '\0';
  }
  return wide;
}

TEST(DropBlock, SoundAndUnsoundBlocks) {
  const std::string twoFiles = std::string("C:\\a b\\x.txt\0C:\\y.txt\0\0", 24);
  struct Case {
    const char* name;
    std::vector<unsigned char> block;
    bool sound;
  } cases[] = {
      {"two files", Block(20, false, twoFiles), true},
      {"two files, wide", Block(20, true, Wide(twoFiles)), true},
      {"no file: the list is only its end", Block(20, false, std::string(1, '\0')), true},
      {"list further on", Block(32, false, twoFiles), true},
      {"list cut before its end", Block(20, false, std::string("C:\\a\0C:\\b", 9)), false},
      {"last path without its end", Block(20, false, std::string("C:\\a\0", 5)), false},
      {"wide list cut after one byte of its end",
       Block(20, true, Wide("C:\\a") + std::string("\0\0\0", 3)), false},
      {"odd byte at the end of a wide list", Block(20, true, std::string("a\0\0", 3)), false},
      {"list offset inside the header", Block(8, false, twoFiles), false},
      {"list offset beyond the block", Block(200, false, ""), false},
      {"header only", Block(20, false, ""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sound, DropBlockIsSound(c.block.data(), c.block.size()));
  }
  // The offset read from the block is never trusted further than the block's size.
  std::vector<unsigned char> huge = Block(20, false, twoFiles);
  huge[3] = 0x7F;
  EXPECT_FALSE(DropBlockIsSound(huge.data(), huge.size()));
  EXPECT_FALSE(DropBlockIsSound(nullptr, 100));
  const std::vector<unsigned char> shortHeader(kDropHeaderSize - 1, 0);
  EXPECT_FALSE(DropBlockIsSound(shortHeader.data(), shortHeader.size()));
}

}  // namespace
