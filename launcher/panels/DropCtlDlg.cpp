// The dropped-file dialog: the list of paths, the run button named after the command, placement
// at the pointer, and a result that only its buttons set.
#include "DropCtlDlg.h"

#include "DropCtlDlgRes.h"

namespace {

// The result each button sets.
struct ButtonResult {
  int id;
  int result;
};
const ButtonResult kButtonResults[] = {
    {IDC_DROPOPEN, DROP_OPEN}, {IDC_DROPADD, DROP_ADDBUTTON}, {IDCANCEL, DROP_CANCEL}};

}  // namespace

CDropCtlDlg::CDropCtlDlg(HINSTANCE instance, HWND owner, const std::string& name,
                         const std::vector<std::string>& paths)
    : m_result(DROP_CANCEL), m_paths(paths), m_label(launcherlogic::DropOpenLabel(name)) {
  Create(instance, MAKEINTRESOURCEA(IDD_DROPCTL), owner, true);
}

INT_PTR CDropCtlDlg::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      // The focus was given to the run button.
      return FALSE;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      for (const ButtonResult& button : kButtonResults) {
        if (button.id == LOWORD(wParam)) Finish(dialog, button.result);
      }
      break;
    default:
      // WM_DESTROY included: however the dialog goes, the result its buttons set stands, and a
      // dialog closed without one is a cancel.
      break;
  }
  return 0;
}

void CDropCtlDlg::Finish(HWND dialog, int result) {
  m_result = result;
  EndDialog(dialog, result);
}

void CDropCtlDlg::OnInitDialog(HWND dialog) {
  SetDlgItemTextA(dialog, IDC_DROPPATHS, launcherlogic::DroppedPathsText(m_paths).c_str());
  SetDlgItemTextA(dialog, IDC_DROPOPEN, m_label.c_str());
  if (HWND run = GetDlgItem(dialog, IDC_DROPOPEN)) SetFocus(run);

  // At the pointer, moved back onto the desktop where it would stick out at the right or bottom.
  POINT cursor = {0, 0};
  GetCursorPos(&cursor);
  RECT window = {0, 0, 0, 0};
  GetWindowRect(dialog, &window);
  RECT desktop = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const launcherlogic::Point at = launcherlogic::PlaceDropDialog(
      launcherlogic::Point{cursor.x, cursor.y},
      launcherlogic::Size{window.right - window.left, window.bottom - window.top},
      launcherlogic::Rect{desktop.left, desktop.top, desktop.right, desktop.bottom});
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
