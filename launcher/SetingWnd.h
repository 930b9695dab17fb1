// The design window: four pages (buttons, panels, caption strip, tool tips) over a copy of the
// settings, chosen from an icon list, with a live preview beside them.
#pragma once

#include <windows.h>

#include "ListCtlCstm.h"
#include "SetingMediator.h"
#include "SettingsPage.h"
#include "WndBase.h"

class CSampleView;

// Lifetime: the top window makes it (hidden), shows it and keeps it until it receives
// WM_DESIGNWNDCLOSED, which this window sends after Update or Cancel (also for WM_CLOSE, Alt+F4);
// the top window then destroys and deletes it inside that send, so nothing of the object is
// touched after it. The pages and the preview go in WM_DESTROY, the settings copy with the object.
class CSetingWnd : public baselib::CWndBase, public baselib::CSetingMediator {
 public:
  static constexpr const char* kClassName = "TavrinSeting";
  static constexpr int kPageCount = 4;

  // Clones `settings` and creates the window at (x, y). A window that cannot be made ends the
  // program through the exception box.
  CSetingWnd(HWND owner, int x, int y, CParm* settings);
  ~CSetingWnd() override;

  // A page changed the copy: the preview is rebuilt and repainted.
  void Changed() override;

  CSampleView* GetPreview() const { return m_preview; }
  CSettingsPage* GetPage(int index) const {
    return index >= 0 && index < kPageCount ? m_pages[index] : nullptr;
  }

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void On_Create();
  void On_Destroy();
  void On_Paint();
  void On_SelChange();
  // Both end in the owner's WM_DESIGNWNDCLOSED, after which the object is gone.
  void On_Update();
  void On_Cancel();

  HWND m_owner;
  CListCtlCstm m_pageList;
  int m_currentPage;
  CSettingsPage* m_pages[kPageCount];
  CSampleView* m_preview;
};
