// The weather button's settings dialog.
#include "SetingDlg.h"

#include <array>
#include <vector>

#include "SkylogueIds.h"
#include "SkylogueText.h"
#include "URLParam.h"

namespace {

// The check boxes of the seven items, in item order.
const int kItemBoxes[skylogue::kItemCount] = {
    IDC_SKYLOGUE_TEMPERATURE,   IDC_SKYLOGUE_WINDSPEED, IDC_SKYLOGUE_PRECIPITATION,
    IDC_SKYLOGUE_WINDDIRECTION, IDC_SKYLOGUE_SUNSHINE,  IDC_SKYLOGUE_HUMIDITY,
    IDC_SKYLOGUE_PRESSURE};

}  // namespace

// The dialog works on its own copies of both texts, so the caller's strings stay unchanged until
// it fetches the new ones through the getters.
CSetingDlg::CSetingDlg(HINSTANCE module, HWND owner, const std::string& option,
                       const std::string& work)
    : m_module(module), m_owner(owner), m_result(-1), m_option(option), m_work(work) {}

int CSetingDlg::Run() {
  const INT_PTR result = DialogBoxParamA(m_module, MAKEINTRESOURCEA(IDD_SKYLOGUE_SETTINGS), m_owner,
                                         &DialogProc, reinterpret_cast<LPARAM>(this));
  // DialogBoxParamA's own failure value and the cancel button's both end up as -1.
  m_result = result == 0 ? 0 : -1;
  return m_result;
}

INT_PTR CALLBACK CSetingDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_INITDIALOG) {
      // Stored before OnInitDialog runs; messages that arrive earlier, such as WM_SETFONT, find no
      // object and are left to the dialog's default handling.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      reinterpret_cast<CSetingDlg*>(lParam)->OnInitDialog(dialog);
      return FALSE;
    }
    auto* self = reinterpret_cast<CSetingDlg*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!self || message != WM_COMMAND) return FALSE;
    // The whole wParam is compared, so the notification code in its high word must be 0, which is
    // BN_CLICKED for a button.
    if (wParam == IDOK) {
      // The controls are read while the dialog still exists, and a throw in here ends the dialog
      // with -1 instead of 0.
      self->OnOk(dialog);
      EndDialog(dialog, 0);
    } else if (wParam == IDCANCEL) {
      EndDialog(dialog, -1);
    }
  } catch (...) {
    EndDialog(dialog, -1);
  }
  return FALSE;
}

void CSetingDlg::OnInitDialog(HWND dialog) {
  URLParam stations;
  stations.Load();
  HWND list = GetDlgItem(dialog, IDC_SKYLOGUE_STATIONS);
  // Row 0 is the fallback when Work is empty or names no listed station.
  LRESULT selected = 0;
  for (const auto& station : stations.GetStations()) {
    const LRESULT row =
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(station.first.c_str()));
    // LB_ADDSTRING reports failure with a negative value, which must not become the selection.
    if (row >= 0 && station.first == m_work) selected = row;
  }
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  if (m_option.empty()) return;
  const std::array<int, skylogue::kItemCount> flags = skylogue::ParseItemFlags(m_option);
  // Flag i and kItemBoxes[i] stand for the same item here and in OnOk, so the order of the table
  // is part of the Option format.
  for (int i = 0; i < skylogue::kItemCount; ++i) {
    if (flags[i]) CheckDlgButton(dialog, kItemBoxes[i], BST_CHECKED);
  }
}

void CSetingDlg::OnOk(HWND dialog) {
  std::array<int, skylogue::kItemCount> flags = {};
  for (int i = 0; i < skylogue::kItemCount; ++i) {
    flags[i] = IsDlgButtonChecked(dialog, kItemBoxes[i]) == BST_CHECKED ? 1 : 0;
  }
  m_option = skylogue::FormatItemFlags(flags);
  // Cleared first, so each early return below leaves Work empty rather than holding the previous
  // station.
  m_work.clear();
  HWND list = GetDlgItem(dialog, IDC_SKYLOGUE_STATIONS);
  const LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  // The station's name whole, however long: a cut one would name no station of the list.
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return;  // LB_ERR
  // One byte more than the length, for the zero LB_GETTEXT writes: a length of 6 needs 7 bytes,
  // and `copied` is then 6.
  std::vector<char> name(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row),
                                      reinterpret_cast<LPARAM>(name.data()));
  if (copied < 0 || copied > length) return;
  // The count from LB_GETTEXT is used because LB_GETTEXTLEN may answer more than the text's real
  // length.
  m_work.assign(name.data(), static_cast<std::size_t>(copied));
}
