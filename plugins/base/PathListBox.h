// A list box of the tree's paths, in their display form, in a plug-in's settings dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Fills `listBox` with `paths` ('/' for each TAB), in order, and selects the last entry equal to
// `selected`, or the first entry when `selected` is null or matches none.
void FillPathList(HWND listBox, const std::vector<std::string>& paths,
                  const std::string* selected = nullptr);
