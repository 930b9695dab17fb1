// The one platform seam of the command tree: how a node reports a programming error or a refusal.
#pragma once

#include <cstdlib>

namespace cmdlib {

// Shows `text` to the user, naming `source` (the raising source file as the build records it).
// It only reports; the caller decides whether the program ends afterwards. Each platform build
// links exactly one definition (a message box on Windows, stderr elsewhere), and a module that
// must report another way supplies its own definition instead.
void ReportNodeError(const char* source, const char* text);

// A programming error a node cannot go on from (an unknown attribute id, memory gone): reported
// as above, then the program ends.
[[noreturn]] inline void FailNode(const char* source, const char* text) {
  ReportNodeError(source, text);
  std::exit(1);
}

}  // namespace cmdlib
