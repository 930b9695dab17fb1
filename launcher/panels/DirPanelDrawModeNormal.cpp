// The normal painter of a panel.
#include "DirPanelDrawModeNormal.h"

// Paints a complete frame straight onto the given device context: caption strip first, then
// background and panel frame, and the buttons last so that nothing covers them.
CDirPanelDrawModeNormal::CDirPanelDrawModeNormal() = default;

CDirPanelDrawModeNormal::~CDirPanelDrawModeNormal() = default;

void CDirPanelDrawModeNormal::Draw(HDC dc, const RECT* rect, int step) {
  if (!dc || !rect) return;
  m_dc = dc;
  m_rect = *rect;
  m_step = step;
  if (CaptionSize() > 0) DrawCaption(dc);
  DrawBackground(dc);
  DrawButtons(dc);
}

void CDirPanelDrawModeNormal::Begin() {}

void CDirPanelDrawModeNormal::End() {}
