// A tree-view control whose items own command-tree nodes, with moving by drag and drop.
#include <windowsx.h>

#include "TreeDragCtrl.h"

#include <vector>

#include "CmdNode.h"
#include "ModuleHelpers.h"
#include "WndBase.h"

namespace {

// Marks a deletion in progress for as long as the scope lasts.
class DeletingScope {
 public:
  // Subclasses a tree view, keeps command node pointers in the items' lParam and lets the user
  // move items with the mouse. Messages pass from StaticWndProc to the bound object's WndProc,
  // which handles the drag and hands the rest to the previous procedure. BeginDrag starts a drag,
  // DragMove follows the mouse, and EndDrag drops or StopDrag cancels. A drop copies the subtree,
  // clears the old items' nodes and then deletes those items, in that order. Icons share one image
  // list, with a cache for file icons and a set of items whose icon is deferred.
  explicit DeletingScope(int& count) : m_count(count) { ++m_count; }
  ~DeletingScope() { --m_count; }
  DeletingScope(const DeletingScope&) = delete;
  DeletingScope& operator=(const DeletingScope&) = delete;

 private:
  int& m_count;
};

// Item texts longer than this are not read (names are at most 1,023 bytes).
constexpr int kMaxItemText = 1 << 16;

}  // namespace

CTreeDragCtrl::CTreeDragCtrl()
    : m_binding(kPropName, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTreeDragCtrl::StaticWndProc)),
      m_imageList(nullptr),
      m_dragImage(nullptr),
      m_dragging(false),
      m_dragItem(nullptr),
      m_dragEndMessage(WM_LBUTTONUP),
      m_deleting(0) {}

CTreeDragCtrl::~CTreeDragCtrl() {
  // The drag ends while the window is still attached, because StopDrag works through GetHwnd. The
  // image list goes last: a tree view does not destroy the list it was given and may use it until
  // the window is gone.
  if (m_dragging) StopDrag();
  HWND window = GetHwnd();
  Detach();
  if (window && IsWindow(window)) DestroyWindow(window);
  if (m_imageList) ImageList_Destroy(m_imageList);
}

HWND CTreeDragCtrl::Create(DWORD style, int x, int y, int width, int height, HWND parent,
                           HINSTANCE instance, int controlId) {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  HWND window =
      CreateWindowExA(0, WC_TREEVIEWA, "", style, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance, nullptr);
  // An existing list is kept, since the image numbers cached in m_fileImages point into it. It
  // starts with room for 8 images and grows by 8.
  if (!m_imageList) m_imageList = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 8, 8);
  if (window && m_imageList) {
    SendMessageA(window, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_imageList));
  }
  if (window) Attach(window);
  return window;
}

bool CTreeDragCtrl::Attach(HWND window) {
  return m_binding.Attach(window, this);
}

void CTreeDragCtrl::Detach() {
  m_binding.Detach(this);
}

LRESULT CALLBACK CTreeDragCtrl::StaticWndProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* object =
      static_cast<CTreeDragCtrl*>(baselib::CWindowBinding::BoundObject(window, kPropName));
  if (!object) return DefWindowProcA(window, message, wParam, lParam);
  return baselib::ReportedCall<LRESULT>(
      0, [&] { return object->WndProc(window, message, wParam, lParam); });
}

LRESULT CTreeDragCtrl::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (m_dragging) DragMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // Only the button that started the drag can drop; a release of the other one goes on to the
      // view.
      if (m_dragging && message == m_dragEndMessage) {
        EndDrag(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a box, a menu, a switch of program): the drop is off.
      if (m_dragging && reinterpret_cast<HWND>(lParam) != window) StopDrag();
      break;
    case WM_KEYDOWN:
      if (m_dragging && wParam == VK_ESCAPE) {
        StopDrag();
        return 0;
      }
      break;
    case WM_DESTROY: {
      if (m_dragging) StopDrag();
      Detach();
      return CallPrevious(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallPrevious(window, message, wParam, lParam);
}

LRESULT CTreeDragCtrl::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR previous = m_binding.Previous();
  return previous
             ? CallWindowProcA(reinterpret_cast<WNDPROC>(previous), window, message, wParam, lParam)
             : DefWindowProcA(window, message, wParam, lParam);
}

HTREEITEM CTreeDragCtrl::HitTest(int x, int y) const {
  TVHITTESTINFO hit = {};
  // The point is in client coordinates, as the mouse messages and ptDrag carry them. A point on no
  // row gives null.
  hit.pt.x = x;
  hit.pt.y = y;
  // The whole row counts (indent, button, icon, label and the space right of the label): the view
  // answers an item exactly for a point on its row, and a user aims at a row, not at its text.
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(GetHwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// The caller owns the returned list and must destroy it. Null means that no image could be made,
// and BeginDrag then refuses to start.
HIMAGELIST CTreeDragCtrl::MakeDragImage(HTREEITEM item) const {
  auto image = reinterpret_cast<HIMAGELIST>(
      SendMessageA(GetHwnd(), TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(item)));
  if (image && ImageList_GetImageCount(image) > 0) return image;
  if (image) ImageList_Destroy(image);
  // Wine's view answers an image list without images: the item's own image stands in.
  HICON icon = ImageList_GetIcon(m_imageList, GetItemImage(item), ILD_NORMAL);
  if (!icon) return nullptr;
  image = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 1, 1);
  // Index -1 appends a copy of the icon, so the icon itself is destroyed below whether or not this
  // worked.
  if (image && ImageList_ReplaceIcon(image, -1, icon) < 0) {
    ImageList_Destroy(image);
    image = nullptr;
  }
  DestroyIcon(icon);
  return image;
}

bool CTreeDragCtrl::BeginDrag(const NMTREEVIEWA* notify) {
  // A second start during a drag is refused, or the first drag's image list would be overwritten
  // and never destroyed.
  if (!notify || !GetHwnd() || m_dragging) return false;
  HTREEITEM item = HitTest(notify->ptDrag.x, notify->ptDrag.y);
  // The root item stays where it is.
  if (!item || !GetParentItem(item)) return false;
  m_dragImage = MakeDragImage(item);
  if (!m_dragImage) return false;
  m_dragging = true;
  m_dragItem = item;
  // The ANSI and the Unicode codes are both checked, since the parent window may be sent either
  // one.
  m_dragEndMessage = notify->hdr.code == TVN_BEGINRDRAGA || notify->hdr.code == TVN_BEGINRDRAGW
                         ? WM_RBUTTONUP
                         : WM_LBUTTONUP;
  ImageList_BeginDrag(m_dragImage, 0, 0, 0);
  POINT point = notify->ptDrag;
  ClientToScreen(GetHwnd(), &point);
  // With a null window the image is placed in screen coordinates, hence the conversion here and in
  // DragMove.
  ImageList_DragEnter(nullptr, point.x, point.y);
  SetCapture(GetHwnd());
  return true;
}

void CTreeDragCtrl::DragMove(int x, int y) {
  POINT point = {x, y};
  ClientToScreen(GetHwnd(), &point);
  ImageList_DragMove(point.x, point.y);
  if (HTREEITEM item = HitTest(x, y)) {
    // The image is hidden while the highlight moves, because rows repainted beneath it would leave
    // traces on the screen. When the pointer is on no row, the last highlight stays.
    ImageList_DragShowNolock(FALSE);
    SelectItem(item, TVGN_DROPHILITE);
    ImageList_DragShowNolock(TRUE);
  }
}

// Ends the drag without moving an item, and does nothing when no drag is running. m_dragItem stays
// set, since EndDrag reads it after this call.
void CTreeDragCtrl::StopDrag() {
  if (!m_dragging) return;
  // Cleared first: releasing the capture sends WM_CAPTURECHANGED here.
  m_dragging = false;
  // After a lost capture the mouse may belong to another window, whose capture must be left alone.
  if (GetCapture() == GetHwnd()) ReleaseCapture();
  ImageList_DragLeave(nullptr);
  ImageList_EndDrag();
  if (m_dragImage) {
    ImageList_Destroy(m_dragImage);
    m_dragImage = nullptr;
  }
  SelectItem(nullptr, TVGN_DROPHILITE);
}

void CTreeDragCtrl::EndDrag(int x, int y) {
  // The target is looked up before the drag state is taken down, and the drag is over before items
  // are inserted or deleted.
  HTREEITEM target = HitTest(x, y);
  StopDrag();
  HTREEITEM dragged = m_dragItem;
  m_dragItem = nullptr;
  if (!target || !dragged || target == dragged) return;
  m_dragItem = dragged;
  MoveOnto(target);
  m_dragItem = nullptr;
}

// The target decides the place: inside a panel, or right behind an item that is not one. With the
// non-panel items X, Y, Z under one parent, dropping X onto Z gives Y, Z, X, and dropping Z onto X
// gives X, Z, Y.
void CTreeDragCtrl::MoveOnto(HTREEITEM target) {
  const cmdlib::CCmdNode* node = GetItemNode(target);
  HTREEITEM start = target;
  HTREEITEM parent = nullptr;
  HTREEITEM after = nullptr;
  // A target without a node sends the dragged item to the end of the root item's children. start
  // moves to the root as well, so that the subtree check below looks at the real destination.
  if (!node) {
    start = GetRootItem();
    parent = start;
    after = TVI_LAST;
  } else if (node->IsDir()) {
    // Onto a panel (or the root item): its last child.
    parent = target;
    after = TVI_LAST;
  } else {
    parent = GetParentItem(target);
    // A target directly under the dragged item would put the copy inside the original. Deeper
    // targets are caught by the ancestor check below.
    if (!parent || parent == m_dragItem) return;
    after = target;
  }
  if (!start || !parent) return;
  // Never into its own subtree.
  if (IsSelfOrAncestor(m_dragItem, start)) return;
  // Null comes back only when the dragged item itself was not copied; nothing has been inserted
  // then, and the original stays in place.
  if (!CopySubtree(m_dragItem, parent, after)) return;
  // The copies hold the nodes now; the old items let go of them before they go.
  ClearNodes(m_dragItem);
  DeleteItem(m_dragItem);
}

// Covers the whole subtree, because deleting an item takes its descendants along, and their nodes
// are by now also held by the copies.
void CTreeDragCtrl::ClearNodes(HTREEITEM item) {
  SetItemNode(item, nullptr);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSibling(child)) {
    ClearNodes(child);
  }
}

bool CTreeDragCtrl::IsSelfOrAncestor(HTREEITEM ancestor, HTREEITEM item) const {
  // The walk starts at the item itself, so equality counts too. For a button in panel B in panel A
  // it visits button, B, A; dragging A onto that button is therefore refused.
  for (HTREEITEM walk = item; walk; walk = GetParentItem(walk)) {
    if (walk == ancestor) return true;
  }
  return false;
}

// Copies the item first and then its children, each appended last so that their order is kept. The
// node pointers are shared, not duplicated, until ClearNodes runs on the old items. The new parent
// must lie outside the copied item, or the child loop would meet the copies it is making.
HTREEITEM CTreeDragCtrl::CopySubtree(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter) {
  TVITEMA read = {};
  read.mask =
      TVIF_IMAGE | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  read.hItem = item;
  read.stateMask = static_cast<UINT>(-1);
  if (!SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read))) return nullptr;
  const std::string text = GetItemText(item);
  // Only the look carries over: selection and drop marks belong to the old item.
  const UINT state = read.state & TVIS_BOLD;
  HTREEITEM copy =
      InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE,
                 text.c_str(), read.iImage, state, TVIS_BOLD,
                 reinterpret_cast<cmdlib::CCmdNode*>(read.lParam), parent, insertAfter);
  if (!copy) return nullptr;
  // The mark moves to the new handle, because the old one is about to be deleted.
  if (TakeDeferredIcon(item)) DeferIcon(copy);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSibling(child)) {
    CopySubtree(child, copy, TVI_LAST);
  }
  // Expanding has to wait until the children are in, as an item without children cannot be
  // expanded.
  if (read.state & TVIS_EXPANDED) {
    SendMessageA(GetHwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(copy));
  }
  return copy;
}

namespace {

// The code is one of the TVGN_ relations. Root, caret and first visible do not depend on an item,
// so their callers pass null.
HTREEITEM NextItem(HWND window, HTREEITEM item, UINT code) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(window, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

}  // namespace

HTREEITEM CTreeDragCtrl::GetRootItem() const {
  return NextItem(GetHwnd(), nullptr, TVGN_ROOT);
}

HTREEITEM CTreeDragCtrl::GetSelection() const {
  return NextItem(GetHwnd(), nullptr, TVGN_CARET);
}

HTREEITEM CTreeDragCtrl::GetParentItem(HTREEITEM item) const {
  return item ? NextItem(GetHwnd(), item, TVGN_PARENT) : nullptr;
}

HTREEITEM CTreeDragCtrl::GetChildItem(HTREEITEM item) const {
  return NextItem(GetHwnd(), item, TVGN_CHILD);
}

HTREEITEM CTreeDragCtrl::GetNextSibling(HTREEITEM item) const {
  return item ? NextItem(GetHwnd(), item, TVGN_NEXT) : nullptr;
}

HTREEITEM CTreeDragCtrl::GetFirstVisible() const {
  return NextItem(GetHwnd(), nullptr, TVGN_FIRSTVISIBLE);
}

// Null can mean no item, no window, a failed read or an item that holds no node; callers cannot
// tell these apart.
cmdlib::CCmdNode* CTreeDragCtrl::GetItemNode(HTREEITEM item) const {
  if (!item || !GetHwnd()) return nullptr;
  TVITEMA read = {};
  read.mask = TVIF_PARAM | TVIF_HANDLE;
  read.hItem = item;
  if (!SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read))) return nullptr;
  return reinterpret_cast<cmdlib::CCmdNode*>(read.lParam);
}

bool CTreeDragCtrl::SetItemNode(HTREEITEM item, cmdlib::CCmdNode* node) {
  TVITEMA write = {};
  write.mask = TVIF_PARAM | TVIF_HANDLE;
  write.hItem = item;
  // Only the pointer is replaced; the node held before is not deleted here.
  write.lParam = reinterpret_cast<LPARAM>(node);
  return SendMessageA(GetHwnd(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&write)) != 0;
}

std::string CTreeDragCtrl::GetItemText(HTREEITEM item) const {
  // The buffer grows fourfold, from 1,024 to 4,096, 16,384 and 65,536 bytes, where it stops.
  std::vector<char> buffer(1024);
  while (true) {
    TVITEMA read = {};
    read.mask = TVIF_TEXT | TVIF_HANDLE;
    read.hItem = item;
    read.pszText = buffer.data();
    read.cchTextMax = static_cast<int>(buffer.size());
    buffer[0] = '\0';
    if (!SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read))) return "";
    // The view may answer with a pointer of its own instead of filling the buffer.
    const char* text = read.pszText ? read.pszText : buffer.data();
    const std::size_t length = strnlen(text, buffer.size());
    // A full buffer may hold a cut text, so it is read again with a larger one. In the first round
    // a text of 1,022 bytes is returned, while one of 1,023 bytes fills the buffer and causes
    // another read.
    if (text != buffer.data() || length + 1 < buffer.size() ||
        buffer.size() >= static_cast<std::size_t>(kMaxItemText)) {
      return std::string(text, length);
    }
    buffer.assign(buffer.size() * 4, '\0');
  }
}

int CTreeDragCtrl::GetItemImage(HTREEITEM item) const {
  TVITEMA read = {};
  read.mask = TVIF_IMAGE | TVIF_HANDLE;
  read.hItem = item;
  if (!SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read))) return -1;
  return read.iImage;
}

// The mask decides which of the values the view takes over. The same image serves the normal and
// the selected state, and a null insertAfter appends the item. Null is returned when the insertion
// fails.
HTREEITEM CTreeDragCtrl::InsertItem(UINT mask, const char* text, int image, UINT state,
                                    UINT stateMask, cmdlib::CCmdNode* node, HTREEITEM parent,
                                    HTREEITEM insertAfter) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = insertAfter ? insertAfter : TVI_LAST;
  insert.item.mask = mask;
  insert.item.pszText = const_cast<char*>(text ? text : "");
  insert.item.iImage = image;
  insert.item.iSelectedImage = image;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = reinterpret_cast<LPARAM>(node);
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(GetHwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void CTreeDragCtrl::ForgetDeferredIcons(HTREEITEM item) {
  if (m_deferredIcons.empty()) return;
  // Must run before the deletion, while the children can still be walked. The emptiness test above
  // also ends the recursion early once the last mark is gone.
  m_deferredIcons.erase(item);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSibling(child)) {
    ForgetDeferredIcons(child);
  }
}

bool CTreeDragCtrl::DeleteItem(HTREEITEM item) {
  if (!item) return false;
  // The view hands out the handles of deleted items again.
  ForgetDeferredIcons(item);
  // The view notifies its parent about deleted items during the send, so the count has to be
  // raised for exactly that time. A counter rather than a flag keeps nested deletions right.
  DeletingScope deleting(m_deleting);
  return SendMessageA(GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

bool CTreeDragCtrl::DeleteAllItems() {
  // No item survives, so the whole set can go without a walk through the tree.
  m_deferredIcons.clear();
  DeletingScope deleting(m_deleting);
  return SendMessageA(GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0;
}

// The code chooses what is set: TVGN_CARET the selection, TVGN_DROPHILITE the drop mark. A null
// item clears it.
bool CTreeDragCtrl::SelectItem(HTREEITEM item, DWORD code) {
  return SendMessageA(GetHwnd(), TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)) != 0;
}

bool CTreeDragCtrl::SetItemText(HTREEITEM item, const char* text) {
  TVITEMA write = {};
  write.mask = TVIF_TEXT | TVIF_HANDLE;
  write.hItem = item;
  write.pszText = const_cast<char*>(text ? text : "");
  return SendMessageA(GetHwnd(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&write)) != 0;
}

bool CTreeDragCtrl::SetItemImage(HTREEITEM item, int image) {
  TVITEMA write = {};
  write.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  write.hItem = item;
  write.iImage = image;
  write.iSelectedImage = image;
  return SendMessageA(GetHwnd(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&write)) != 0;
}

// Appends a copy and returns its image number, or -1 on failure. The caller keeps the icon and has
// to destroy it.
int CTreeDragCtrl::AddIcon(HICON icon) {
  if (!icon || !m_imageList) return -1;
  return ImageList_ReplaceIcon(m_imageList, -1, icon);
}

namespace {

// The index comes first because a number contains no bar, so the first bar always ends it and two
// different pairs cannot share a key. Index 3 of a.dll gives "3|a.dll".
std::string FileIconKey(const std::string& path, int index) {
  return std::to_string(index) + "|" + path;
}

}  // namespace

// -2 means the file was not asked for yet, while -1 is a remembered failure.
int CTreeDragCtrl::KnownFileIcon(const std::string& path, int index) const {
  const auto known = m_fileImages.find(FileIconKey(path, index));
  return known != m_fileImages.end() ? known->second : -2;
}

void CTreeDragCtrl::DeferIcon(HTREEITEM item) {
  if (item) m_deferredIcons.insert(item);
}

// True only for the first call after DeferIcon, since the mark is removed by asking.
bool CTreeDragCtrl::TakeDeferredIcon(HTREEITEM item) {
  return m_deferredIcons.erase(item) != 0;
}

int CTreeDragCtrl::AddFileIcon(const std::string& path, int index) {
  const std::string key = FileIconKey(path, index);
  const auto known = m_fileImages.find(key);
  if (known != m_fileImages.end()) return known->second;
  // Stays -1 when the file yields no icon. That result is cached as well, so the file is not
  // opened again for the same index.
  int image = -1;
  if (HICON icon = GetFileIcon(16, path.c_str(), index)) {
    image = AddIcon(icon);
    DestroyIcon(icon);
  }
  m_fileImages[key] = image;
  return image;
}

void CTreeDragCtrl::Invalidate() {
  if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, TRUE);
}
