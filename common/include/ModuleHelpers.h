// Small helpers of the window code: the program folder, the platform test, shortcut targets,
// file icons and centring on the screen.
#pragma once

#include <windows.h>

#include <string>

#include "ModulePath.h"  // GetModuleDir: the program folder

// False on Windows 95, 98 and Me, true on the NT family.
bool IsNT();

// What a shortcut file leads to.
struct ShortcutTarget {
  // The target's full name as the shortcut holds it; empty when it names no file (a control
  // panel item, a printer).
  std::wstring target;
  // The name under which the ANSI calls reach the target: its exact name in the code page, else
  // its short name; empty when it has neither.
  std::string path;
};

// Reads the shortcut file `link` (a name the ANSI calls open, whatever its ending) into
// `target`. False when it cannot be read: no such file, no shortcut, no COM on the thread.
bool ReadShortcut(const std::string& link, ShortcutTarget* target);

// The target path of a shortcut when `path` names one (see IsShortcutPath), else `path`
// unchanged. Only the target path is taken, not the shortcut's arguments, folder or show mode.
// The target is named as the ANSI calls reach it (see ShortcutTarget::path). When the shortcut
// cannot be read, or its target is not a file or has no such name, the answer is `path`, so the
// shell opens the shortcut itself. COM must be initialised on the calling thread.
std::string ResolveLink(std::string path);

// Whether `file` (found as the system's icon readers find it: a bare name along the search path)
// is damaged: an icon or cursor file whose directory points outside the file or names no image
// (see CheckIconFile), or a program or library whose headers or icon resources do not lie inside
// the file (see CheckProgramFile), or either with an icon image whose header the readers cannot
// take (see IconImageSound). The system's icon readers take such a file on trust and read and
// decode as it says, which can end the program. A file that cannot be opened, and anything but a
// file on disk (a pipe or a device, whose read could wait for ever), is not called damaged.
bool IsDamagedIconFile(const std::string& file);

// The icon of `path` (a shortcut is followed) at `index` for a button of `size` pixels: the large
// icon above 22 pixels, the small one otherwise, else the shell's icon for the file. Owned by the
// caller (DestroyIcon); null when there is none, and for a damaged file (see IsDamagedIconFile),
// which goes to neither of the system's readers.
HICON GetFileIcon(int size, const char* path, int index);

// The left (top) coordinate that centres `width` (`height`) on the primary screen; 0 when it is
// wider (taller) than the screen.
// The string-table text `id` of `instance`, whatever its length (the buffer grows until it
// holds the whole text), never ending in half a Shift_JIS character; `fallback` when the
// resources lack it.
std::string LoadResourceText(HINSTANCE instance, UINT id, const char* fallback = "");

int CenterX(int width);
int CenterY(int height);
