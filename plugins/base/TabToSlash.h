// The display form of a button path in the plug-ins' settings dialogs: '/' for every TAB.
#pragma once

#include <string>

// A TAB byte never occurs inside a Shift_JIS double-byte character, so the byte-wise copy splits
// none. The display form is only shown, never stored or looked up.
std::string TabToSlash(const std::string& path);
