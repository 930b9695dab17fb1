// Conversion between a command tree and a tree of items that each own a node.
#include "TreeConversion.h"

#include <memory>

#include "CmdConst.h"
#include "CmdDir.h"
#include "CmdNode.h"

namespace launcherlogic {

// Copies nodes between a command tree and an item tree, so that the two never share a node.
// FillItems walks down the command tree and gives each item its own copy; CollectNodes walks the
// items and pushes clones of their nodes back. Panel items hold childless copies, because the item
// hierarchy alone carries the nesting.
cmdlib::CCmdDir* ChildlessPanelCopy(const cmdlib::CCmdNode& panel) {
  std::unique_ptr<cmdlib::CCmdDir> copy(
      new cmdlib::CCmdDir(panel.GetName() ? panel.GetName() : "", "0", "0", "", "", "", ""));
  copy->SetParmInt(PARM_DIRECTION, panel.GetParmInt(PARM_DIRECTION));
  copy->SetParmInt(PARM_ICON, panel.GetParmInt(PARM_ICON));
  copy->SetParmInt(PARM_POSX, panel.GetParmInt(PARM_POSX));
  copy->SetParmInt(PARM_POSY, panel.GetParmInt(PARM_POSY));
  copy->SetParmInt(PARM_HIDELINK, panel.GetParmInt(PARM_HIDELINK));
  copy->SetParmString(PARM_ICONFILE, panel.GetParmString(PARM_ICONFILE));
  return copy.release();
}

void FillItems(NodeItemTree& tree, const cmdlib::CCmdNode& dir, NodeItemTree::Item parent) {
  for (int i = 0; i < dir.Size(); ++i) {
    const cmdlib::CCmdNode* child = dir.GetCNode(i);
    if (!child) continue;
    const std::string name = child->GetName() ? child->GetName() : "";
    std::unique_ptr<cmdlib::CCmdNode> node;
    int image = 0;
    switch (child->GetType()) {
      case CMDTYPE_PLUGIN:
        node.reset(child->Clone());
        image = kImagePlugin;
        break;
      case CMDTYPE_DIR:
        node.reset(ChildlessPanelCopy(*child));
        image = tree.PanelImage(*node);
        break;
      case CMDTYPE_ELEM:
        node.reset(child->Clone());
        image = tree.CommandImage(*node);
        break;
      default:
        continue;
    }
    // The copy stays owned by the unique_ptr during the call; if no item comes back, it is freed
    // and a panel's whole subtree is skipped.
    const NodeItemTree::Item item = tree.AppendItem(parent, name, image, node.get());
    if (!item) continue;
    node.release();
    if (child->GetType() == CMDTYPE_DIR) FillItems(tree, *child, item);
  }
}

void CollectNodes(const NodeItemTree& tree, NodeItemTree::Item item, cmdlib::CCmdNode& dir) {
  for (NodeItemTree::Item child = tree.FirstChild(item); child; child = tree.NextSibling(child)) {
    const cmdlib::CCmdNode* node = tree.NodeOf(child);
    if (!node) continue;
    std::unique_ptr<cmdlib::CCmdNode> copy(node->Clone());
    // Kept because release() empties copy, while the recursion still has to fill the node just
    // handed to dir.
    cmdlib::CCmdNode* pushed = copy.get();
    dir.PushCNode(copy.release());
    // A panel item's node is childless, so its clone gets each child once, from the items.
    if (pushed->IsDir()) CollectNodes(tree, child, *pushed);
  }
}

}  // namespace launcherlogic
