// The window of one panel. STAND-IN body (see DirPanel.h): a plain window sized for its buttons.
#include "DirPanel.h"

#include "App.h"
#include "CmdDir.h"
#include "Parm.h"
#include "TopWnd.h"
#include "UserException.h"
#include "resource.h"

#include <windowsx.h>

namespace {

// Makes, sizes and shrinks one panel window. Create takes the extent from PanelSize, which works
// from the node's child count and from settings read here, each 0 while there is no application or
// no settings. ShrinkToCaption saves the window rectangle and leaves only the caption strip;
// WM_SETCURSOR leads through WndProc to RestoreFromCaption, which gives the saved size back.
// m_shrunk ties the two together, so the saved rectangle is read only after it was filled.
int Setting(int id) {
  return g_App && g_App->GetParm() ? g_App->GetParm()->GetParmInt(id) : 0;
}

}  // namespace

CDirPanel::CDirPanel(HWND parent, int x, int y, cmdlib::CCmdDir* node, bool root)
    : m_node(node),
      m_captionSize(root ? Setting(IDS_SCAPTIONSIZE) : 0),
      m_root(root),
      m_shrunk(false),
      m_translucent(false),
      m_savedRect() {
  if (node) Create(0, parent, x, y, node);
}

CDirPanel::~CDirPanel() = default;

void CDirPanel::Create(int start, HWND parent, int x, int y, cmdlib::CCmdDir* node) {
  m_node = node;
  if (start == 0) {
    HINSTANCE instance = g_App ? g_App->GetInstance() : GetModuleHandleA(nullptr);
    if (!CWndBase::Create(kClassName, "Tavrin Panel", WS_POPUP, 1, 1, 20, 20, parent, nullptr,
                          instance, this)) {
      toollib::UserException error("CWndBase::Create", IDS_ERR_CREATEWINDOW, instance, 0);
      App::FatalError(error.what());
    }
  }
  const SIZE size = PanelSize();
  MoveWindow(GetHwnd(), x, y, size.cx, size.cy, TRUE);
}

// With a size setting of 32, margins of 2 and a caption of 10, a button is 36 and its cell 40:
// three children give a column 40 wide and 10 + 3 * 40 = 130 high, or a row 130 wide and 40 high.
// Directions other than right and left make a column.
SIZE CDirPanel::PanelSize() const {
  const int buttonSize = (m_root ? Setting(IDS_SROOTSIZE) : Setting(IDS_SOTHERSIZE)) + 4;
  const int marginX = Setting(IDS_SPANELSPACEW);
  const int marginY = Setting(IDS_SPANELSPACEH);
  const int count = m_node ? m_node->Size() : 0;
  const int direction = m_node ? m_node->GetParmInt(PARM_DIRECTION) : DIRECTION_AUTO;
  SIZE size;
  if (direction == DIRECTION_RIGHT || direction == DIRECTION_LEFT) {
    size.cx = m_captionSize + count * (buttonSize + 2 * marginX);
    size.cy = buttonSize + 2 * marginY;
  } else {
    size.cx = buttonSize + 2 * marginX;
    size.cy = m_captionSize + count * (buttonSize + 2 * marginY);
  }
  // A window of no size cannot be seen or reached.
  if (size.cx < 1) size.cx = 1;
  if (size.cy < 1) size.cy = 1;
  return size;
}

void CDirPanel::OnTick() {}

void CDirPanel::HideChildPanels() {}

void CDirPanel::ShrinkToCaption() {
  // A second shrink must not get through: it would save the strip's rectangle over the full one,
  // and the panel could not grow back.
  if (m_shrunk || !GetHwnd()) return;
  m_shrunk = true;
  GetWindowRect(GetHwnd(), &m_savedRect);
  const int width = m_savedRect.right - m_savedRect.left;
  const int height = m_savedRect.bottom - m_savedRect.top;
  const bool row = m_node && (m_node->GetParmInt(PARM_DIRECTION) == DIRECTION_RIGHT ||
                              m_node->GetParmInt(PARM_DIRECTION) == DIRECTION_LEFT);
  MoveWindow(GetHwnd(), m_savedRect.left, m_savedRect.top, row ? m_captionSize : width,
             row ? height : m_captionSize, TRUE);
}

void CDirPanel::RestoreFromCaption(WPARAM, LPARAM) {
  if (!m_shrunk || !GetHwnd()) return;
  m_shrunk = false;
  RECT now;
  // Only the size comes from the saved rectangle. The position is read afresh, so a strip that was
  // moved opens where it now stands.
  GetWindowRect(GetHwnd(), &now);
  MoveWindow(GetHwnd(), now.left, now.top, m_savedRect.right - m_savedRect.left,
             m_savedRect.bottom - m_savedRect.top, TRUE);
}

void CDirPanel::SetTranslucent(bool translucent) {
  m_translucent = translucent;
}

LRESULT CDirPanel::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      RestoreFromCaption(wParam, lParam);
      // Windows names the window under the cursor in wParam; a message with 0 only restores the
      // panel and skips the base class.
      if (wParam == 0) return 0;
      break;
    case WM_HIDECHILDPANELS:
      HideChildPanels();
      return 0;
    case WM_RBUTTONDOWN: {
      POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &point);
      if (g_TopWnd) g_TopWnd->ShowPanelMenu(point.x, point.y, m_captionSize, m_node);
      return 0;
    }
    default:
      break;
  }
  return CWndBase::WndProc(window, message, wParam, lParam);
}
