// Native (test and fuzz) form of the node error report: there is no desktop, so it goes to stderr.
#include "NodeError.h"

#include <cstdio>

namespace cmdlib {

void ReportNodeError(const char* source, const char* text) {
  std::fprintf(stderr, "%s: %s\n", source, text);
  std::fflush(stderr);
}

}  // namespace cmdlib
