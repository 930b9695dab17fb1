// The list of panels a combo run is running, as it lies in the shared memory
// "_Tavrin_DLL_Stackpick": one zero-terminated text of entries "\r<path>\n".
#pragma once

#include <cstddef>
#include <string>

namespace stackpick {

// Size of the shared memory; the text with its terminator stays within it.
constexpr std::size_t kRunListSize = 2600;

// Length of the text in `list` of `size` bytes: up to the first zero byte, or `size` when there is
// none. The memory is shared with other modules and is never trusted to hold a terminator.
std::size_t RunListLength(const char* list, std::size_t size);

// True when the text contains "\r<path>\n", searched within `size` bytes only.
bool IsListed(const char* list, std::size_t size, const std::string& path);

enum class AddResult {
  kAdded,   // the entry was appended
  kListed,  // the path was listed already; the text is unchanged
  kFull,    // the text has no room for the entry (or no terminator); unchanged
};

// One run's step on the list: a list that already `existed` is searched for `path`; the room for
// an entry is tested whether or not it is listed (so a full list refuses every run); an unlisted
// path is appended and the text terminated.
AddResult AddToRunList(char* list, std::size_t size, const std::string& path, bool existed);

}  // namespace stackpick
