// The read-me the welcome page of the set-up wizard shows.
#pragma once

// Shift_JIS, lines separated by CR LF, no line end after the last line.
extern const char kReadMeText[];
