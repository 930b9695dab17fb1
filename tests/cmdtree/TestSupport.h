// Helpers shared by the command-tree tests: node error log, tree dumps, temporary folders, files.
#pragma once

#include "CmdNode.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Every (source, text) that a node reported since the last Clear, in order. The test program
// supplies its own cmdlib::ReportNodeError (as a plug-in may), which records instead of showing a
// box, so refusals can be checked on every platform without a window waiting for a click.
std::vector<std::pair<std::string, std::string>>& NodeErrors();

// One line per node, children indented below their directory, every parameter the node kind
// answers; texts show bytes outside printable ASCII as \xNN. Two trees are equal exactly when
// their dumps are.
std::string DumpTree(const cmdlib::CCmdNode* node);

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // A file name in the folder, as the narrow (ANSI) path the archive takes.
  std::string File(const char* name) const;

 private:
  std::filesystem::path m_path;
};
