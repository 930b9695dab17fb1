// Conversion between a command tree and the items of a CTreeDragCtrl.
#include "TreeToCmdDir.h"

#include <string>

#include "CmdConst.h"
#include "CmdNode.h"
#include "ModuleHelpers.h"
#include "TreeConversion.h"
#include "TreeDragCtrl.h"

namespace {

using launcherlogic::NodeItemTree;

// The tree view as the window-free conversion sees it.
class TreeViewItems : public NodeItemTree {
 public:
  // One adapter serves both directions: DirToTree inserts through it, while TreeToDir has only a
  // const tree to offer, hence the cast.
  explicit TreeViewItems(const CTreeDragCtrl& tree) : m_tree(const_cast<CTreeDragCtrl&>(tree)) {}

  Item AppendItem(Item parent, const std::string& text, int image,
                  cmdlib::CCmdNode* node) override {
    // TVI_LAST puts each item after its siblings, so the items keep the order in which they are
    // appended.
    return ToItem(m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                    text.c_str(), image, 0, 0, node, FromItem(parent), TVI_LAST));
  }
  Item FirstChild(Item item) const override {
    return ToItem(m_tree.GetChildItem(FromItem(item)));
  }
  Item NextSibling(Item item) const override {
    return ToItem(m_tree.GetNextSibling(FromItem(item)));
  }
  cmdlib::CCmdNode* NodeOf(Item item) const override {
    return m_tree.GetItemNode(FromItem(item));
  }
  int PanelImage(const cmdlib::CCmdNode& panel) override {
    const char* iconFile = panel.GetParmString(PARM_ICONFILE);
    // A panel gets a picture of its own only from an icon file. The test below is for >= 0 because
    // 0 is a valid image index and -1 means none.
    const int image = iconFile && *iconFile ? AddNodeFileIcon(m_tree, panel) : -1;
    return image >= 0 ? image : launcherlogic::kImagePanel;
  }
  int CommandImage(const cmdlib::CCmdNode& command) override {
    const int image = AddNodeFileIcon(m_tree, command);
    // The image list's own command icon stands for a file that gives none.
    return image >= 0 ? image : launcherlogic::kImageCommand;
  }

 private:
  // The two casts undo each other, so handles pass through the window-free code unchanged, a null
  // one included.
  static Item ToItem(HTREEITEM item) { return reinterpret_cast<Item>(item); }
  static HTREEITEM FromItem(Item item) { return reinterpret_cast<HTREEITEM>(item); }

  CTreeDragCtrl& m_tree;
};

}  // namespace

// Returns the index of the added image, or -1 when there is no source or no icon. The icon file
// comes first; only a CMDTYPE_ELEM node falls back to its own value.
int AddNodeFileIcon(CTreeDragCtrl& tree, const cmdlib::CCmdNode& node) {
  std::string source = node.GetParmString(PARM_ICONFILE);
  if (source.empty() && node.GetType() == CMDTYPE_ELEM) source = node.GetParmString(PARM_VALUE);
  if (source.empty()) return -1;
  HICON icon = GetFileIcon(16, source.c_str(), node.GetParmInt(PARM_ICON));
  if (!icon) return -1;
  const int image = tree.AddIcon(icon);
  // The icon handle is freed here whether or not the tree took it.
  DestroyIcon(icon);
  return image;
}

void CTreeToCmdDir::DirToTree(CTreeDragCtrl& tree, const cmdlib::CCmdNode* dir, HTREEITEM parent) {
  if (!dir) return;
  TreeViewItems items(tree);
  launcherlogic::FillItems(items, *dir, reinterpret_cast<NodeItemTree::Item>(parent));
}

// Works on the given item and adds to `dir`; a null `dir` makes the call do nothing.
void CTreeToCmdDir::TreeToDir(const CTreeDragCtrl& tree, HTREEITEM item, cmdlib::CCmdNode* dir) {
  if (!dir) return;
  TreeViewItems items(tree);
  launcherlogic::CollectNodes(items, reinterpret_cast<NodeItemTree::Item>(item), *dir);
}
