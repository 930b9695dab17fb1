// The design window: creation of the preview, the pages, the page list and the two buttons; page
// switching; Update and Cancel.
#include "SetingWnd.h"

#include "App.h"
#include "Parm.h"
#include "SampleView.h"
#include "SetingWndPages.h"
#include "SetingWndRes.h"
#include "SettingsPages.h"
#include "TopWnd.h"
#include "UserException.h"
#include "resource.h"

// Runs the design window over a private clone of the settings, or over fresh ones when none are
// given. Creating the window triggers On_Create, which builds the preview, the four pages, the
// icon list and the buttons. Pages edit the clone and report through Changed, which redraws the
// preview; the list decides which page is visible. Update saves the pages and merges the clone
// into the program's settings, Cancel leaves those settings alone, and both finish by notifying
// the owner.
CSetingWnd::CSetingWnd(HWND owner, int x, int y, CParm* settings)
    : CSetingMediator(settings ? settings->Clone() : new CParm),
      m_owner(owner),
      m_currentPage(0),
      m_pages{},
      m_preview(nullptr) {
  // WM_CREATE arrives before this call returns, so On_Create runs inside the constructor. The
  // members it relies on must therefore be set in the initialiser list, and an override in a
  // derived class would not be reached yet.
  HWND window = Create(kClassName, "Tavrin デザイン設定", 0, x, y, 10, 10, owner, nullptr,
                       SettingsInstance(), this);
  if (!window) {
    toollib::UserException error("CSetingWnd::CSetingWnd", IDS_ERR_CREATEWINDOW, SettingsInstance(),
                                 0);
    App::FatalError(error.what());
  }
  MoveWindow(window, x, y, 630, 370, TRUE);
}

CSetingWnd::~CSetingWnd() = default;

void CSetingWnd::Changed() {
  // There is no preview before On_Create has made it or after On_Destroy has dropped it; a page
  // reporting a change at such a time is ignored.
  if (!m_preview) return;
  m_preview->Rebuild(GetParm());
  m_preview->Redraw();
}

LRESULT CSetingWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      On_Create();
      break;
    case WM_DESTROY:
      On_Destroy();
      break;
    case WM_PAINT:
      On_Paint();
      return 0;
    case WM_ERASEBKGND:
      // On_Paint fills the whole client area itself, so erasing first would only add flicker.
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
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_SETING_UPDATE:
          On_Update();
          // The object is gone: only the platform's default may run now.
          return 0;
        case IDC_SETING_CANCEL:
          On_Cancel();
          return 0;
        case IDC_SETING_PAGELIST:
          // The list box sends its other notifications under the same id; only a changed selection
          // may switch pages.
          if (HIWORD(wParam) == LBN_SELCHANGE) On_SelChange();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void CSetingWnd::On_Create() {
  HWND window = GetHwnd();
  // The preview comes before the pages, so that a change reported while a page opens already finds
  // it.
  m_preview = new CSampleView(window, 430, 10, 190, 220);
  // The index here must match the row order of the list below: On_SelChange uses the selected row
  // directly as the page index.
  m_pages[0] = new CSetingWndButtonPanel(this, window);
  m_pages[1] = new CSetingWndDirPanel(this, window);
  m_pages[2] = new CSetingWndCaptionPanel(this, window);
  m_pages[3] = new CSetingWndTooltipPanel(this, window);
  for (CSettingsPage* page : m_pages) {
    if (!page || !page->Open()) {
      toollib::UserException error("CSetingWnd::On_Create", IDS_ERR_NEW, SettingsInstance(), 0);
      App::FatalError(error.what());
    }
  }

  HINSTANCE instance = SettingsInstance();
  m_pageList.Create(0, 3, 6, 100, 260, window, instance, IDC_SETING_PAGELIST);
  const struct {
    const char* text;
    int icon;
  } rows[kPageCount] = {{"ﾎﾞﾀﾝ", IDI_PAGE_BUTTON},
                        {"ﾊﾟﾈﾙ", IDI_PAGE_PANEL},
                        {"ｷｬﾌﾟｼｮﾝ", IDI_PAGE_CAPTION},
                        {"ﾂｰﾙﾁｯﾌﾟ", IDI_PAGE_TOOLTIP}};
  for (const auto& row : rows) {
    // LR_SHARED leaves the icon with the system, so it must not be destroyed here.
    HICON icon = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(row.icon), IMAGE_ICON, 32, 32, LR_SHARED));
    m_pageList.AddItem({row.text, icon});
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so On_SelChange does not run and the first page has to be
  // shown by hand further down.
  SendMessageA(m_pageList.GetHwnd(), LB_SETCURSEL, 0, 0);

  const struct {
    const char* text;
    int id;
    int x;
  } buttons[] = {{"更  新", IDC_SETING_UPDATE, 460}, {"取  消", IDC_SETING_CANCEL, 540}};
  for (const auto& button : buttons) {
    AddChild(
        button.id,
        CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, button.x, 310,
                        60, 23, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                        instance, nullptr));
  }

  m_pages[0]->Show(SW_SHOWNORMAL);
  m_currentPage = 0;
  m_preview->Rebuild(GetParm());
}

void CSetingWnd::On_Destroy() {
  // The preview goes first and its pointer is cleared, so a Changed call from a page being deleted
  // does not reach a dead object.
  if (m_preview) {
    m_preview->Destroy();
    delete m_preview;
    m_preview = nullptr;
  }
  // Taken by reference so that the array itself is cleared; GetPage then returns nullptr instead
  // of a deleted page.
  for (CSettingsPage*& page : m_pages) {
    delete page;
    page = nullptr;
  }
}

void CSetingWnd::On_Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(GetHwnd(), &paint);
  if (!dc) return;
  RECT client = {0, 0, 0, 0};
  GetClientRect(GetHwnd(), &client);
  // A system colour brush belongs to the system and is not deleted.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(GetHwnd(), &paint);
}

void CSetingWnd::On_SelChange() {
  const int selected = static_cast<int>(SendMessageA(m_pageList.GetHwnd(), LB_GETCURSEL, 0, 0));
  // With nothing selected LB_GETCURSEL gives -1, which must not become an index. Choosing the
  // current row again would only hide and show the same page.
  if (selected == m_currentPage || selected < 0 || selected >= kPageCount) return;
  m_pages[m_currentPage]->Show(SW_HIDE);
  m_currentPage = selected;
  m_pages[m_currentPage]->Show(SW_SHOWNORMAL);
}

void CSetingWnd::On_Update() {
  // Every page, not only the one on screen: text typed on a page that was left counts too.
  for (CSettingsPage* page : m_pages) {
    if (page) page->Save();
  }
  if (g_App && g_App->GetParm()) {
    // The program's settings are read afresh, because the clone dates from the opening of the
    // window and may be behind in settings that are not the design's own.
    CParm* merged = launcherlogic::MergeOwnedSettings(*g_App->GetParm(), *GetParm(),
                                                      launcherlogic::kDesignOwnedSettings,
                                                      launcherlogic::kDesignOwnedSettingCount);
    g_App->SetParm(merged);
    delete merged;
    if (g_TopWnd) {
      // The bitmaps are reloaded only after SetParm, so that the new settings are in place by
      // then.
      g_TopWnd->LoadPanelBitmap();
      g_TopWnd->LoadCaptionBitmap();
    }
    g_App->SetRoot(nullptr);
  }
  SendMessageA(m_owner, WM_DESIGNWNDCLOSED, 0, 0);
}

// Nothing has to be undone: the pages wrote only to the clone, which is dropped unmerged.
void CSetingWnd::On_Cancel() {
  SendMessageA(m_owner, WM_DESIGNWNDCLOSED, 0, 0);
}
