// Conversion between a command tree and the items of a CTreeDragCtrl, in both directions.
#pragma once

#include <windows.h>

#include <commctrl.h>

class CTreeDragCtrl;
namespace cmdlib {
class CCmdNode;
}

// Lifetime: made on the stack around one conversion; holds nothing.
class CTreeToCmdDir {
 public:
  CTreeToCmdDir() = default;
  virtual ~CTreeToCmdDir() = default;

  // Appends items for the children of `dir` below `parent`, recursively (the items own copies of
  // the nodes; see launcherlogic::FillItems). Icons of commands and panels come from their files
  // and join the tree's image list.
  void DirToTree(CTreeDragCtrl& tree, const cmdlib::CCmdNode* dir, HTREEITEM parent);
  // Pushes copies of the nodes of the descendants of `item` into `dir`, recursively.
  void TreeToDir(const CTreeDragCtrl& tree, HTREEITEM item, cmdlib::CCmdNode* dir);
};

// The image for a command's or panel's icon file (a command falls back to its Value) at its icon
// index, from the tree's image list (CTreeDragCtrl::AddFileIcon). -1 when none comes.
int AddNodeFileIcon(CTreeDragCtrl& tree, const cmdlib::CCmdNode& node);

// Gives the children of `parent` whose icons were deferred their file icons (the parent is being
// expanded).
void ShowDeferredIcons(CTreeDragCtrl& tree, HTREEITEM parent);
