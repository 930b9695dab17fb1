// libFuzzer target for the shared list of running combo panels: the list's bytes come from the
// input and are not trusted to hold a terminator; the search stays within them and an entry is
// only ever added when it fits with its terminator.
#include "ComboRunList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte gives the length of the path that follows; the rest fills the list, which has
  // exactly its size.
  const std::size_t pathLength = size > 0 ? data[0] % 64 : 0;
  if (size < 1 + pathLength) return 0;
  // A node's name is a C string: the path never holds a zero byte.
  std::string path(reinterpret_cast<const char*>(data) + 1, pathLength);
  path = path.substr(0, path.find('\0'));
  const std::size_t listBytes = size - 1 - pathLength;
  std::unique_ptr<char[]> list(new char[stackpick::kRunListSize]);
  std::memset(list.get(), 'f', stackpick::kRunListSize);
  std::memcpy(list.get(), data + 1 + pathLength,
              listBytes < stackpick::kRunListSize ? listBytes : stackpick::kRunListSize);

  const std::size_t before = stackpick::RunListLength(list.get(), stackpick::kRunListSize);
  const bool listed = stackpick::IsListed(list.get(), stackpick::kRunListSize, path);
  const stackpick::AddResult result =
      stackpick::AddToRunList(list.get(), stackpick::kRunListSize, path, true);
  const std::size_t after = stackpick::RunListLength(list.get(), stackpick::kRunListSize);
  if (result == stackpick::AddResult::kAdded) {
    Check(!listed);
    Check(after == before + path.size() + 2 && after < stackpick::kRunListSize);
    Check(stackpick::IsListed(list.get(), stackpick::kRunListSize, path));
  } else {
    Check(after == before);
    if (result == stackpick::AddResult::kListed) Check(listed);
  }
  return 0;
}
