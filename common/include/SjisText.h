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

// The length of `text` in UTF-16 units, as Windows counts a name or a path: one for every
// character, of one byte or two (code page 932 has no character beyond the 16-bit plane); a lead
// byte without its trail counts one.
std::size_t SjisUtf16Length(const std::string& text);

// Byte index of the first occurrence of `needle` in `text` that starts at a character boundary,
// or npos. A needle's bytes inside a two-byte character (a trail byte 0x5C for "\") never match.
std::size_t SjisFind(const std::string& text, const std::string& needle);

// Byte index of the last '\\' or '/' that is a character of its own (not a trail byte), or npos.
std::size_t SjisFindLastSeparator(const std::string& text);

// The drive and folder of a full file path, ending in a backslash: "C:\Tools\L\a.exe" gives
// "C:\Tools\L\". A path without any separator gives its drive ("C:" + "\") or, without a drive,
// ".\" (the current folder).
std::string SjisFolderOfPath(const std::string& path);
