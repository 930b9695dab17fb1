// Runs settings_probe.exe from a program folder and answers what it wrote.
#pragma once

#include "Harness.h"

#include <string>
#include <vector>

// Starts `folderPath`settings_probe.exe with the command and ops (each passed as one argument),
// waits for it and answers the file it wrote; "" (and a test failure) when it did not run.
std::string RunProbe(const std::string& folderPath, const std::string& command,
                     const std::vector<std::string>& ops = {});
