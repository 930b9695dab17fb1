// The longest path the system's calls take.
#pragma once

#include <cstddef>

// The longest full name the system's calls take, in UTF-16 units as they count it (a Japanese
// character counts one: SjisUtf16Length): MAX_PATH (260) less its terminator. Under Wine, as on
// Windows, names of one character more are refused by WritePrivateProfileString, ShellExecute
// (the longest file the shell runs) and SetWindowsHookEx (which names the hook library through
// GetModuleFileName into a buffer of MAX_PATH and then fails with ERROR_INVALID_PARAMETER); two
// more, and the ANSI file calls refuse them too. On Windows it is also the longest shortcut the
// shell-link object opens and the longest pattern a folder is listed with.
constexpr std::size_t kMaxPathLength = 260 - 1;
