// A flat view of a command tree or sub-tree: (path, node) entries in pre-order, looked up by path
// and walked with a cursor. Used by the plug-ins that keep buttons as paths of names.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cmdlib {
class CCmdNode;
}

// Path of a node: the names from the first level below the walked root down to the node, joined
// by one TAB each. The root's own name is never part of a path, except for a root that is not a
// panel: its single entry is its name followed by one TAB. Paths are compared byte for byte and
// are not unique.
//
// Lifetime: on the caller's stack for one operation, or inside a dialog object for the dialog's
// life. It owns the path strings, never the nodes: the tree must outlive every use of NodeAt,
// Find and Current, and a tree that was replaced meanwhile needs a new Build. The walk reads the
// tree only through Size, GetCNode, the name and the directory flag, so it works on a tree that
// lives in another module of the process.
class CCmdListIterator {
 public:
  CCmdListIterator();
  virtual ~CCmdListIterator();

  // Replaces the entries by the view of `root` (null: no entries), keeps root, cursor to 0.
  bool Build(cmdlib::CCmdNode* root);
  // The node of the first entry whose path equals `path`; null when there is none.
  cmdlib::CCmdNode* Find(const std::string& path) const;
  // Index of that entry; -1 when there is none.
  int IndexOf(const std::string& path) const;
  // Entry i; an index outside the entries gives null and "" rather than reading past the list.
  cmdlib::CCmdNode* NodeAt(int i) const;
  std::string PathAt(int i) const;
  std::vector<std::string> PathList() const;
  int Count() const { return static_cast<int>(m_entries.size()); }

  // The node at the cursor; null before Build and once the cursor has passed the last entry.
  cmdlib::CCmdNode* Current() const;
  void Advance();

  void Add(const std::string& path, cmdlib::CCmdNode* node);

 private:
  void Walk(cmdlib::CCmdNode* directory, const std::string& prefix, int depth);

  std::vector<std::pair<std::string, cmdlib::CCmdNode*>> m_entries;
  int m_cursor;
  cmdlib::CCmdNode* m_root;
};
