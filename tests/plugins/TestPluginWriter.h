// The plug-in side of the test plug-in's files: where its log and its INI file are, and the
// appending of one log line.
#pragma once

#include <string>

namespace testplugin {

// TAVRIN_TESTPLUGIN_LOG, else "TestPlugin.log" in the launcher's folder.
std::string LogFilePath();
// TAVRIN_TESTPLUGIN_INI, else "TestPlugin.ini" in the launcher's folder.
std::string IniFilePath();
// Appends `line` and a line end to the log in one write.
void AppendLogLine(const std::string& line);

}  // namespace testplugin
