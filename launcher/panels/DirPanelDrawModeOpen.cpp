// The opening painter of a sub-panel: growing background and sliding buttons.
#include "DirPanelDrawModeOpen.h"

#include "ButtonBase.h"
#include "PanelPaint.h"
#include "Parm.h"
#include "ParmId.h"
#include "ScopedGdi.h"

namespace {

// Composes each animation frame in an off-screen bitmap and copies only the revealed part to the
// window. Draw stores the rectangle and the step before it calls its two helpers, which read them
// from the members. The bitmap is made by the first Draw, reused while the far corner stays the
// same, and freed by End or the destructor.
launcherlogic::Rect FromRect(const RECT& r) {
  return launcherlogic::Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

CDirPanelDrawModeOpen::CDirPanelDrawModeOpen()
    : m_offscreen(nullptr), m_offscreenWidth(0), m_offscreenHeight(0) {}

CDirPanelDrawModeOpen::~CDirPanelDrawModeOpen() {
  FreeOffscreen();
}

void CDirPanelDrawModeOpen::FreeOffscreen() {
  if (m_offscreen) DeleteObject(m_offscreen);
  m_offscreen = nullptr;
  m_offscreenWidth = 0;
  m_offscreenHeight = 0;
}

void CDirPanelDrawModeOpen::Begin() {}

void CDirPanelDrawModeOpen::End() {
  FreeOffscreen();
}

void CDirPanelDrawModeOpen::Draw(HDC dc, const RECT* rect, int step) {
  if (!dc || !rect) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  if (width <= 0 || height <= 0) return;
  // A panel resized during its animation gets a bitmap of its new size.
  if (m_offscreen && (m_offscreenWidth != rect->right || m_offscreenHeight != rect->bottom)) {
    FreeOffscreen();
  }
  if (!m_offscreen) {
    // Client coordinates start at (0, 0), so the bitmap covers up to the rectangle's far corner.
    m_offscreen = CreateCompatibleBitmap(dc, rect->right, rect->bottom);
    if (!m_offscreen) return;
    m_offscreenWidth = rect->right;
    m_offscreenHeight = rect->bottom;
  }
  m_dc = dc;
  m_rect = *rect;
  m_step = step;

  // The selection is declared after the memory DC, so it is undone first; the bitmap is then free
  // for the next frame or for FreeOffscreen.
  gdi::ScopedMemoryDC memory(dc);
  if (!memory) return;
  gdi::ScopedSelect select(memory.Get(), m_offscreen);
  DrawGrowingBackground(memory.Get());
  DrawShiftedButtons(memory.Get());
  // The same rectangle that the background filled. Pixels outside it were not refilled for this
  // step, so they must not reach the window.
  const launcherlogic::Rect revealed =
      launcherlogic::RevealedRect(Direction(), FromRect(m_rect), m_step);
  BitBlt(dc, revealed.left, revealed.top, revealed.Width(), revealed.Height(), memory.Get(),
         revealed.left, revealed.top, SRCCOPY);
}

void CDirPanelDrawModeOpen::DrawGrowingBackground(HDC dc) {
  const CParm& settings = Settings();
  const launcherlogic::Rect revealed =
      launcherlogic::RevealedRect(Direction(), FromRect(m_rect), m_step);
  const COLORREF color = launcherlogic::GrowingBackgroundColor(
      static_cast<launcherlogic::Colorref>(settings.GetParmInt(IDS_SPANELCOLOR)),
      static_cast<launcherlogic::Colorref>(settings.GetParmInt(IDS_SCOLORKEY)));
  const RECT fill = {revealed.left, revealed.top, revealed.right, revealed.bottom};
  gdi::ScopedBrush brush(CreateSolidBrush(color));
  if (brush) FillRect(dc, &fill, brush.Get());
  // Drawn around the full rectangle, so the edges outside the revealed part stay off screen until
  // a later step uncovers them.
  DrawPanelFrame(dc, m_rect);
}

void CDirPanelDrawModeOpen::DrawShiftedButtons(HDC dc) {
  if (!m_buttons) return;
  POINT origin = {0, 0};
  // The origin on entry is the base for every button's shift, so the shifts do not add up from one
  // button to the next.
  GetWindowOrgEx(dc, &origin);
  for (baselib::CButtonBase* button : *m_buttons) {
    if (!button) continue;
    const RECT square = button->GetRect();
    const launcherlogic::Point shift =
        launcherlogic::ButtonSlide(Direction(), FromRect(m_rect), FromRect(square), m_step);
    // Moving the window origin one way moves the drawing the other way. With an origin of 0 and a
    // shift of -40, the origin becomes 40 and a button at x = 50 appears at 10.
    SetWindowOrgEx(dc, origin.x - shift.x, origin.y - shift.y, nullptr);
    button->DrawRaised(dc);
  }
  SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
}
