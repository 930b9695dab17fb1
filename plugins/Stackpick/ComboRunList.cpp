// The shared list of running combo panels (see ComboRunList.h).
#include "ComboRunList.h"

#include <cstring>

namespace stackpick {

std::size_t RunListLength(const char* list, std::size_t size) {
  if (list == nullptr) return 0;
  const void* zero = std::memchr(list, '\0', size);
  return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - list) : size;
}

bool IsListed(const char* list, std::size_t size, const std::string& path) {
  const std::string entry = '\r' + path + '\n';
  const std::string text(list, RunListLength(list, size));
  return text.find(entry) != std::string::npos;
}

AddResult AddToRunList(char* list, std::size_t size, const std::string& path, bool existed) {
  if (list == nullptr) return AddResult::kFull;
  const std::size_t length = RunListLength(list, size);
  const bool listed = existed && IsListed(list, size, path);
  // The two delimiters and the terminator; a text without a terminator has length == size.
  if (length >= size || path.size() > size || size - length < path.size() + 3) {
    return AddResult::kFull;
  }
  if (listed) return AddResult::kListed;
  char* end = list + length;
  *end++ = '\r';
  std::memcpy(end, path.data(), path.size());
  end += path.size();
  *end++ = '\n';
  *end = '\0';
  return AddResult::kAdded;
}

}  // namespace stackpick
