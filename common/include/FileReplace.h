// Platform seam of the data file's reading and safe save: open a file whatever the length of its
// name, find the file a save must replace, write the new file beside it, flush it to disk and
// swap it in for the old one.
#pragma once

#include <cstdio>
#include <string>

// Opens the file `path` for reading in binary, however long its full name: a name too long for
// the ANSI file calls (MAX_PATH) is opened through the wide ones in its "\\?\" form. Null when
// the file cannot be opened.
std::FILE* OpenFileToRead(const std::string& path);

#ifdef _WIN32
// The name under which the wide file calls reach `path` (a name in the ANSI code page), however
// long: its full name, in the "\\?\" form where that is too long for the calls without it.
// Empty when the code page cannot read `path`.
std::wstring WideFileNameOf(const std::string& path);
#endif

// Pushes the data of `file` (already fflush-ed) from the system's cache to the disk, so that the
// swap below never publishes a file whose contents are still only in memory. False on failure.
bool FlushFileToDisk(std::FILE* file);

// The file a save replaces and the new file written beside it first, named in the form the
// system's file calls need to reach them. The new file is named by PathBeside with ".tmp": the
// target's name with ".tmp" added ("Pelldeck.dat.tmp"), or, where that would pass the file
// system's limit for one name, the target's name cut short with "~.tmp". Its name depends on the
// target's alone, so a new file left by a save that never finished is the one the next save
// empties and swaps in. Two targets whose long names begin alike may share it, which does no
// harm: a save creates, fills and swaps in its new file within one call, and the launcher saves
// one file at a time (the set-up program saves only "Pelldeck.dat", whose new file is never cut).
class SaveTarget {
 public:
  // A target the narrow file calls reach by `path`, and its new file by the name beside it.
  explicit SaveTarget(const std::string& path);
#ifdef _WIN32
  // A target only the wide file calls reach: its name lies outside the ANSI code page, or it or
  // its new file's name is too long for the ANSI calls (then in the "\\?\" form).
  explicit SaveTarget(const std::wstring& widePath);
#endif
  // No target a save may replace: `path` is a link to a file whose name the system cannot
  // give. The save is refused rather than made over the link, which would become a plain file.
  static SaveTarget Refused() {
    SaveTarget target;
    target.m_refused = true;
    return target;
  }
  bool IsRefused() const {
    return m_refused;
  }

  // The calls below are for a target that is not refused.
  // Creates the new file, or empties one left by an earlier save, for binary writing. Null on
  // failure.
  std::FILE* CreateNewFile() const;
  // Replaces the target by the complete new file in one step: afterwards the target's name
  // names either the old file or the whole new one, never a mixture. False when the swap
  // failed; the old file is then untouched and the new file still exists (RemoveNewFile).
  // A target marked read-only (no write permission) is never replaced.
  bool ReplaceByNewFile() const;
  void RemoveNewFile() const;

 private:
  SaveTarget() = default;

  bool m_refused = false;
  std::string m_path;
  std::string m_newPath;
#ifdef _WIN32
  // Set instead of the two above for a target only the wide calls reach.
  std::wstring m_widePath;
  std::wstring m_wideNewPath;
#endif
};

// The file a save to `path` must replace. Where `path` is a symbolic link (or leads through a
// junction), it is the file the link leads to, so that the save reaches that file and the link
// stays a link; the new file is then written beside the target, in its folder. `path` itself
// when it is no link, when the file does not exist (yet), or when the system cannot tell.
// Whichever file it is, the calls that create the new file, swap it in and remove it reach both
// names: the ANSI calls only where the new file's name fits them too, so that a new file left by
// a failed swap can always be removed. Refused where the system tells that `path` is a
// link but cannot name the file it leads to, and where the code page cannot read `path`.
// Throws std::bad_alloc.
SaveTarget SaveTargetOf(const std::string& path);
