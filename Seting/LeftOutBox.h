// The box that names the entries an import left out for the length of their paths.
#pragma once

#include <string>
#include <vector>

// Shows, without owner and under `caption`, the box of seting::LeftOutText for `paths`, laid out
// in the box's own font to fit the screen's work area; shows nothing for no paths.
void ShowLeftOutBox(const char* caption, const std::vector<std::string>& paths);
