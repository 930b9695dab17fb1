// The settings windows' shared frame: creation, the page list and buttons, page switching, Update
// and Cancel.
#include "SettingsWnd.h"

#include "App.h"
#include "Parm.h"
#include "SetingWndRes.h"
#include "SettingsPages.h"
#include "UserException.h"
#include "resource.h"

namespace {

// Builds a window around four settings pages, switches between them and ends the edit. CreateFrame
// has to come before BuildFrame, which puts the pages, the list and the buttons into that window.
// A selection in the list swaps the visible page. Update saves the pages into the copy, merges the
// owned settings with the live ones and resets the root. Update and Cancel both finish by sending
// the closing message to the owner.
[[noreturn]] void FrameFailed(const char* location, UINT messageId) {
  toollib::UserException error(location, messageId, App::Instance(), 0);
  App::FatalError(error.what());
}

}  // namespace

CSettingsWnd::CSettingsWnd(HWND owner, const Frame& frame)
    : m_owner(owner), m_frame(frame), m_currentPage(0), m_copy(nullptr) {}

HWND CSettingsWnd::CreateFrame(const char* className, const char* title, int x, int y, int width,
                               int height) {
  HWND window =
      Create(className, title, 0, x, y, width, height, m_owner, nullptr, App::Instance(), this);
  if (!window) FrameFailed(m_frame.createLocation, IDS_ERR_CREATEWINDOW);
  return window;
}

void CSettingsWnd::BuildFrame(CSettingsPage* const (&pages)[kPageCount], CParm* copy) {
  HWND window = GetHwnd();
  m_copy = copy;
  // Ownership of all the pages is taken before the first one is opened; a null entry is caught by
  // the next loop and ends the program.
  for (int i = 0; i < kPageCount; ++i) m_pages[i].reset(pages[i]);
  for (const std::unique_ptr<CSettingsPage>& page : m_pages) {
    if (!page || !page->Open()) FrameFailed(m_frame.pagesLocation, IDS_ERR_NEW);
  }

  HINSTANCE instance = App::Instance();
  m_pageList.Create(0, m_frame.listX, m_frame.listY, m_frame.listWidth, m_frame.listHeight, window,
                    instance, IDC_SETING_PAGELIST);
  for (const Frame::PageRow& row : m_frame.rows) {
    // LR_SHARED leaves the icons to the system, so they must not be destroyed here.
    HICON icon = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(row.icon), IMAGE_ICON, 32, 32, LR_SHARED));
    m_pageList.AddItem({row.text, icon});
  }
  SendMessageA(m_pageList.GetHwnd(), LB_SETCURSEL, 0, 0);

  const struct {
    const char* text;
    int id;
    int x;
  } buttons[] = {{m_frame.updateText, IDC_SETING_UPDATE, m_frame.updateX},
                 {m_frame.cancelText, IDC_SETING_CANCEL, m_frame.cancelX}};
  for (const auto& button : buttons) {
    AddChild(button.id,
             CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, button.x,
                             m_frame.buttonY, 60, 23, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance,
                             nullptr));
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the first page has to be shown explicitly.
  m_pages[0]->Show(SW_SHOWNORMAL);
  m_currentPage = 0;
}

void CSettingsWnd::On_Destroy() {
  for (std::unique_ptr<CSettingsPage>& page : m_pages) page.reset();
}

LRESULT CSettingsWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A parent gets WM_DESTROY before its child windows do, so the page dialogs still exist when
    // their objects are deleted.
    case WM_DESTROY:
      On_Destroy();
      break;
    case WM_PAINT:
      On_Paint();
      return 0;
    case WM_DRAWITEM:
      if (wParam == IDC_SETING_PAGELIST) {
        m_pageList.DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      }
      return 0;
    case WM_CLOSE:
      // Alt+F4 and the like cancel, so that the top window learns the window is gone.
      On_Cancel();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDC_SETING_UPDATE) {
        On_Update();
      } else if (id == IDC_SETING_CANCEL) {
        On_Cancel();
      } else {
        if (id == IDC_SETING_PAGELIST && HIWORD(wParam) == LBN_SELCHANGE) On_SelChange();
        break;
      }
      // The object is gone: nothing of it may be reached any more.
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void CSettingsWnd::On_Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(GetHwnd(), &paint);
  if (!dc) return;
  RECT client = {0, 0, 0, 0};
  GetClientRect(GetHwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(GetHwnd(), &paint);
}

void CSettingsWnd::On_SelChange() {
  const int selected = static_cast<int>(SendMessageA(m_pageList.GetHwnd(), LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL gives LB_ERR (-1) when nothing is selected, which the lower bound rejects. Going
  // from row 0 to row 2 hides page 0, stores 2 and shows page 2; choosing row 2 again does
  // nothing.
  if (selected == m_currentPage || selected < 0 || selected >= kPageCount) return;
  m_pages[m_currentPage]->Show(SW_HIDE);
  m_currentPage = selected;
  m_pages[m_currentPage]->Show(SW_SHOWNORMAL);
}

void CSettingsWnd::On_Update() {
  // Every page, not only the one on screen: text typed on a page that was left counts too.
  for (const std::unique_ptr<CSettingsPage>& page : m_pages) {
    if (page) page->Save();
  }
  if (g_App && g_App->GetParm() && m_copy) {
    // The merge must follow the Save loop, because it reads the copy the pages have just written.
    // The hook runs once the merged settings are set and before the root is reset.
    CParm* merged = launcherlogic::MergeOwnedSettings(
        *g_App->GetParm(), *m_copy, m_frame.ownedSettings, m_frame.ownedSettingCount);
    g_App->SetParm(merged);
    delete merged;
    if (m_frame.beforeRebuild) m_frame.beforeRebuild();
    g_App->SetRoot(nullptr);
  }
  // Sent outside the condition, so the owner can close the window even when there was nothing to
  // merge.
  SendMessageA(m_owner, m_frame.closedMessage, 0, 0);
}

void CSettingsWnd::On_Cancel() {
  SendMessageA(m_owner, m_frame.closedMessage, 0, 0);
}
