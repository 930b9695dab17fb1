// The file and folder of a program or plug-in as the ANSI file calls can open them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "ModuleNameChoice.h"

// The one way a program or plug-in learns its own file and folder: the name as the system gives
// it when the ANSI code page holds it exactly, else its short (8.3) form when the code page holds
// that, else none. Never a best-fit name: "Jürgen" would become "Jurgen", another folder whose
// files would be read and written in place of the program's own. Made where it is needed; holds
// no handle.
class ModulePath {
 public:
  // `module` null: the running program (inside a plug-in, the launcher).
  explicit ModulePath(HMODULE module);

  // False when the module's file cannot be named at all: then nothing of its own may be read or
  // written, since any name used in its place belongs to another file or none.
  bool IsNamed() const { return m_choice.source != ModuleNameSource::kNone; }
  ModuleNameSource Source() const { return m_choice.source; }
  // The full path of the module's file; empty when it cannot be named.
  const std::string& File() const { return m_choice.name; }
  // Its drive and folder ending in a backslash; empty when it cannot be named.
  std::string Folder() const;

 private:
  ModuleNameChoice m_choice;
};

// The drive and folder of the running program's file, ending in a backslash (inside a plug-in:
// the launcher's folder), however long its path is; empty when the program's file cannot be
// named in the code page (see ModulePath), and callers then read and write nothing there.
std::string GetModuleDir();

// How many characters (UTF-16 units) the running program's folder has, its final backslash
// included, as the calls that reach the program's files are given it: the longer of the form the
// system gave the program (in which it also names the hook library loaded beside it) and the
// form the program names it by in the code page (ModulePath), which may be its short one.
std::size_t ProgramFolderLength();

// `format`, a text holding two "%u", with the most characters the program folder's path may have
// (programfolder::kLongestFolder) and the number it has (ProgramFolderLength), both counted
// without the final backslash, as a path is shown to the user.
std::string ProgramFolderLengthText(const std::string& format);
