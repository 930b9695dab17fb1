// The frame the design and behaviour windows share: four pages over the window's settings copy,
// chosen from an icon list, and the Update and Cancel buttons that end in the owner's closing
// message.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "ListCtlCstm.h"
#include "SettingsPage.h"
#include "WndBase.h"

class CParm;

// Lifetime: that of the window built on it. The top window makes the window (hidden), shows it and
// keeps it until it receives the frame's closing message, which the frame sends after Update or
// Cancel (also for WM_CLOSE, Alt+F4); the top window then destroys and deletes the window inside
// that send, so nothing of the object is touched after it. The pages go in WM_DESTROY.
class CSettingsWnd : public baselib::CWndBase {
 public:
  static constexpr int kPageCount = 4;

  // What tells one settings window from the other.
  struct Frame {
    struct PageRow {
      const char* text;
      int icon;
    };
    // Location texts of the fatal errors: the window, then a page, could not be made.
    const char* createLocation;
    const char* pagesLocation;
    // Sent to the owner (wParam 0, lParam 0) after Update or Cancel.
    UINT closedMessage;
    // The settings this window edits: Update makes only these live.
    const int* ownedSettings;
    std::size_t ownedSettingCount;
    // Runs between making the copy live and rebuilding the panels; may be null.
    void (*beforeRebuild)();
    // The page list's rows (text and icon), in page order; its place and size in the client area.
    PageRow rows[kPageCount];
    int listX;
    int listY;
    int listWidth;
    int listHeight;
    // The two buttons (60 x 23): texts, left edges and common top.
    const char* updateText;
    const char* cancelText;
    int updateX;
    int cancelX;
    int buttonY;
  };

  CSettingsPage* GetPage(int index) const {
    return index >= 0 && index < kPageCount ? m_pages[index].get() : nullptr;
  }

 protected:
  // `frame` lives as long as the program.
  CSettingsWnd(HWND owner, const Frame& frame);

  // Creates the window (style 0) with this object; one that cannot be made ends the program
  // through the exception box.
  HWND CreateFrame(const char* className, const char* title, int x, int y, int width, int height);
  // Takes the made pages (indexed by list row) and opens their dialogs, ending the program when one
  // is missing or its dialog cannot be made; then the page list, the two buttons, and page 0 shown.
  // `copy` is the settings copy the pages edit, which Update makes live.
  void BuildFrame(CSettingsPage* const (&pages)[kPageCount], CParm* copy);

  // WM_DESTROY, WM_PAINT, WM_DRAWITEM, WM_CLOSE and the commands of the list and the two buttons;
  // the rest goes to DefWindowProcA.
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Deletes the pages, which ends their dialogs.
  void On_Destroy();
  // Fills the client area with the button face; the pages are drawn over it.
  void On_Paint();
  void On_SelChange();
  // Both end in the owner's closing message, after which the object is gone.
  void On_Update();
  void On_Cancel();

 private:
  HWND m_owner;
  const Frame& m_frame;
  CListCtlCstm m_pageList;
  std::unique_ptr<CSettingsPage> m_pages[kPageCount];
  int m_currentPage;
  CParm* m_copy;
};
