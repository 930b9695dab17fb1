// The panel's choice of painter.
#include "DirPanelDrawState.h"

#include "DirPanelDrawBase.h"

// Selecting the current painter again does nothing, so its Begin and End stay paired; selecting
// null ends the current one, and Draw then paints nothing.
CDirPanelDrawState::CDirPanelDrawState() : m_current(nullptr) {}

CDirPanelDrawState::~CDirPanelDrawState() = default;

void CDirPanelDrawState::SetMode(CDirPanelDrawBase* painter) {
  if (painter == m_current) return;
  if (m_current) m_current->End();
  m_current = painter;
  if (m_current) m_current->Begin();
}

void CDirPanelDrawState::Draw(HDC dc, const RECT* rect, int step) {
  if (m_current) m_current->Draw(dc, rect, step);
}
