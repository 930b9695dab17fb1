// Turns a folder tree into command-tree nodes: sub-folders become panels, files commands.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cmdlib {
class CCmdDir;
class CCmdElem;
class CCmdNode;
}  // namespace cmdlib

namespace seting {

// One entry of a folder listing.
struct FolderEntry {
  // The name the file calls reach it by: its name in the code page, or its short (8.3) name
  // where the code page cannot hold the long one.
  std::string name;
  bool isFolder = false;
  // A folder link or other reparse point: it may lead anywhere (back up the tree, to another
  // drive, to the whole home folder), so it is never walked.
  bool isLink = false;
  // Only for a long name the code page cannot hold (both empty otherwise): the name its node
  // shows (the long name as the code page best shows it, which may look like another name; its
  // `name` when empty), and the long name itself.
  std::string shownName;
  std::wstring longName;
};

// How the walk reads a folder; the Windows build lists with FindFirstFile, tests with a table.
class FolderLister {
 public:
  virtual ~FolderLister() = default;
  // Fills `entries` with the folder's entries in the order the file system lists them
  // ("." and ".." may be among them). False when the folder cannot be listed.
  virtual bool List(const std::string& pattern, std::vector<FolderEntry>& entries) = 0;
};

// Lifetime: made on the stack around one import; keeps a reference to the lister, and knows the
// panels it made until it goes.
//
// The walk never leaves the folders it is given: links are not followed (a linked folder
// becomes a command that opens it), and entries whose path would not fit within
// kMaxPathLength are left out, which also bounds the depth of the recursion; the walk keeps their
// paths, so that the import can name them.
class FolderWalk {
 public:
  explicit FolderWalk(FolderLister& lister) : m_lister(lister) {}

  // Adds the entries of `folder` (ending in a backslash) to `node`, recursively. A sub-folder
  // whose name `node` already holds as a panel is merged into that panel; a long name the code
  // page cannot hold merges only with a panel this walk made for the same long name, never with
  // one whose name merely shows alike. A folder that cannot be listed adds nothing. An entry
  // whose path is too long is left out, and so is `folder` when it is too long to list.
  void WalkFolder(const std::string& folder, cmdlib::CCmdDir* node);

  // The paths left out for their length so far, in the order met (a folder's ends in a
  // backslash; a name the code page cannot hold as the code page best shows it).
  const std::vector<std::string>& LeftOut() const { return m_leftOut; }

  // The first child of `node` that is a panel named exactly `name` (byte for byte, so letter
  // case counts), or null.
  static cmdlib::CCmdDir* FindDir(cmdlib::CCmdDir* node, const std::string& name);

  // Nodes as the import makes them; the caller owns each.
  static cmdlib::CCmdDir* NewRoot();
  static cmdlib::CCmdDir* NewFolderNode(const std::string& name);
  static cmdlib::CCmdElem* NewFileNode(const std::string& name, const std::string& path);

 private:
  // The panel child of `node` that the sub-folder `entry` merges into, or null.
  cmdlib::CCmdDir* PanelFor(cmdlib::CCmdDir* node, const FolderEntry& entry) const;

  FolderLister& m_lister;
  // The panels made for long names the code page cannot hold, with those names.
  std::map<const cmdlib::CCmdNode*, std::wstring> m_longNames;
  // The paths left out for their length.
  std::vector<std::string> m_leftOut;
};

}  // namespace seting
