// The shared behaviour of the settings pages.
#include "SettingsPage.h"

#include <commctrl.h>

#include <string>

#include "App.h"
#include "Parm.h"
#include "SettingsPages.h"

// Runs the modeless dialog of a settings page and moves values between its controls and the
// settings copy. Open creates the dialog, and WM_INITDIALOG then calls the page's Load. The page
// is asked through OnMessage before the default answers apply. The Load and Save helpers pair a
// control id with a setting id, and numeric fields take their limits from FindNumericField.
CSettingsPage::CSettingsPage(HWND parent, int templateId, CParm* settings)
    : m_settings(settings), m_parent(parent), m_templateId(templateId), m_sampleBrush(nullptr) {}

bool CSettingsPage::Open() {
  Create(App::Instance(), MAKEINTRESOURCEA(m_templateId), m_parent, false);
  return GetHwnd() != nullptr;
}

CSettingsPage::~CSettingsPage() {
  if (m_sampleBrush) DeleteObject(m_sampleBrush);
}

void CSettingsPage::Show(int showCommand) {
  CDlgBase::Show(showCommand);
}

INT_PTR CSettingsPage::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR answer = 0;
  switch (message) {
    case WM_INITDIALOG:
      Load();
      return 0;
    case WM_ERASEBKGND:
      // The window's button-face fill shows through.
      return 1;
    // The page's OnMessage is asked first, then SampleBrush. A control that neither claims becomes
    // a blue label with a hollow brush, so the parent's fill stays visible behind the text.
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      HWND control = reinterpret_cast<HWND>(lParam);
      if (OnMessage(message, wParam, lParam, &answer)) return answer;
      if (HBRUSH sample = SampleBrush(control)) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(sample);
      }
      SetTextColor(dc, RGB(0, 0, 255));
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    default:
      if (OnMessage(message, wParam, lParam, &answer)) return answer;
      (void)dialog;
      return 0;
  }
}

HBRUSH CSettingsPage::SampleBrushOf(COLORREF colour) {
  // The previous handle dies here, so a returned brush is good only until the next call, even for
  // the same colour.
  if (m_sampleBrush) DeleteObject(m_sampleBrush);
  m_sampleBrush = CreateSolidBrush(colour);
  return m_sampleBrush;
}

void CSettingsPage::LoadCheck(int controlId, int settingId) {
  CheckDlgButton(
      GetHwnd(), controlId,
      launcherlogic::IsTicked(m_settings->GetParmInt(settingId)) ? BST_CHECKED : BST_UNCHECKED);
}

void CSettingsPage::SaveCheck(int controlId, int settingId) {
  m_settings->SetParmInt(settingId, IsChecked(controlId) ? 1 : 0);
}

bool CSettingsPage::IsChecked(int controlId) const {
  return IsDlgButtonChecked(GetHwnd(), controlId) == BST_CHECKED;
}

void CSettingsPage::LoadNumber(int controlId, int spinId, int settingId) {
  if (const launcherlogic::NumericField* field =
          launcherlogic::FindNumericField(controlId, settingId)) {
    // UDM_SETRANGE wants the upper limit in the low word and the lower limit in the high word.
    // Without a matching field the range is left alone, but the number is still shown.
    SendDlgItemMessageA(GetHwnd(), spinId, UDM_SETRANGE, 0,
                        MAKELPARAM(field->offeredMax, field->offeredMin));
  }
  SetDlgItemTextA(GetHwnd(), controlId, std::to_string(m_settings->GetParmInt(settingId)).c_str());
}

void CSettingsPage::SaveNumber(int controlId, int settingId) {
  const launcherlogic::NumericField* field = launcherlogic::FindNumericField(controlId, settingId);
  // Without a field there are no limits to apply, so the setting keeps its value.
  if (!field) return;
  m_settings->SetParmInt(
      settingId,
      launcherlogic::ReadBoundedNumber(ControlText(controlId), field->storedMin, field->storedMax));
}

std::string CSettingsPage::ControlText(int controlId) const {
  HWND control = Item(controlId);
  if (!control) return std::string();
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return std::string();
  // One byte more than the length, because GetWindowTextA also writes the terminating zero; the
  // resize then cuts the string to what was copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}
