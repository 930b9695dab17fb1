// The shell's handle of dropped files, checked before anything of it is read.
#pragma once

#include <windows.h>

#include <shellapi.h>

// WM_DROPFILES can come from any program, and a handle made in another process means nothing in
// this one (or another block of ours): true only for a block of this process that holds a
// complete list, the only kind that is read and freed.
bool IsSoundDrop(HDROP drop);

// The longest path the platform hands over, in characters without the terminator.
constexpr UINT kMaxDroppedPath = 32767;
