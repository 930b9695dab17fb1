// Window-free rules of running a command: which Values are shortcuts, the "%InputBox%" marker,
// and the show mode a command's window state asks for.
#pragma once

#include <string>

// The marker in a command's Option that the text typed into the input box replaces.
extern const char kInputBoxMarker[];  // "%InputBox%"

// Show modes as ShowWindow numbers them (SW_SHOWMAXIMIZED, SW_MINIMIZE, SW_SHOWDEFAULT);
// ExecCmd.cpp checks them against windows.h.
constexpr int kShowMaximized = 3;
constexpr int kShowMinimize = 6;
constexpr int kShowDefault = 10;

// True when `path` names a shortcut: the first ".lnk" in it (case-sensitive, at a character
// boundary) starts after the first byte and ends the path.
bool IsShortcutPath(const std::string& path);

// True when `option` holds the marker (case-sensitive).
bool HasInputBoxMarker(const std::string& option);

// `option` with its first marker replaced by `typed`; later markers stay as they are.
std::string ReplaceInputBoxMarker(const std::string& option, const std::string& typed);

// The show mode for a command's window state (PARM_SIZE): CMDSIZE_MIN minimises, CMDSIZE_MAX
// maximises, anything else leaves the choice to the program.
int ShowModeForSize(int size);
