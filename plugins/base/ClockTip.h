// The tip of the clock plug-ins: the local date and time.
#pragma once

#include <windows.h>

#include <cstdio>

// Writes "year/month/day hour:minute:second " (no leading zeros) into `buffer`, cut to `size`
// bytes with its terminator; the text is digits and separators only, so no cut splits a
// character. Answers 1, the tip operation's "shown" for the host.
inline int WriteClockTip(char* buffer, int size) {
  if (!buffer || size <= 0) return 1;
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  std::snprintf(buffer, static_cast<size_t>(size), "%d/%d/%d %d:%d:%d ", now.wYear, now.wMonth,
                now.wDay, now.wHour, now.wMinute, now.wSecond);
  return 1;
}
