// The design window: four pages (buttons, panels, caption strip, tool tips) over a copy of the
// settings, chosen from an icon list, with a live preview beside them.
#pragma once

#include <windows.h>

#include "SetingMediator.h"
#include "SettingsWnd.h"

class CSampleView;

// Lifetime: see CSettingsWnd; the closing message is WM_DESIGNWNDCLOSED. The preview goes in
// WM_DESTROY with the pages, the settings copy with the object.
class CSetingWnd : public CSettingsWnd, public baselib::CSetingMediator {
 public:
  static constexpr const char* kClassName = "TavrinSeting";

  // Clones `settings` and creates the window at (x, y). A window that cannot be made ends the
  // program through the exception box.
  CSetingWnd(HWND owner, int x, int y, CParm* settings);
  ~CSetingWnd() override;

  // A page changed the copy: the preview is rebuilt and repainted.
  void Changed() override;

  CSampleView* GetPreview() const { return m_preview; }

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void On_Create();
  // The preview; the frame then deletes the pages.
  void On_Destroy();

  CSampleView* m_preview;
};
