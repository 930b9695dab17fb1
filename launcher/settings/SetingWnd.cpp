// The design window: its frame's settings, the preview beside the pages, and the preview rebuilt
// after each change.
#include "SetingWnd.h"

#include "App.h"
#include "Parm.h"
#include "SampleView.h"
#include "SetingWndPages.h"
#include "SetingWndRes.h"
#include "SettingsPages.h"
#include "TopWnd.h"
#include "resource.h"

namespace {

// The new look reaches the panels' backgrounds and the caption strip before they are rebuilt.
void ReloadTopBitmaps() {
  if (!g_TopWnd) return;
  g_TopWnd->LoadPanelBitmap();
  g_TopWnd->LoadCaptionBitmap();
}

const CSettingsWnd::Frame kDesignFrame = {
    "CSetingWnd::CSetingWnd",
    "CSetingWnd::On_Create",
    WM_DESIGNWNDCLOSED,
    launcherlogic::kDesignOwnedSettings,
    launcherlogic::kDesignOwnedSettingCount,
    &ReloadTopBitmaps,
    // Page list: rows, then place and size.
    {{"ﾎﾞﾀﾝ", IDI_PAGE_BUTTON},
     {"ﾊﾟﾈﾙ", IDI_PAGE_PANEL},
     {"ｷｬﾌﾟｼｮﾝ", IDI_PAGE_CAPTION},
     {"ﾂｰﾙﾁｯﾌﾟ", IDI_PAGE_TOOLTIP}},
    3,
    6,
    100,
    260,
    // Buttons: texts, left edges, top.
    "更  新",
    "取  消",
    460,
    540,
    310,
};

}  // namespace

CSetingWnd::CSetingWnd(HWND owner, int x, int y, CParm* settings)
    : CSettingsWnd(owner, kDesignFrame),
      CSetingMediator(settings ? settings->Clone() : new CParm),
      m_preview(nullptr) {
  HWND window = CreateFrame(kClassName, "Tavrin デザイン設定", x, y, 10, 10);
  MoveWindow(window, x, y, 630, 370, TRUE);
}

CSetingWnd::~CSetingWnd() = default;

void CSetingWnd::Changed() {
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
    case WM_ERASEBKGND:
      return 0;
    default:
      break;
  }
  return CSettingsWnd::WndProc(window, message, wParam, lParam);
}

void CSetingWnd::On_Create() {
  HWND window = GetHwnd();
  m_preview = new CSampleView(window, 430, 10, 190, 220);
  BuildFrame({new CSetingWndButtonPanel(this, window), new CSetingWndDirPanel(this, window),
              new CSetingWndCaptionPanel(this, window), new CSetingWndTooltipPanel(this, window)},
             GetParm());
  m_preview->Rebuild(GetParm());
}

void CSetingWnd::On_Destroy() {
  if (m_preview) {
    m_preview->Destroy();
    delete m_preview;
    m_preview = nullptr;
  }
}
