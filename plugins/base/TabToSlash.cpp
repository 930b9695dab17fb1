// The display form of a button path (see TabToSlash.h).
#include "TabToSlash.h"

std::string TabToSlash(const std::string& path) {
  std::string shown(path);
  for (char& c : shown) {
    if (c == '\t') c = '/';
  }
  return shown;
}
