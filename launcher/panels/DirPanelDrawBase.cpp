// Panel painting shared by both painters: caption strip, background, frame.
#include "DirPanelDrawBase.h"

#include <algorithm>

#include "App.h"
#include "ButtonBase.h"
#include "CBmpFile.h"
#include "PanelPaint.h"
#include "Parm.h"
#include "ParmId.h"
#include "ScopedGdi.h"

namespace {

RECT ToRect(const launcherlogic::Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

launcherlogic::Rect FromRect(const RECT& r) {
  return launcherlogic::Rect{r.left, r.top, r.right, r.bottom};
}

// When the brush cannot be created, the area silently keeps its old pixels.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
  gdi::ScopedBrush brush(CreateSolidBrush(color));
  if (brush) FillRect(dc, &rect, brush.Get());
}

}  // namespace

// The null pointers are usable defaults: without bitmaps the caption and background fall back to
// plain colours, without a button list no buttons are drawn, and without own settings the
// program's are read.
CDirPanelDrawBase::CDirPanelDrawBase()
    : m_dc(nullptr),
      m_step(launcherlogic::kAnimationNoStep),
      m_rect(),
      m_buttons(nullptr),
      m_metrics(),
      m_settings(nullptr),
      m_captionByPlugin(false),
      m_panelBitmap(nullptr),
      m_captionBitmap(nullptr) {}

CDirPanelDrawBase::~CDirPanelDrawBase() = default;

const CParm& CDirPanelDrawBase::Settings() const {
  return m_settings ? *m_settings : App::Settings();
}

void CDirPanelDrawBase::DrawCaption(HDC dc) {
  if (CaptionSize() <= 0) return;
  const RECT strip = ToRect(launcherlogic::CaptionStrip(m_metrics, FromRect(m_rect)));
  // The strip stays entirely unpainted here, colour included, so that nothing covers or flickers
  // under the plug-in's picture.
  if (m_captionByPlugin) return;
  // A COLORREF holds plain RGB only while its top byte is zero, hence the mask: a stored -1
  // becomes 0xFFFFFF, white.
  Fill(dc, strip, static_cast<COLORREF>(Settings().GetParmInt(IDS_SCAPTIONCOLOR)) & 0xFFFFFF);
  int size[2] = {0, 0};
  if (m_captionBitmap && m_captionBitmap->GetSize(size) && size[0] > 0 && size[1] > 0) {
    // Only what the picture covers; the rest of a strip larger than the picture keeps the colour.
    const int width = std::min<int>(strip.right - strip.left, size[0]);
    // Example: a 200x20 strip with a 150x30 picture draws 150x20, and the right 50 pixels keep the
    // fill.
    const int height = std::min<int>(strip.bottom - strip.top, size[1]);
    m_captionBitmap->Draw(dc, strip.left, strip.top, 0, 0, width, height, SRCCOPY);
  }
}

// Returns the rectangle it filled, without the frame being taken into account again.
RECT CDirPanelDrawBase::DrawBackground(HDC dc) {
  const RECT inner = ToRect(launcherlogic::BackgroundInner(m_metrics, FromRect(m_rect)));
  int size[2] = {0, 0};
  if (m_panelBitmap && m_panelBitmap->GetSize(size) && size[0] > 0 && size[1] > 0) {
    const CBmpFile* bitmap = m_panelBitmap;
    // Each piece is copied from the bitmap's top left corner at the piece's own size, so a piece
    // smaller than the bitmap shows its upper left part.
    launcherlogic::ForEachPanelTile(
        FromRect(inner), size[0], size[1], [dc, bitmap](const launcherlogic::Rect& piece) {
          bitmap->Draw(dc, piece.left, piece.top, 0, 0, piece.Width(), piece.Height(), SRCCOPY);
        });
  } else {
    Fill(dc, inner, static_cast<COLORREF>(Settings().GetParmInt(IDS_SPANELCOLOR)) & 0xFFFFFF);
  }
  // Drawn after the background and around the whole panel rectangle, so the fill cannot cover it.
  DrawPanelFrame(dc, m_rect);
  return inner;
}

void CDirPanelDrawBase::DrawPanelFrame(HDC dc, const RECT& rect) const {
  const launcherlogic::PanelFrame frame =
      launcherlogic::PanelFrameFor(Settings().GetParmInt(IDS_SPANELEDGE1));
  // DrawEdge takes a non-const rectangle, so it gets a copy.
  RECT r = rect;
  switch (frame.kind) {
    case launcherlogic::PanelFrameKind::SystemEdge:
      DrawEdge(dc, &r, static_cast<UINT>(frame.edge), BF_RECT);
      break;
    case launcherlogic::PanelFrameKind::BlackFrame:
      // A stock brush belongs to the system and needs no deleting.
      FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      break;
    case launcherlogic::PanelFrameKind::None:
      break;
  }
}

// Paints in list order, so a later button would cover an earlier one where they overlap; null
// entries are skipped.
void CDirPanelDrawBase::DrawButtons(HDC dc) const {
  if (!m_buttons) return;
  for (baselib::CButtonBase* button : *m_buttons) {
    if (button) button->DrawRaised(dc);
  }
}
