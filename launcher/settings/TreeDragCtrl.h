// A tree-view control with a 16 x 16 image list whose items each own a command-tree node, and
// moving an item with its subtree by dragging it with the mouse.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <set>
#include <string>

#include "WindowBinding.h"

// windowsx.h names a window macro GetNextSibling; the item operation below has that name.
#ifdef GetNextSibling
#undef GetNextSibling
#endif

namespace cmdlib {
class CCmdNode;
}

// Lifetime: a member of its owner window (the button-settings window); lives as long as it. The
// tree view exists from Create until the owner's dialog destroys it or the destructor does;
// the subclassing and the property "CPP_ITEMCLASS" end at WM_DESTROY or in the destructor.
// The image list is the object's and goes with it.
//
// The items' nodes belong to the owner: this class never frees a node. A move passes the node
// pointers from the old items to the new ones and clears them on the old items before those go.
class CTreeDragCtrl {
 public:
  static constexpr const char* kPropName = "CPP_ITEMCLASS";

  CTreeDragCtrl();
  virtual ~CTreeDragCtrl();
  CTreeDragCtrl(const CTreeDragCtrl&) = delete;
  CTreeDragCtrl& operator=(const CTreeDragCtrl&) = delete;

  // Creates the tree view (class "SysTreeView32") with the control id and a 16 x 16 image list
  // and attaches the object. Answers the window, null on failure.
  HWND Create(DWORD style, int x, int y, int width, int height, HWND parent, HINSTANCE instance,
              int controlId);
  // Binds the object to the tree view, subclassing it. False for a null window.
  bool Attach(HWND window);
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The parent's TVN_BEGINDRAG and TVN_BEGINRDRAG. Answers whether a drag started.
  bool BeginDrag(const NMTREEVIEWA* notify);
  bool IsDragging() const { return m_dragging; }
  // Copies `item` and its descendants below `parent` after `insertAfter`, with their texts,
  // images, expanded state and nodes (the node pointers, not copies); the copies are neither
  // selected nor marked as drop target. Answers the new item, null on failure.
  HTREEITEM CopySubtree(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter);

  HWND GetHwnd() const { return m_binding.Window(); }
  HIMAGELIST GetImageList() const { return m_imageList; }

  HTREEITEM GetRootItem() const;
  HTREEITEM GetSelection() const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSibling(HTREEITEM item) const;
  HTREEITEM GetFirstVisible() const;
  cmdlib::CCmdNode* GetItemNode(HTREEITEM item) const;
  bool SetItemNode(HTREEITEM item, cmdlib::CCmdNode* node);
  std::string GetItemText(HTREEITEM item) const;
  int GetItemImage(HTREEITEM item) const;
  HTREEITEM InsertItem(UINT mask, const char* text, int image, UINT state, UINT stateMask,
                       cmdlib::CCmdNode* node, HTREEITEM parent, HTREEITEM insertAfter);
  // Deleting items changes the selection; the owner's selection handler asks IsDeleting and
  // must then not touch the item being left.
  bool DeleteItem(HTREEITEM item);
  bool DeleteAllItems();
  bool IsDeleting() const { return m_deleting > 0; }
  bool SelectItem(HTREEITEM item, DWORD code);
  bool SetItemText(HTREEITEM item, const char* text);
  bool SetItemImage(HTREEITEM item, int image);
  // Appends a copy of the icon to the image list; the caller keeps the icon. -1 on failure.
  int AddIcon(HICON icon);
  // The image of a file's icon at `index`, 16 x 16: extracted and appended the first time, the
  // same image for every later item with that file and index. -1 when the file gives none.
  int AddFileIcon(const std::string& path, int index);
  // The image AddFileIcon has for the file and index, or -2 when it has not looked yet.
  int KnownFileIcon(const std::string& path, int index) const;
  // Items whose icon is still to be extracted (they show their kind's image meanwhile): filling
  // a view of a thousand buttons must not wait for every file. Items start collapsed, so an
  // item's icon is wanted when its parent is first expanded (TakeDeferredIcon answers whether
  // the item was waiting, and forgets it).
  void DeferIcon(HTREEITEM item);
  bool TakeDeferredIcon(HTREEITEM item);
  void Invalidate();

  // True when `ancestor` is `item` or one of its ancestors.
  bool IsSelfOrAncestor(HTREEITEM ancestor, HTREEITEM item) const;

 private:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Passes a message on to the tree view's own procedure.
  LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();
  void DragMove(int x, int y);
  void EndDrag(int x, int y);
  // Ends the drag image and capture; nothing is moved.
  void StopDrag();
  // The item whose row holds the client point, or null below the last row.
  HTREEITEM HitTest(int x, int y) const;
  // The drag image: the view's own, or (where the view gives an empty one) the item's image.
  HIMAGELIST MakeDragImage(HTREEITEM item) const;
  // Moves the dragged item onto `target` as the drop rules say.
  void MoveOnto(HTREEITEM target);
  void ClearNodes(HTREEITEM item);
  void ForgetDeferredIcons(HTREEITEM item);

  baselib::CWindowBinding m_binding;
  HIMAGELIST m_imageList;
  HIMAGELIST m_dragImage;
  bool m_dragging;
  HTREEITEM m_dragItem;
  // The button that ends the drag (WM_LBUTTONUP or WM_RBUTTONUP).
  UINT m_dragEndMessage;
  int m_deleting;
  // Images of file icons by "index|path" (-1: the file gave none).
  std::map<std::string, int> m_fileImages;
  std::set<HTREEITEM> m_deferredIcons;
};
