// The CPU meter's settings dialog (see GaugeDlg.h).
#include "GaugeDlg.h"

#include <commdlg.h>

#include "PluginGuard.h"

namespace {

// The colour chooser's custom colours, kept for the library's life.
COLORREF g_customColours[16] = {};

}  // namespace

// m_setting is the working copy that the controls change, while m_text keeps the given text until
// OnOK, so a cancelled dialog leaves it as it was.
CGaugeDlg::CGaugeDlg(HINSTANCE module, HWND owner, const std::string& text)
    : m_module(module),
      m_owner(owner),
      m_text(text),
      m_setting(text),
      m_foregroundBrush(nullptr),
      m_backgroundBrush(nullptr) {}

CGaugeDlg::~CGaugeDlg() {
  FreeBrushes();
}

// Clears the handles after deleting, because OnInit, WM_DESTROY and the destructor all come here
// and a second call must find nothing to free.
void CGaugeDlg::FreeBrushes() {
  if (m_foregroundBrush) DeleteObject(m_foregroundBrush);
  if (m_backgroundBrush) DeleteObject(m_backgroundBrush);
  m_foregroundBrush = m_backgroundBrush = nullptr;
}

int CGaugeDlg::Run() {
  const INT_PTR result = DialogBoxParamA(m_module, MAKEINTRESOURCEA(IDD_GAUGE), m_owner, &DlgProc,
                                         reinterpret_cast<LPARAM>(this));
  return result == 0 ? 0 : -1;
}

INT_PTR CALLBACK CGaugeDlg::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>(FALSE, [&]() -> INT_PTR {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      reinterpret_cast<CGaugeDlg*>(lParam)->OnInit(dialog);
      return TRUE;
    }
    auto* self = reinterpret_cast<CGaugeDlg*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Messages such as WM_SETFONT come before WM_INITDIALOG, when the slot is still zero; they go
    // to the default handling.
    if (!self) return FALSE;
    switch (message) {
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDOK:
            self->OnOK(dialog);
            return TRUE;
          case IDCANCEL:
            EndDialog(dialog, -1);
            return TRUE;
          case IDC_GAUGE_FOREGROUND:
          case IDC_GAUGE_BACKGROUND:
            self->OnColor(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
      case WM_CTLCOLORSTATIC:
        // This message's brush is returned straight from the procedure, not through
        // DWLP_MSGRESULT.
        return self->OnCtlColorStatic(reinterpret_cast<HWND>(lParam));
      case WM_DESTROY:
        self->FreeBrushes();
        return FALSE;
    }
    return FALSE;
  });
}

void CGaugeDlg::OnInit(HWND dialog) {
  // 0 selects the bar and any other number the fire, so an unexpected value in the text still
  // checks one button.
  CheckRadioButton(dialog, IDC_GAUGE_BAR, IDC_GAUGE_FIRE,
                   m_setting.Get(gaugelet::kIdStyle) == 0 ? IDC_GAUGE_BAR : IDC_GAUGE_FIRE);
  FreeBrushes();
  m_foregroundBrush =
      CreateSolidBrush(static_cast<COLORREF>(m_setting.Get(gaugelet::kIdForeground)));
  m_backgroundBrush =
      CreateSolidBrush(static_cast<COLORREF>(m_setting.Get(gaugelet::kIdBackground)));
  // The frame flag is stored inverted: 0 is a checked box, and OnOK writes it back the same way.
  CheckDlgButton(dialog, IDC_GAUGE_FRAME,
                 m_setting.Get(gaugelet::kIdFrame) == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CGaugeDlg::OnColor(HWND dialog, int id) {
  const int settingId =
      id == IDC_GAUGE_FOREGROUND ? gaugelet::kIdForeground : gaugelet::kIdBackground;
  CHOOSECOLORA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = dialog;
  choose.rgbResult = static_cast<COLORREF>(m_setting.Get(settingId));
  choose.lpCustColors = g_customColours;
  // Makes the chooser start at rgbResult, the current colour.
  choose.Flags = CC_RGBINIT;
  // Cancel and failure both end here, with setting and brush untouched.
  if (!ChooseColorA(&choose)) return;
  m_setting.Set(settingId, static_cast<int>(choose.rgbResult));
  // A reference, so that the new brush lands in the member that OnCtlColorStatic hands out.
  HBRUSH& brush = id == IDC_GAUGE_FOREGROUND ? m_foregroundBrush : m_backgroundBrush;
  if (brush) DeleteObject(brush);
  brush = CreateSolidBrush(choose.rgbResult);
  InvalidateRect(dialog, nullptr, TRUE);
}

void CGaugeDlg::OnOK(HWND dialog) {
  m_setting.Set(gaugelet::kIdStyle, IsDlgButtonChecked(dialog, IDC_GAUGE_BAR) ? 0 : 1);
  m_setting.Set(gaugelet::kIdFrame, IsDlgButtonChecked(dialog, IDC_GAUGE_FRAME) ? 0 : 1);
  m_text = m_setting.Format();
  EndDialog(dialog, 0);
}

INT_PTR CGaugeDlg::OnCtlColorStatic(HWND control) {
  switch (GetDlgCtrlID(control)) {
    case IDC_GAUGE_FOREGROUND_SAMPLE:
      return reinterpret_cast<INT_PTR>(m_foregroundBrush);
    case IDC_GAUGE_BACKGROUND_SAMPLE:
      return reinterpret_cast<INT_PTR>(m_backgroundBrush);
  }
  // 0 means no brush from here: the other static controls are then painted as usual.
  return 0;
}
