// Shift_JIS text walked by characters: lead bytes, cuts that never split a character, path
// separators that are not trail bytes.
#pragma once

#include <cstddef>
#include <string>

// True for a byte that starts a two-byte character in code page 932 (0x81-0x9F, 0xE0-0xFC): the
// same answer as IsDBCSLeadByteEx(932, byte), for code that must not include windows.h.
bool IsSjisLeadByte(unsigned char byte);

// The length of the longest prefix of `text` (of `length` bytes) that is at most `limit` bytes
// and does not end inside a two-byte character. A lead byte at the very end of the text (a
// character cut off before it reached us) is dropped too, so the result never ends in a lead
// byte.
std::size_t SjisCutLength(const char* text, std::size_t length, std::size_t limit);

// `text` cut to at most `limit` bytes at a character boundary.
std::string SjisCut(const std::string& text, std::size_t limit);

// How many UTF-16 units the system makes of `text` when it converts it from code page 932, which
// is how it counts a path or a name against its limits: one for every character, single-byte or
// double-byte (every character of the code page lies in the Basic Multilingual Plane). A lead
// byte takes any byte after it but a zero, and a lead byte at the very end counts one.
std::size_t SjisUtf16Length(const std::string& text);

// Byte index of the first occurrence of `needle` in `text` that starts at a character boundary,
// or npos. A needle's bytes inside a two-byte character (a trail byte 0x5C for "\") never match.
std::size_t SjisFind(const std::string& text, const std::string& needle);

// Byte index of the last '\\' or '/' that is a character of its own (not a trail byte), or npos.
std::size_t SjisFindLastSeparator(const std::string& text);

// `path` with a line break after each separator at which its line has reached `width` characters,
// so that a message box shows a long path whole: it wraps text only at blanks and between
// Japanese characters, and widens past the screen for a long run of other ones.
std::string SjisPathInLines(const std::string& path, std::size_t width);

// The drive and folder of a full file path, ending in a backslash: "C:\Tools\L\a.exe" gives
// "C:\Tools\L\". A path without any separator gives its drive ("C:" + "\") or, without a drive,
// ".\" (the current folder).
std::string SjisFolderOfPath(const std::string& path);
