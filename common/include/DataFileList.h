// The data files ("*.dat") of the program folder and which one is current.
#pragma once

#include <string>
#include <vector>

// Lifetime: embedded in the application object, built (and filled from the folder) with it and
// destroyed with it. Used on the window thread only.
//
// Names are bare file names compared byte for byte, letter case included. No name is removed;
// the same name may stand twice when it is added again.
class CDataFileList {
 public:
  using Iterator = std::vector<std::string>::const_iterator;

  // Fills the list from the program folder; the first name is current.
  CDataFileList();
  virtual ~CDataFileList();
  CDataFileList(const CDataFileList&) = delete;
  CDataFileList& operator=(const CDataFileList&) = delete;

  // Lists the program folder's entries whose name ends in ".dat" (any letter case; a folder so
  // named is listed too), in the order the folder search returns them, in place of the list held
  // before; the first becomes current. Returns the number of names: none when the program folder
  // cannot be named (GetModuleDir).
  int Load();
  // Makes the first name equal to `name` current and answers its index; -1 (and current left
  // as it was) when no name is equal.
  int Find(std::string name);
  // Appends `name` when it is a plain file name (IsPlainFileName: no folder, drive, "..", device
  // name); answers false, and adds nothing, otherwise. Creates no file, leaves current as it is.
  bool Add(std::string name);
  // The current name; "" while the list is empty.
  std::string GetCurrentName() const;
  // The program folder followed by the current name; "" while the list is empty, and when the
  // program folder cannot be named.
  std::string GetCurrentPath() const;

  Iterator Begin() const { return m_names.begin(); }
  Iterator End() const { return m_names.end(); }

 private:
  std::vector<std::string> m_names;
  int m_current;
};
