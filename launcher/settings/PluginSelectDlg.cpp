// The plug-in chooser: the list of offered plug-ins, the row the user picks, and an answer that
// is always an index into the offered names or -1.
#include "PluginSelectDlg.h"

#include <commctrl.h>

#include "App.h"
#include "PluginList.h"
#include "PluginSelectDlgRes.h"

CPluginSelectDlg::CPluginSelectDlg(pluginlib::CPluginList* registry, HWND parent, int kindMask)
    : m_registry(registry), m_count(0), m_selected(-1) {
  if (m_registry) m_count = m_registry->ListNames(m_names, kindMask);
  // The report list is a common control; its class must exist before the dialog is made.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  // The template is the launcher's, or a test program's when it runs without the application
  // object.
  Create(App::Instance(), MAKEINTRESOURCEA(IDD_PLUGINSELECT), parent, true);
}

const char* CPluginSelectDlg::GetSelectedName() const {
  const INT_PTR answer = GetModalResult();
  if (answer < 0 || answer >= m_count) return "";
  return m_names[static_cast<size_t>(answer)].c_str();
}

INT_PTR CPluginSelectDlg::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != IDC_PLUGINLIST || header->code != LVN_ITEMCHANGING) break;
      const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Only rows of the offered names count; the list holds nothing else.
      if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
          IsOffered(change->iItem)) {
        m_selected = change->iItem;
      }
      break;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PLUGINADD:
          EndDialog(dialog, IsOffered(m_selected) ? m_selected : -1);
          break;
        case IDC_PLUGINCANCEL:
        // Escape and the close box arrive as IDCANCEL: they cancel as the button does.
        case IDCANCEL:
          EndDialog(dialog, -1);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return 0;
}

void CPluginSelectDlg::OnInitDialog(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_PLUGINLIST);
  if (!list) return;
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);

  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = 220;
  column.pszText = const_cast<char*>("プラグイン");
  column.iSubItem = 0;
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  column.cx = 100;
  column.pszText = const_cast<char*>("Version");
  column.iSubItem = 1;
  SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));

  for (int i = 0; i < m_count; ++i) {
    const std::string& name = m_names[static_cast<size_t>(i)];
    std::string comments = m_registry->GetComments(name);
    std::string version = m_registry->GetProductVersion(name);
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = &comments[0];
    const int row =
        static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) continue;
    item.iItem = row;
    item.iSubItem = 1;
    item.pszText = &version[0];
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  }

  // Nothing touched means the first plug-in; with nothing offered there is nothing to add, and
  // the dialog says so instead of an empty list that seems to work.
  m_selected = m_count > 0 ? 0 : -1;
  if (m_count == 0) {
    EnableWindow(GetDlgItem(dialog, IDC_PLUGINADD), FALSE);
    ShowWindow(GetDlgItem(dialog, IDC_PLUGINEMPTY), SW_SHOW);
    SetFocus(GetDlgItem(dialog, IDC_PLUGINCANCEL));
    SendMessageA(dialog, DM_SETDEFID, IDC_PLUGINCANCEL, 0);
  }
}
