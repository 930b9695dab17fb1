// The parent side of the tests run inside a launcher: one child test in a copy of the test program.
#pragma once

#include <windows.h>

#include <string>

#include "Harness.h"

namespace inlauncher {

// The path of this test program (in a child: of its copy in the program folder).
std::string OwnPath();
// The file `name` beside this program: in a child, in its program folder.
std::string FolderFile(const char* name);

// Copies this program into `folder` as "Launcher.exe", where App::Init is the launcher's own
// start-up, and runs its disabled child test "InLauncher.DISABLED_<name>" there. The caller has
// filled the folder (hook library, data file, settings file). Expects the child to end within
// `timeoutMs`, to pass, and to have run at all: a filter that matched nothing passes too.
void RunChildIn(const harness::ProgramFolder& folder, const std::string& name,
                DWORD timeoutMs = 90000);

}  // namespace inlauncher
