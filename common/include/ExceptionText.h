// Window-free formatting of the text that toollib::UserException shows.
#pragma once

#include <cstddef>
#include <string>

// The longest text the error object keeps (its buffer holds one byte more, the terminator).
constexpr std::size_t kUserExceptionTextLimit = 255;

// Joins the string-table message (null: none), the location text (null counts as empty), the
// Windows error code (0: none) and the system's text for that code into the shown text:
//   with a message:    "<message> \n\rFunction= <location> \n\r <32 dashes> <error part>"
//   without a message: "Function= <location> \n\r  <32 dashes> <error part>"
// where the error part is "\n\r -Error=<code as signed decimal> \n\r <system text>" for a code
// other than 0 and empty otherwise. The error part and then the whole text are cut to 255 bytes,
// never inside a Shift_JIS character.
std::string FormatUserExceptionText(const char* message, const char* location, unsigned long error,
                                    const char* systemText);
