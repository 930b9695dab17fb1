// The behaviour window and its pages: creation, page switching, loading and saving the pages,
// Update and Cancel.
#include "EnvSetingWnd.h"

#include "App.h"
#include "Parm.h"
#include "ParmId.h"
#include "SetingWndRes.h"
#include "SettingsPages.h"
#include "UserException.h"
#include "resource.h"

// ---- Pages
// ---------------------------------------------------------------------------------------

CEnvSetingWndAll::CEnvSetingWndAll(HWND parent, CParm* settings)
    : CSettingsPage(parent, IDD_ENV_ALL, settings) {}

// The idle modes are known by their row number alone: Save turns the selected row back into
// settings, so the order of these texts has to agree with IdleActionEntry and IdleActionSettings.
void CEnvSetingWndAll::Load() {
  HWND mode = Item(IDC_ALL_IDLEMODE);
  for (const char* entry :
       {"自動処理無し", "指定秒未処理の場合、縮小表示へ", "指定秒未処理の場合、半透明表示へ"}) {
    SendMessageA(mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  for (const auto& check : launcherlogic::kEnvAllChecks)
    LoadCheck(check.controlId, check.settingId);
  LoadNumber(IDC_ALL_IDLESECONDS, IDC_ALL_IDLESPIN, IDS_SPANELCHGTIMER);
  // One list row stands for two settings, so both are read to find the row to select.
  SendMessageA(mode, CB_SETCURSEL,
               launcherlogic::IdleActionEntry(m_settings->GetParmInt(IDS_SCAPTIONONLY),
                                              m_settings->GetParmInt(IDS_SAUTOALPHA)),
               0);
}

bool CEnvSetingWndAll::Save() {
  SaveNumber(IDC_ALL_IDLESECONDS, IDS_SPANELCHGTIMER);
  int captionOnly = 0;
  int autoAlpha = 0;
  const int entry =
      static_cast<int>(SendDlgItemMessageA(GetHwnd(), IDC_ALL_IDLEMODE, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL answers -1 when no row is selected; that counts as row 0, no automatic action.
  launcherlogic::IdleActionSettings(entry < 0 ? 0 : entry, &captionOnly, &autoAlpha);
  // This changes only the settings object the window gave its pages. The application's settings
  // stay as they are until On_Update merges the two.
  m_settings->SetParmInt(IDS_SCAPTIONONLY, captionOnly);
  m_settings->SetParmInt(IDS_SAUTOALPHA, autoAlpha);
  for (const auto& check : launcherlogic::kEnvAllChecks)
    SaveCheck(check.controlId, check.settingId);
  return true;
}

CEnvSetingWndSubPanel::CEnvSetingWndSubPanel(HWND parent, CParm* settings)
    : CSettingsPage(parent, IDD_ENV_SUBPANEL, settings) {}

void CEnvSetingWndSubPanel::Load() {
  for (const auto& check : launcherlogic::kEnvSubPanelChecks) {
    LoadCheck(check.controlId, check.settingId);
  }
}

bool CEnvSetingWndSubPanel::Save() {
  for (const auto& check : launcherlogic::kEnvSubPanelChecks) {
    SaveCheck(check.controlId, check.settingId);
  }
  return true;
}

CEnvSetingWndMouseAction::CEnvSetingWndMouseAction(HWND parent, CParm* settings)
    : CSettingsPage(parent, IDD_ENV_MOUSE, settings) {}

void CEnvSetingWndMouseAction::Load() {
  LoadCheck(IDC_MOUSE_MOVECURSOR, IDS_SMOVECUR);
  LoadCheck(IDC_MOUSE_MOVEPANEL, IDS_SMOVEPANEL);
  // The third choice has no setting of its own: it is checked when the other two are off. Their
  // controls are read here, so both LoadCheck calls must come first. Save likewise stores just the
  // two, and choosing the third is kept as both being off.
  const bool neither = !IsChecked(IDC_MOUSE_MOVECURSOR) && !IsChecked(IDC_MOUSE_MOVEPANEL);
  CheckDlgButton(GetHwnd(), IDC_MOUSE_SHOWONLY, neither ? BST_CHECKED : BST_UNCHECKED);
  for (const auto& check : launcherlogic::kEnvMouseEdgeChecks) {
    LoadCheck(check.controlId, check.settingId);
  }
}

bool CEnvSetingWndMouseAction::Save() {
  SaveCheck(IDC_MOUSE_MOVECURSOR, IDS_SMOVECUR);
  SaveCheck(IDC_MOUSE_MOVEPANEL, IDS_SMOVEPANEL);
  for (const auto& check : launcherlogic::kEnvMouseEdgeChecks) {
    SaveCheck(check.controlId, check.settingId);
  }
  return true;
}

CEnvSetingWndKeyAction::CEnvSetingWndKeyAction(HWND parent, CParm* settings)
    : CSettingsPage(parent, IDD_ENV_KEY, settings) {}

void CEnvSetingWndKeyAction::Load() {
  for (const auto& check : launcherlogic::kEnvKeyChecks)
    LoadCheck(check.controlId, check.settingId);
}

bool CEnvSetingWndKeyAction::Save() {
  for (const auto& check : launcherlogic::kEnvKeyChecks)
    SaveCheck(check.controlId, check.settingId);
  return true;
}

// ---- Window
// --------------------------------------------------------------------------------------

CEnvSetingWnd::CEnvSetingWnd(HWND parent, int x, int y, CParm* settings)
    : m_owner(parent),
      m_settings(settings ? settings->Clone() : new CParm),
      m_pages{},
      m_currentPage(0) {
  // WM_CREATE arrives inside this call, so On_Create builds the pages before the constructor ends;
  // the settings copy they receive must exist by now.
  if (!Create(kClassName, "Tavrin 動作設定", 0, x, y, 450, 310, parent, nullptr, SettingsInstance(),
              this)) {
    toollib::UserException error("CEnvSetingWnd::CEnvSetingWnd", IDS_ERR_CREATEWINDOW,
                                 SettingsInstance(), 0);
    App::FatalError(error.what());
  }
}

CEnvSetingWnd::~CEnvSetingWnd() {
  // The pages work on this same copy and are deleted at WM_DESTROY, so the window has to be
  // destroyed before the object is deleted.
  delete m_settings;
}

LRESULT CEnvSetingWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      On_Create();
      break;
    case WM_DESTROY:
      On_Destroy();
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (HDC dc = BeginPaint(window, &paint)) {
        RECT client = {0, 0, 0, 0};
        GetClientRect(window, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(window, &paint);
      }
      return 0;
    }
    case WM_DRAWITEM:
      if (wParam == IDC_SETING_PAGELIST) {
        m_pageList.DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      }
      return 0;
    case WM_NCHITTEST: {
      // Free client area is reported as caption, which lets the user drag the window by its
      // background.
      const LRESULT hit = DefWindowProcA(window, message, wParam, lParam);
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_CTLCOLORSTATIC:
      // Labels are drawn in blue without a background of their own; the null brush leaves the face
      // colour painted at WM_PAINT visible behind them.
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_CLOSE:
      // Alt+F4 and the like cancel, so that the top window learns the window is gone.
      On_Cancel();
      // Returning here keeps DefWindowProc from destroying the window by itself; its end is left
      // to the owner that On_Cancel notifies.
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_SETING_UPDATE:
          On_Update();
          // The object is gone: nothing of it may be reached any more.
          return 0;
        case IDC_SETING_CANCEL:
          On_Cancel();
          return 0;
        case IDC_SETING_PAGELIST:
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

void CEnvSetingWnd::On_Create() {
  HWND window = GetHwnd();
  // The position in this array is the page's row in the list below: On_SelChange uses the selected
  // row directly as the index, so both orders must change together. All four pages share one
  // settings copy.
  m_pages[0] = new CEnvSetingWndAll(window, m_settings);
  m_pages[1] = new CEnvSetingWndSubPanel(window, m_settings);
  m_pages[2] = new CEnvSetingWndMouseAction(window, m_settings);
  m_pages[3] = new CEnvSetingWndKeyAction(window, m_settings);
  for (CSettingsPage* page : m_pages) {
    if (!page || !page->Open()) {
      toollib::UserException error("CEnvSetingWnd::On_Create", IDS_ERR_NEW, SettingsInstance(), 0);
      App::FatalError(error.what());
    }
  }

  HINSTANCE instance = SettingsInstance();
  m_pageList.Create(0, 10, 20, 100, 200, window, instance, IDC_SETING_PAGELIST);
  const struct {
    const char* text;
    int icon;
  } rows[kPageCount] = {{"全体", IDI_TAVRIN},
                        {"ｻﾌﾞﾊﾟﾈﾙ", IDI_PAGE_SUBPANEL},
                        {"ﾏｳｽ", IDI_PAGE_MOUSE},
                        {"ｷｰﾎﾞｰﾄﾞ", IDI_PAGE_KEYBOARD}};
  for (const auto& row : rows) {
    HICON icon = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(row.icon), IMAGE_ICON, 32, 32, LR_SHARED));
    m_pageList.AddItem({row.text, icon});
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not reach On_SelChange; the first page is
  // therefore shown by hand at the end.
  SendMessageA(m_pageList.GetHwnd(), LB_SETCURSEL, 0, 0);

  const struct {
    const char* text;
    int id;
    int x;
  } buttons[] = {{"更　新", IDC_SETING_UPDATE, 300}, {"取　消", IDC_SETING_CANCEL, 380}};
  for (const auto& button : buttons) {
    AddChild(
        button.id,
        CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, button.x, 255,
                        60, 23, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                        instance, nullptr));
  }
  m_pages[0]->Show(SW_SHOWNORMAL);
  m_currentPage = 0;
}

void CEnvSetingWnd::On_Destroy() {
  // Taken by reference so that the array entry itself becomes null and no deleted page stays
  // reachable.
  for (CSettingsPage*& page : m_pages) {
    delete page;
    page = nullptr;
  }
}

void CEnvSetingWnd::On_SelChange() {
  const int selected = static_cast<int>(SendMessageA(m_pageList.GetHwnd(), LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL answers -1 when nothing is selected, which must not become an index. Selecting
  // the current page again is ignored, as it would only hide and show it.
  if (selected == m_currentPage || selected < 0 || selected >= kPageCount) return;
  m_pages[m_currentPage]->Show(SW_HIDE);
  m_currentPage = selected;
  m_pages[m_currentPage]->Show(SW_SHOWNORMAL);
}

// Collects every page into the window's copy first, then merges that copy with the application's
// present settings under the list of settings this window owns. The copy is not installed as a
// whole, since it dates from when the window was opened.
void CEnvSetingWnd::On_Update() {
  for (CSettingsPage* page : m_pages) {
    if (page) page->Save();
  }
  if (g_App && g_App->GetParm()) {
    CParm* merged = launcherlogic::MergeOwnedSettings(*g_App->GetParm(), *m_settings,
                                                      launcherlogic::kEnvOwnedSettings,
                                                      launcherlogic::kEnvOwnedSettingCount);
    g_App->SetParm(merged);
    // The merged object still belongs to this method after SetParm, which therefore must not keep
    // the pointer.
    delete merged;
    g_App->SetRoot(nullptr);
  }
  // This has to stay the last step: SendMessage returns only after the owner has handled the
  // message, and by then this object may not be touched.
  SendMessageA(m_owner, WM_ENVWNDCLOSED, 0, 0);
}

// No page is saved and the application's settings are not touched, so the edits are dropped
// together with the window's controls and copy.
void CEnvSetingWnd::On_Cancel() {
  SendMessageA(m_owner, WM_ENVWNDCLOSED, 0, 0);
}
