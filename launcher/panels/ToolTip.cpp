// The launcher's own tool tip window.
#include "ToolTip.h"

#include "Parm.h"
#include "ParmId.h"
#include "ToolTipDraw.h"

CToolTip::CToolTip(HINSTANCE instance, const char* className, const char* title, DWORD style, int x,
                   int y, int width, int height, HWND owner, HMENU menu, const CParm& settings)
    : m_timerId(0), m_draw(new CToolTipDraw) {
  m_draw->Init(settings.GetParmString(IDS_STOOLTIPFONT).c_str(),
               settings.GetParmInt(IDS_STOOLTIPFONTSIZE),
               static_cast<COLORREF>(settings.GetParmInt(IDS_STOOLTIPCOLOR)),
               settings.GetParmInt(IDS_STOOLTIPEDGE));
  Create(className, title, style, x, y, width, height, owner, menu, instance, this);
}

// The painter goes with the object; the window, if the owner left it alive, is let go by the base.
CToolTip::~CToolTip() = default;

void CToolTip::Show(const char* text, int x, int y) {
  HWND window = GetHwnd();
  if (!window) return;
  const launcherlogic::Point requested{x, y};
  if (!m_placement.NeedsShow(requested)) return;

  const RECT measured = m_draw->Measure(window, text);
  const launcherlogic::Size extent{measured.right - measured.left, measured.bottom - measured.top};
  RECT desktop = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const launcherlogic::Point place = m_placement.Place(
      requested, extent, {desktop.right - desktop.left, desktop.bottom - desktop.top});
  const launcherlogic::Size size = launcherlogic::TooltipWindowSize(extent);

  SetWindowPos(window, HWND_TOPMOST, place.x, place.y, size.cx, size.cy,
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
  // A new text can land on exactly the place and size of the old one (two requests clamped to
  // the same spot at the screen's edge): nothing moved, so nothing would be repainted.
  InvalidateRect(window, nullptr, FALSE);

  KillHideTimer();
  m_timerId = SetTimer(window, IDT_TOOLTIP, kHideDelayMs, nullptr);
}

void CToolTip::KillHideTimer() {
  if (m_timerId) {
    KillTimer(GetHwnd(), m_timerId);
    m_timerId = 0;
  }
}

LRESULT CToolTip::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (dc && m_draw) {
        RECT client = {0, 0, 0, 0};
        GetClientRect(window, &client);
        m_draw->Paint(dc, &client);
      }
      EndPaint(window, &paint);
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_TIMER:
      if (m_timerId) KillTimer(window, m_timerId);
      m_timerId = 0;
      ShowWindow(window, SW_HIDE);
      m_placement.Forget();
      return 0;
    case WM_DESTROY:
      if (m_timerId) KillTimer(window, m_timerId);
      m_timerId = 0;
      return 0;
    default:
      return CWndBase::WndProc(window, message, wParam, lParam);
  }
}
