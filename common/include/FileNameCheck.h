// Checks of data-file names: a plain file in the program folder, with the data-file extension.
#pragma once

#include <string>

// True when `name` is a bare file name the launcher may create beside itself: not empty, no
// path separator ('\\' or '/' as a character of its own, so a Shift_JIS trail byte 0x5C does not
// count), no drive colon, no ".." anywhere, not only dots and blanks, no character that Windows
// forbids in a file name
// (< > " | ? * or a control byte), and not a reserved device name (CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9, in any letter case, with or without an extension, with trailing blanks or dots).
// Such a name, written to at exit, would otherwise put the data file outside the program folder
// or hand it to a device.
bool IsPlainFileName(const std::string& name);

// True when `name` ends in `extension` (".dat", ".tvx") in any letter case. A folder search for
// "*.dat" also matches names whose short (8.3) alias ends so ("notes.data" is "NOTES~1.DAT",
// "Titlechime.tvx_old" is "TITLEC~1.TVX"), which are not files of that kind.
bool HasExtension(const std::string& name, const char* extension);
// HasExtension(name, ".dat").
bool HasDatExtension(const std::string& name);
