// The path of one of the shell's special folders. Kept apart from the menu's sources: the
// shell's headers declare a FolderItem of their own.
#pragma once

#include <string>

// The folder `csidl` names, with one separator at its end; "" when the shell cannot name it.
std::string ShellFolderPath(int csidl);
