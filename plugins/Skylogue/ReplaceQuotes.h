// Makes a tag's attribute quotes comparable: double quotes become apostrophes.
#pragma once

#include <string>

// A copy of `token` with every '"' replaced by '\''. A double quote (0x22) is never the second
// byte of a Shift_JIS character, so the bytes can be walked one by one.
std::string ReplaceQuotes(const std::string& token);
