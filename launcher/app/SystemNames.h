// Names of files the system hands over in UTF-16 (a drop, the file chooser, the icon picker),
// taken for storing by the one rule for such names (CodePagePath.h): the exact name in the code
// page, else the short one, never a look-alike, which would name another file or none. A file with
// neither is not taken, and a box tells the user.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "RefusedNames.h"

// The files of `names` that can be stored, in order. The others are named, as they are, in one
// information box owned by `owner` and captioned `caption` (the reporting source file's name).
// The box is a modal loop: a caller that holds windows or nodes across it checks them afterwards.
std::vector<launcherlogic::TakenName> TakeSystemNames(const std::vector<std::wstring>& names,
                                                      HWND owner, const char* caption);

// One file: true with `taken` filled, false after the box.
bool TakeSystemName(const std::wstring& name, HWND owner, const char* caption,
                    launcherlogic::TakenName* taken);
