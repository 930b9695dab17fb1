// Platform seam of the safe file save: flush a finished file to disk and swap it in for the old
// one.
#pragma once

#include <cstdio>
#include <string>

// Pushes the data of `file` (already fflush-ed) from the system's cache to the disk, so that the
// swap below never publishes a file whose contents are still only in memory. False on failure.
bool FlushFileToDisk(std::FILE* file);

// Replaces `destPath` by the complete file `tempPath` in one step: afterwards `destPath` names
// either the old file or the whole new one, never a mixture. False when the swap failed; the old
// file is then untouched and `tempPath` still exists (the caller removes it). A `destPath`
// marked read-only (no write permission) is never replaced.
bool ReplaceFileWith(const std::string& tempPath, const std::string& destPath);
