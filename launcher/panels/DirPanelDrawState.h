// Which painter paints a panel now: the normal one, or the opening one during the animation.
#pragma once

#include <windows.h>

class CDirPanelDrawBase;

// Lifetime: made and deleted by the panel with its painters; it does not own the painters.
class CDirPanelDrawState {
 public:
  CDirPanelDrawState();
  virtual ~CDirPanelDrawState();
  CDirPanelDrawState(const CDirPanelDrawState&) = delete;
  CDirPanelDrawState& operator=(const CDirPanelDrawState&) = delete;

  // Ends the current painter (when there is one and it is another), selects `painter` and begins
  // it.
  void SetMode(CDirPanelDrawBase* painter);
  // Draws with the current painter; nothing before the first SetMode.
  void Draw(HDC dc, const RECT* rect, int step);
  CDirPanelDrawBase* GetMode() const { return m_current; }

 private:
  CDirPanelDrawBase* m_current;
};
