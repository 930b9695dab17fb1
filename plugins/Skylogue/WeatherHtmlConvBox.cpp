// The parser's report of a page reader that could not be made: a message box, the platform's half
// of WeatherHtmlConv.
#include <windows.h>

#include "WeatherHtmlConv.h"

void WeatherHtmlConv::ReportNoReader(const char* text) {
  // Owned by no window, like the reader's own boxes: the button's panel may be rebuilt while it
  // is open.
  MessageBoxA(nullptr, text, "WeatherHtmlConv", MB_OK | MB_ICONERROR);
}
