// Base of the command-list importers: walks shell folders into a command tree.
#pragma once

#include <memory>
#include <string>

namespace cmdlib {
class CCmdDir;
}

// Lifetime: made by the wizard around one import. The importer owns the tree it builds and
// deletes it in its destructor, so the caller writes the tree before it deletes the importer.
class ConvCmdBase {
 public:
  ConvCmdBase();
  virtual ~ConvCmdBase();
  ConvCmdBase(const ConvCmdBase&) = delete;
  ConvCmdBase& operator=(const ConvCmdBase&) = delete;

  // Builds the tree and answers its root (owned by the importer), or null when nothing could
  // be built. Failures are shown in message boxes before it returns. The base builds nothing.
  virtual cmdlib::CCmdDir* Convert();

  // The first panel child of `node` named exactly `name`, or null.
  static cmdlib::CCmdDir* FindDir(cmdlib::CCmdDir* node, const std::string& name);

 protected:
  // A shell folder to read: its CSIDL and the text shown when the shell cannot name it.
  struct ShellFolder {
    int csidl;
    const char* failureText;
  };

  // The steps every importer takes: `first` into a new root, then, only on the NT family,
  // `second` (when not null) into the same root so that folders of the same name merge.
  // Failures are shown under `caption`, and so are the entries left out because their paths are
  // too long; the root is answered as far as it was built.
  cmdlib::CCmdDir* ConvertFolders(const char* caption, const ShellFolder& first,
                                  const ShellFolder* second);

  std::unique_ptr<cmdlib::CCmdDir> m_root;
};
