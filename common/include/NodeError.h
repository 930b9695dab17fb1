// The one platform seam of the command tree: how a node reports a programming error or a refusal.
#pragma once

namespace cmdlib {

// Shows `text` to the user, naming `source` (the raising source file as the build records it).
// It only reports; the caller decides whether the program ends afterwards. Each platform build
// links exactly one definition (a message box on Windows, stderr elsewhere), and a module that
// must report another way supplies its own definition instead.
void ReportNodeError(const char* source, const char* text);

}  // namespace cmdlib
