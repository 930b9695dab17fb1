// The launcher's own tool tip window: one small topmost popup that shows a button's name (or a
// hint) at a screen point and hides itself 700 ms after it was last shown.
#pragma once

#include <windows.h>

#include <memory>

#include "TooltipPlacement.h"
#include "WndBase.h"

class CParm;
class CToolTipDraw;

// The tool tip window's hide timer.
#define IDT_TOOLTIP 5148

// Lifetime: the top window owns the one object: it calls Destroy and then deletes it, at exit and
// whenever the panels are rebuilt, so that the next tip is made with the settings then in force.
// The object owns its painter.
class CToolTip : public baselib::CWndBase {
 public:
  // How long a tip stays after its last showing.
  static constexpr UINT kHideDelayMs = 700;

  // Makes the painter from the tool tip settings of `settings` (face, size, background colour
  // and frame, read now and not again) and creates the window, hidden. The top window passes
  // "CTool", "Tool", WS_POPUP, (1, 1), 150 x 30, itself as owner and the live settings.
  CToolTip(HINSTANCE instance, const char* className, const char* title, DWORD style, int x, int y,
           int width, int height, HWND owner, HMENU menu, const CParm& settings);
  ~CToolTip() override;

  // Shows `text` (Shift_JIS; null reads as "") with the tip's top-left at the screen point
  // (x, y), kept on the desktop, topmost and without taking the focus, and (re)starts the hide
  // timer. A request for the place where the tip was last shown does nothing at all, not even
  // take the new text: the tip is already there. Hiding forgets the place only when the tip
  // hides itself, so a request for (0, 0) before that does nothing either.
  void Show(const char* text, int x, int y);
  // The base's Show(int show command) stays reachable: the owner hides the tip with SW_HIDE.
  using baselib::CWndBase::Show;

  const CToolTipDraw* GetDraw() const { return m_draw.get(); }

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void KillHideTimer();

  UINT_PTR m_timerId;
  launcherlogic::CTooltipPlacement m_placement;
  std::unique_ptr<CToolTipDraw> m_draw;
};
