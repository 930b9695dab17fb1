// Windows form of the node error report: a message box without owner, as the user expects it.
#include "NodeError.h"

#include <windows.h>

namespace cmdlib {

void ReportNodeError(const char* source, const char* text) {
  MessageBoxA(nullptr, text, source, MB_OK | MB_ICONINFORMATION);
}

}  // namespace cmdlib
