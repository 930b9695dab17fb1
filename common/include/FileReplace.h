// Platform seam of the safe file save: find the file a save must replace, flush a finished file
// to disk and swap it in for the old one.
#pragma once

#include <cstdio>
#include <string>

// Pushes the data of `file` (already fflush-ed) from the system's cache to the disk, so that the
// swap below never publishes a file whose contents are still only in memory. False on failure.
bool FlushFileToDisk(std::FILE* file);

// The file a save to `path` must replace. Where `path` is a symbolic link (or leads through a
// junction), it is the file the link leads to, so that the save reaches that file and the link
// stays a link; the new file is then written beside the target, in its folder. `path` itself
// when it is no link, when the file does not exist (yet), or when the system cannot tell.
std::string SaveTargetOf(const std::string& path);

// Replaces `destPath` by the complete file `tempPath` in one step: afterwards `destPath` names
// either the old file or the whole new one, never a mixture. False when the swap failed; the old
// file is then untouched and `tempPath` still exists (the caller removes it). A `destPath`
// marked read-only (no write permission) is never replaced.
bool ReplaceFileWith(const std::string& tempPath, const std::string& destPath);
