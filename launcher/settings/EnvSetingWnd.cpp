// The behaviour window and its pages: the frame's settings, the window's own messages, and loading
// and saving the pages.
#include "EnvSetingWnd.h"

#include "Parm.h"
#include "ParmId.h"
#include "SetingWndRes.h"
#include "SettingsPages.h"
#include "resource.h"

// ---- Pages
// ---------------------------------------------------------------------------------------

void CEnvSetingPage::Load() {
  // m_checkCount is the length of the page's own table, which the constructor template takes from
  // the array type, so the loop stays in step when a row is added to the table.
  for (std::size_t i = 0; i < m_checkCount; ++i) {
    LoadCheck(m_checks[i].controlId, m_checks[i].settingId);
  }
}

bool CEnvSetingPage::Save() {
  for (std::size_t i = 0; i < m_checkCount; ++i) {
    SaveCheck(m_checks[i].controlId, m_checks[i].settingId);
  }
  // A check box holds nothing that could be refused, so the answer is fixed; the pages that
  // override Save hand it on.
  return true;
}

CEnvSetingWndAll::CEnvSetingWndAll(HWND parent, CParm* settings)
    : CEnvSetingPage(parent, IDD_ENV_ALL, settings, launcherlogic::kEnvAllChecks) {}

void CEnvSetingWndAll::Load() {
  CEnvSetingPage::Load();
  HWND mode = Item(IDC_ALL_IDLEMODE);
  // The order of the entries is their meaning: the index chosen here (0, 1 or 2) is what
  // IdleActionEntry answers in Load and what IdleActionSettings takes in Save. They must be added
  // before CB_SETCURSEL, which fails for an index the list does not hold yet.
  for (const char* entry :
       {"自動処理無し", "指定秒未処理の場合、縮小表示へ", "指定秒未処理の場合、半透明表示へ"}) {
    SendMessageA(mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  LoadNumber(IDC_ALL_IDLESECONDS, IDC_ALL_IDLESPIN, IDS_SPANELCHGTIMER);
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
  // With nothing selected CB_GETCURSEL answers CB_ERR (-1), which is taken as entry 0, no
  // automatic action. One entry sets both settings together, so the pair stored is the one that
  // belongs to that entry.
  launcherlogic::IdleActionSettings(entry < 0 ? 0 : entry, &captionOnly, &autoAlpha);
  m_settings->SetParmInt(IDS_SCAPTIONONLY, captionOnly);
  m_settings->SetParmInt(IDS_SAUTOALPHA, autoAlpha);
  return CEnvSetingPage::Save();
}

CEnvSetingWndSubPanel::CEnvSetingWndSubPanel(HWND parent, CParm* settings)
    : CEnvSetingPage(parent, IDD_ENV_SUBPANEL, settings, launcherlogic::kEnvSubPanelChecks) {}

CEnvSetingWndMouseAction::CEnvSetingWndMouseAction(HWND parent, CParm* settings)
    : CEnvSetingPage(parent, IDD_ENV_MOUSE, settings, launcherlogic::kEnvMouseEdgeChecks) {}

void CEnvSetingWndMouseAction::Load() {
  LoadCheck(IDC_MOUSE_MOVECURSOR, IDS_SMOVECUR);
  LoadCheck(IDC_MOUSE_MOVEPANEL, IDS_SMOVEPANEL);
  // The third choice has no setting of its own: it is shown as chosen when both stored settings
  // are off, for instance 0 and 0. The two boxes must therefore be loaded first. Save needs no
  // line for it, because storing the other two as off already says it.
  const bool neither = !IsChecked(IDC_MOUSE_MOVECURSOR) && !IsChecked(IDC_MOUSE_MOVEPANEL);
  CheckDlgButton(GetHwnd(), IDC_MOUSE_SHOWONLY, neither ? BST_CHECKED : BST_UNCHECKED);
  CEnvSetingPage::Load();
}

bool CEnvSetingWndMouseAction::Save() {
  SaveCheck(IDC_MOUSE_MOVECURSOR, IDS_SMOVECUR);
  SaveCheck(IDC_MOUSE_MOVEPANEL, IDS_SMOVEPANEL);
  return CEnvSetingPage::Save();
}

CEnvSetingWndKeyAction::CEnvSetingWndKeyAction(HWND parent, CParm* settings)
    : CEnvSetingPage(parent, IDD_ENV_KEY, settings, launcherlogic::kEnvKeyChecks) {}

// ---- Window
// --------------------------------------------------------------------------------------

namespace {

// The rows of the page list stand in the same order as the pages that On_Create passes to
// BuildFrame; a page added or moved must change in both places.
const CSettingsWnd::Frame kEnvFrame = {
    "CEnvSetingWnd::CEnvSetingWnd",
    "CEnvSetingWnd::On_Create",
    WM_ENVWNDCLOSED,
    launcherlogic::kEnvOwnedSettings,
    launcherlogic::kEnvOwnedSettingCount,
    nullptr,
    // Page list: rows, then place and size.
    {{"全体", IDI_TAVRIN},
     {"ｻﾌﾞﾊﾟﾈﾙ", IDI_PAGE_SUBPANEL},
     {"ﾏｳｽ", IDI_PAGE_MOUSE},
     {"ｷｰﾎﾞｰﾄﾞ", IDI_PAGE_KEYBOARD}},
    10,
    20,
    100,
    200,
    // Buttons: texts, left edges, top.
    "更　新",
    "取　消",
    300,
    380,
    255,
};

}  // namespace

// The pages edit a clone, so the caller's settings stay untouched by their saves; a null argument
// gives a fresh CParm. The clone must exist before CreateFrame, because On_Create, run at
// WM_CREATE, hands it to the pages.
CEnvSetingWnd::CEnvSetingWnd(HWND parent, int x, int y, CParm* settings)
    : CSettingsWnd(parent, kEnvFrame), m_settings(settings ? settings->Clone() : new CParm) {
  CreateFrame(kClassName, "Tavrin 動作設定", x, y, 450, 310);
}

CEnvSetingWnd::~CEnvSetingWnd() {
  delete m_settings;
}

LRESULT CEnvSetingWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      On_Create();
      break;
    case WM_NCHITTEST: {
      const LRESULT hit = DefWindowProcA(window, message, wParam, lParam);
      // Answering HTCAPTION for the client area lets the user drag the window by its bare
      // background. The other hits, such as the borders, keep their meaning.
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // The hollow brush paints nothing behind a label, so with the transparent mode the blue text
      // stands directly on what the window shows there.
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    default:
      break;
  }
  return CSettingsWnd::WndProc(window, message, wParam, lParam);
}

void CEnvSetingWnd::On_Create() {
  HWND window = GetHwnd();
  BuildFrame(
      {new CEnvSetingWndAll(window, m_settings), new CEnvSetingWndSubPanel(window, m_settings),
       new CEnvSetingWndMouseAction(window, m_settings),
       new CEnvSetingWndKeyAction(window, m_settings)},
      m_settings);
}
