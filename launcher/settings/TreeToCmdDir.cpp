// Conversion between a command tree and the items of a CTreeDragCtrl.
#include "TreeToCmdDir.h"

#include <string>

#include "CmdConst.h"
#include "CmdNode.h"
#include "TreeConversion.h"
#include "TreeDragCtrl.h"

namespace {

using launcherlogic::NodeItemTree;

// The file whose icon an item shows: the icon file, for a command else its Value.
// Only commands and panels have one: a plug-in button answers no icon file.
std::string IconSource(const cmdlib::CCmdNode& node) {
  const int type = node.GetType();
  if (type != CMDTYPE_ELEM && type != CMDTYPE_DIR) return std::string();
  std::string source = node.GetParmString(PARM_ICONFILE);
  if (source.empty() && type == CMDTYPE_ELEM) source = node.GetParmString(PARM_VALUE);
  return source;
}

// The tree view as the window-free conversion sees it.
class TreeViewItems : public NodeItemTree {
 public:
  explicit TreeViewItems(const CTreeDragCtrl& tree) : m_tree(const_cast<CTreeDragCtrl&>(tree)) {}

  Item AppendItem(Item parent, const std::string& text, int image,
                  cmdlib::CCmdNode* node) override {
    const Item item =
        ToItem(m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                 text.c_str(), image, 0, 0, node, FromItem(parent), TVI_LAST));
    if (item && m_deferNext) m_tree.DeferIcon(FromItem(item));
    m_deferNext = false;
    return item;
  }
  Item FirstChild(Item item) const override { return ToItem(m_tree.GetChildItem(FromItem(item))); }
  Item NextSibling(Item item) const override {
    return ToItem(m_tree.GetNextSibling(FromItem(item)));
  }
  cmdlib::CCmdNode* NodeOf(Item item) const override { return m_tree.GetItemNode(FromItem(item)); }
  // The kind's image until the item is first shown (see CTreeDragCtrl::DeferIcon), unless the
  // file's icon is in the image list already.
  int PanelImage(const cmdlib::CCmdNode& panel) override {
    return ImageOrDeferred(panel, launcherlogic::kImagePanel);
  }
  int CommandImage(const cmdlib::CCmdNode& command) override {
    return ImageOrDeferred(command, launcherlogic::kImageCommand);
  }

 private:
  static Item ToItem(HTREEITEM item) { return reinterpret_cast<Item>(item); }
  static HTREEITEM FromItem(Item item) { return reinterpret_cast<HTREEITEM>(item); }

  int ImageOrDeferred(const cmdlib::CCmdNode& node, int kindImage) {
    const std::string source = IconSource(node);
    if (source.empty()) return kindImage;
    const int known = m_tree.KnownFileIcon(source, node.GetParmInt(PARM_ICON));
    if (known >= 0) return known;
    if (known == -2) m_deferNext = true;
    return kindImage;
  }

  CTreeDragCtrl& m_tree;
  bool m_deferNext = false;
};

}  // namespace

int AddNodeFileIcon(CTreeDragCtrl& tree, const cmdlib::CCmdNode& node) {
  const std::string source = IconSource(node);
  if (source.empty()) return -1;
  return tree.AddFileIcon(source, node.GetParmInt(PARM_ICON));
}

void ShowDeferredIcons(CTreeDragCtrl& tree, HTREEITEM parent) {
  for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSibling(child)) {
    if (!tree.TakeDeferredIcon(child)) continue;
    const cmdlib::CCmdNode* node = tree.GetItemNode(child);
    const int image = node ? AddNodeFileIcon(tree, *node) : -1;
    if (image >= 0) tree.SetItemImage(child, image);
  }
}

void CTreeToCmdDir::DirToTree(CTreeDragCtrl& tree, const cmdlib::CCmdNode* dir, HTREEITEM parent) {
  if (!dir) return;
  TreeViewItems items(tree);
  launcherlogic::FillItems(items, *dir, reinterpret_cast<NodeItemTree::Item>(parent));
}

void CTreeToCmdDir::TreeToDir(const CTreeDragCtrl& tree, HTREEITEM item, cmdlib::CCmdNode* dir) {
  if (!dir) return;
  TreeViewItems items(tree);
  launcherlogic::CollectNodes(items, reinterpret_cast<NodeItemTree::Item>(item), *dir);
}
