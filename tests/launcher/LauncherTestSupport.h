// Helpers shared by the launcher's tests: message boxes of another process, the tray-icon probe,
// settings-file values and sample data files.
#pragma once

#include <windows.h>

#include <string>

namespace launchertest {

// The message boxes (dialog class "#32770") of a process; with a title, only boxes so captioned.
HWND WaitForBox(DWORD processId, const char* title, DWORD timeoutMs);
// The texts of a box's static controls, joined by "\n" (the message text among them).
std::string BoxText(HWND box);
// Presses the box's OK button.
void PressOk(HWND box);

// Whether the shell holds a notification-area icon of `owner` with id `id`: a modification of
// the icon is accepted exactly when the icon is there (the tip is set to what it was, "Tavrin").
bool TrayIconPresent(HWND owner, UINT id = 0);

// A value of an INI file, or "<missing>".
std::string IniValue(const std::string& path, const char* section, const char* key);

// A small tree written as the data-file writer writes it: three commands (one with a Japanese
// name) and a sub-panel with one command.
std::string SampleDataFile();
// A data file's text with LF line ends: read as well, but never what the writer writes, so a
// file that holds CR LF afterwards was written anew.
std::string WithoutCr(const std::string& text);
// The sample tree with LF line ends.
std::string SampleDataFileWithLf();
// A tree of `count` commands, as the writer writes it.
std::string LargeDataFile(int count);
// The bytes the writer writes for a tree without children.
std::string EmptyTreeDataFile();

}  // namespace launchertest
