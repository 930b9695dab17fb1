// How long the program folder's path may be: every name the launcher and the set-up program need
// below it must still fit the system's calls.
#pragma once

#include <cstddef>
#include <string_view>

#include "PathLimit.h"

namespace programfolder {

// Every name below the program folder that the launcher (with the plug-ins it ships) or the
// set-up program reads, writes, loads or starts through the system's calls, which take full
// names of at most kMaxPathLength characters.
inline constexpr std::string_view kNeededNames[] = {
    "Tavrin.exe",     // started by the set-up program
    "Seting.exe",     // started by the launcher at its first run
    "PelldeckH.dll",  // the hook library, named to SetWindowsHookEx
    "Tavrin.INI",
    "Pelldeck.dat",
    "Pelldeck.dat.tmp",     // the data file's save is written beside it first
    "Pelldeck.dat.99.bak",  // the last copy kept of a data file read only in part
    "sample4.bmp",          // the caption picture of the set-up program's blue design
    "Tavrin_Horaly_Plugin.INI",
    "Skylogue.INI",
    "Plugin\\*.tvx",  // the plug-in folder's search
    "Plugin\\Chimewell.tvx",
    "Plugin\\Chimewell.INI",
    "Plugin\\Digichime.tvx",
    "Plugin\\Dusklever.tvx",
    "Plugin\\Flowgauge.tvx",
    "Plugin\\Gaugelet.tvx",
    "Plugin\\Horaly.tvx",
    "Plugin\\Pathnook.tvx",
    "Plugin\\Skylogue.tvx",
    "Plugin\\Stackpick.tvx",
    "Plugin\\Titlechime.tvx",
    "Plugin\\Traydoor.tvx",
};

constexpr std::size_t LongestNeededName() {
  std::size_t longest = 0;
  for (std::string_view name : kNeededNames) {
    if (name.size() > longest) longest = name.size();
  }
  return longest;
}

// The most characters (UTF-16 units) the program folder's path may have, its final backslash
// included, so that the longest needed name still fits below it.
constexpr std::size_t kLongestFolder = kMaxPathLength - LongestNeededName();

// Whether a program folder whose path has `length` characters, its final backslash included,
// leaves room for every needed name.
constexpr bool HasRoomForEveryName(std::size_t length) {
  return length <= kLongestFolder;
}

}  // namespace programfolder
