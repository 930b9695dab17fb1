// Conversion between a command tree and a tree of items that each own a node (the tree view of
// the button-settings window), in both directions.
#pragma once

#include <cstdint>
#include <string>

namespace cmdlib {
class CCmdDir;
class CCmdNode;
}  // namespace cmdlib

namespace launcherlogic {

// Images of the button-settings window's image list that every item kind starts from.
constexpr int kImageRoot = 0;
constexpr int kImagePanel = 1;
constexpr int kImageCommand = 2;
constexpr int kImagePlugin = 3;

// A tree of items, each holding one node that it owns. The tree view implements it for the
// window; tests hold the items in memory. Item 0 stands for "no item".
class NodeItemTree {
 public:
  using Item = std::uintptr_t;

  virtual ~NodeItemTree() = default;

  // Appends an item as the last child of `parent` (0: at the top level) that takes `node` over.
  // Answers the item, or 0 when none could be made: then the caller still owns `node`.
  virtual Item AppendItem(Item parent, const std::string& text, int image,
                          cmdlib::CCmdNode* node) = 0;
  virtual Item FirstChild(Item item) const = 0;
  virtual Item NextSibling(Item item) const = 0;
  // The node an item holds; null for an item without one.
  virtual cmdlib::CCmdNode* NodeOf(Item item) const = 0;

  // The image of a new panel item (its IconFile's icon, else kImagePanel) and of a new command
  // item (the icon of its IconFile, or of its Value, else the command icon). Icons come from
  // files, so the tree decides.
  virtual int PanelImage(const cmdlib::CCmdNode& panel) = 0;
  virtual int CommandImage(const cmdlib::CCmdNode& command) = 0;
};

// The node a panel item holds: a childless panel with the name, direction, icon index, place,
// link mode and icon file of `panel`. Its children are the items below it.
cmdlib::CCmdDir* ChildlessPanelCopy(const cmdlib::CCmdNode& panel);

// Appends one item per child of `dir` below `parent`, depth first, in child order: a copy of
// every command and plug-in button, a childless copy of every panel (with items for its own
// children below it). Null children and nodes of other kinds get no item.
void FillItems(NodeItemTree& tree, const cmdlib::CCmdNode& dir, NodeItemTree::Item parent);

// Pushes copies of the nodes of the descendants of `item` into `dir`, in order; a panel's copy
// gets its children from the items below it. The items keep their nodes.
void CollectNodes(const NodeItemTree& tree, NodeItemTree::Item item, cmdlib::CCmdNode& dir);

}  // namespace launcherlogic
