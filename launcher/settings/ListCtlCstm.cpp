// The icon list: subclassing of the list box, painting of the whole list and drawing of a row.
#include "ListCtlCstm.h"

namespace {

// Selects a stock pen for the life of the scope (stock objects are never deleted).
class StockPen {
 public:
  StockPen(HDC dc, int pen) : m_dc(dc), m_old(SelectObject(dc, GetStockObject(pen))) {}
  // Puts back the pen the context had before the scope, whatever Use selected since: Use drops
  // SelectObject's answer, so m_old stays the very first pen.
  ~StockPen() { SelectObject(m_dc, m_old); }
  StockPen(const StockPen&) = delete;
  StockPen& operator=(const StockPen&) = delete;
  void Use(int pen) { SelectObject(m_dc, GetStockObject(pen)); }

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

void Polyline3(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2) {
  const POINT points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  Polyline(dc, points, 3);
}

}  // namespace

// Row 0 counts as chosen from the start, so the first painting already raises a row before the
// list box has reported a selection.
CListCtlCstm::CListCtlCstm()
    : m_binding(kPropName, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CListCtlCstm::SubclassProc)),
      m_parent(nullptr),
      m_controlId(0),
      m_chosenRow(0) {}

CListCtlCstm::~CListCtlCstm() {
  // The handle is taken before Detach, after which the object no longer knows its window.
  // DestroyWindow works only on the thread that created the window, hence the comparison of thread
  // ids.
  HWND list = GetHwnd();
  Detach();
  if (list && IsWindow(list) && GetWindowThreadProcessId(list, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(list);
  }
}

HWND CListCtlCstm::Create(DWORD exStyle, int x, int y, int width, int height, HWND parent,
                          HINSTANCE instance, int controlId) {
  m_parent = parent;
  m_controlId = controlId;
  HWND list = CreateWindowExA(
      exStyle, "LISTBOX", "",
      WS_CHILD | WS_VISIBLE | LBS_DISABLENOSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, x, y, width,
      height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance, nullptr);
  if (!list) return nullptr;
  // The height is set by message before the object is attached, so the rows are 40 pixels high
  // without the parent having to answer WM_MEASUREITEM.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowHeight);
  Attach(list);
  return list;
}

bool CListCtlCstm::Attach(HWND list) {
  if (!m_binding.Attach(list, this)) return false;
  // Create has filled in both values already; only a list box made elsewhere is asked for its
  // parent and id, which Paint needs for its WM_DRAWITEM messages.
  if (!m_parent) m_parent = GetParent(list);
  if (!m_controlId) m_controlId = GetDlgCtrlID(list);
  return true;
}

void CListCtlCstm::Detach() {
  m_binding.Detach(this);
}

void CListCtlCstm::AddItem(const ListItem& item) {
  m_items.push_back(item);
  // The list box gets one entry for the row so that its selection and its indices count the same
  // rows as m_items. Create sets no LBS_SORT, so the entry lands at the end, like the item.
  if (GetHwnd()) SendMessageA(GetHwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
}

LRESULT CALLBACK CListCtlCstm::SubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* object =
      static_cast<CListCtlCstm*>(baselib::CWindowBinding::BoundObject(list, kPropName));
  const LONG_PTR previousProc = object ? object->m_binding.Previous() : 0;
  if (!previousProc) return DefWindowProcA(list, message, wParam, lParam);
  const WNDPROC previous = reinterpret_cast<WNDPROC>(previousProc);
  // The painting runs before the message is passed on: its BeginPaint and EndPaint validate the
  // update region, so the list box's own procedure finds nothing left to paint over the rows.
  if (message == WM_PAINT) {
    try {
      object->Paint();
    } catch (...) {
      // Nothing the painting does throws on purpose; a failure must not cross the procedure.
    }
  }
  const LRESULT answer = CallWindowProcA(previous, list, message, wParam, lParam);
  // LB_SETCURSEL with -1 clears the selection and answers LB_ERR, so in that case the raised row
  // stays as it was.
  if (message == LB_SETCURSEL && answer != LB_ERR) {
    // A choice made by the owner rather than by the user: it is the raised row from now on.
    object->m_chosenRow = static_cast<int>(wParam);
    InvalidateRect(list, nullptr, TRUE);
  }
  if (message == WM_DESTROY) {
    // The list box goes (its parent is being destroyed): from here on the object leaves it alone.
    object->Detach();
  }
  return answer;
}

void CListCtlCstm::Paint() {
  RECT area = {0, 0, 0, 0};
  GetClientRect(GetHwnd(), &area);
  // The grey area ends at a whole number of rows: a client height of 215 loses 215 % 40 = 15 and
  // becomes 200, room for five rows. One pixel is taken off the right so that the frame's line
  // falls inside the client area.
  area.bottom -= area.bottom % kRowHeight;
  area.right -= 1;

  PAINTSTRUCT paint;
  HDC dc = BeginPaint(GetHwnd(), &paint);
  if (!dc) return;
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  {
    StockPen pen(dc, BLACK_PEN);
    Polyline3(dc, area.right, area.top, area.left, area.top, area.left, area.bottom);
    pen.Use(WHITE_PEN);
    Polyline3(dc, area.right, area.top, area.right, area.bottom, area.left, area.bottom);
  }
  for (int i = 0; i < GetCount(); ++i) {
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = static_cast<UINT>(m_controlId);
    draw.itemID = static_cast<UINT>(i);
    draw.itemAction = ODA_DRAWENTIRE;
    // A state of 0 with ODA_DRAWENTIRE is the mark by which DrawItem knows a row of a full
    // painting and decides from m_chosenRow whether to raise it. Row 2 gets the band from 80 to
    // 120.
    draw.itemState = 0;
    draw.hwndItem = GetHwnd();
    draw.hDC = dc;
    draw.rcItem = {area.left, area.top + kRowHeight * i, area.right + 1,
                   area.top + kRowHeight * (i + 1)};
    SendMessageA(m_parent, WM_DRAWITEM, static_cast<WPARAM>(m_controlId),
                 reinterpret_cast<LPARAM>(&draw));
  }
  EndPaint(GetHwnd(), &paint);
}

void CListCtlCstm::DrawItem(const DRAWITEMSTRUCT* draw) {
  if (!draw) return;
  const int row = static_cast<int>(draw->itemID);
  // An empty list box reports its focus with the item id -1, which is refused here along with ids
  // beyond the items.
  if (row < 0 || row >= GetCount()) return;

  UINT action = draw->itemAction;
  UINT state = draw->itemState;
  const UINT chosen = ODS_SELECTED | ODS_FOCUS;
  if (action == ODA_DRAWENTIRE && state == 0) {
    if (row == m_chosenRow) {
      action = ODA_FOCUS;
      state = chosen;
    }
  } else {
    HWND focus = GetFocus();
    // While another control has the focus, the chosen row is drawn as if it were focused, so it
    // does not fall back to plain grey.
    if (focus && GetDlgCtrlID(focus) != m_controlId && row == m_chosenRow) {
      action = ODA_FOCUS;
      state = chosen;
    }
    // Selection changes alone draw nothing: the focus change that follows draws both rows.
    if (!(action == ODA_FOCUS && (state & ODS_SELECTED))) return;
  }

  HDC dc = draw->hDC;
  RECT inner = {draw->rcItem.left + 2, draw->rcItem.top + 2, draw->rcItem.right - 1,
                draw->rcItem.bottom - 2};
  {
    StockPen pen(dc, WHITE_PEN);
    FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    MoveToEx(dc, inner.right, inner.top, nullptr);
    LineTo(dc, inner.right, inner.bottom);
    if (state & ODS_FOCUS) {
      inner.right += 1;
      FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
      Polyline3(dc, inner.right - 1, inner.top, inner.left, inner.top, inner.left,
                inner.bottom - 1);
      pen.Use(BLACK_PEN);
      const POINT bottom[2] = {{inner.right - 2, inner.bottom - 1},
                               {inner.left - 1, inner.bottom - 1}};
      Polyline(dc, bottom, 2);
      // A row drawn raised becomes the chosen one; this is how a choice made by mouse or keyboard
      // is remembered for the next full painting.
      m_chosenRow = row;
    }
  }

  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const ListItem& item = m_items[static_cast<size_t>(row)];
  // The text begins 35 pixels in, which leaves 33 pixels for the icon drawn at 2.
  RECT text = {inner.left + 35, inner.top, inner.right, inner.bottom};
  DrawTextA(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
  if (item.icon) DrawIcon(dc, inner.left + 2, inner.top + 2, item.icon);
  SetBkMode(dc, oldMode);
}
