// The schedule settings dialog (see ScheduleDlg.h).
#include "ScheduleDlg.h"

#include <cstdio>
#include <vector>

#include "CmdConst.h"
#include "CmdNode.h"
#include "HoralyRes.h"
#include "PathListBox.h"
#include "ScheduleSetting.h"
#include "TabToSlash.h"

namespace {

struct RowControls {
  int month, day, hour, minute, weekday, path, set;
};

const RowControls kRowControls[CScheduleDlg::kRows] = {
    {IDC_MONTH1, IDC_DAY1, IDC_HOUR1, IDC_MINUTE1, IDC_WEEKDAY1, IDC_SCMD1, IDC_SET1},
    {IDC_MONTH2, IDC_DAY2, IDC_HOUR2, IDC_MINUTE2, IDC_WEEKDAY2, IDC_SCMD2, IDC_SET2},
    {IDC_MONTH3, IDC_DAY3, IDC_HOUR3, IDC_MINUTE3, IDC_WEEKDAY3, IDC_SCMD3, IDC_SET3},
    {IDC_MONTH4, IDC_DAY4, IDC_HOUR4, IDC_MINUTE4, IDC_WEEKDAY4, IDC_SCMD4, IDC_SET4},
    {IDC_MONTH5, IDC_DAY5, IDC_HOUR5, IDC_MINUTE5, IDC_WEEKDAY5, IDC_SCMD5, IDC_SET5},
    {IDC_MONTH6, IDC_DAY6, IDC_HOUR6, IDC_MINUTE6, IDC_WEEKDAY6, IDC_SCMD6, IDC_SET6},
};

const char* const kWeekdays[] = {"*",    "日曜", "月曜", "火曜", "水曜",
                                 "木曜", "金曜", "土曜", "日曜"};
// Put before the path of a row whose stored schedule was too long to be taken.
constexpr const char* kRefusedWord = "（予定が長すぎて無効）";

constexpr int kWeekdayCount = sizeof kWeekdays / sizeof kWeekdays[0];

// "*", then first..last; the stored value shown when it is in the list.
void FillNumberCombo(HWND dialog, int id, int first, int last, int value) {
  SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("*"));
  for (int number = first; number <= last; ++number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  const int index = horaly::ListIndexForValue(value, last - first + 2);
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FillWeekdayCombo(HWND dialog, int id, int value) {
  for (const char* day : kWeekdays) {
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(day));
  }
  const int index = horaly::ListIndexForValue(value, kWeekdayCount);
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Selection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

}  // namespace

CScheduleDlg::CScheduleDlg(HINSTANCE module, HWND owner, cmdlib::CCmdNode* root,
                           const CScheduleSetting& settings)
    : m_result(-1), m_list(), m_rows() {
  m_list.Build(root);
  for (int row = 0; row < kRows; ++row) {
    const std::string schedule = settings.Get(CScheduleSetting::ScheduleKey(row));
    // A schedule that could not be read whole is refused too: kept as stored unless changed.
    m_rows[row].refused =
        horaly::ParseSchedule(schedule, &m_rows[row].stored) == horaly::ParseResult::kTooLong ||
        !settings.ReadWhole(CScheduleSetting::ScheduleKey(row));
    if (m_rows[row].refused) m_rows[row].storedText = schedule;
    m_rows[row].path = settings.Get(CScheduleSetting::PathKey(row));
  }
  const INT_PTR ended =
      DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_SCHEDULE), owner, &ModalDialogProc<CScheduleDlg>,
                      reinterpret_cast<LPARAM>(this));
  m_result = ended == 0 ? 0 : -1;
}

CScheduleDlg::~CScheduleDlg() {}

std::string CScheduleDlg::FormatSchedule(int row) const {
  if (row < 0 || row >= kRows) return std::string();
  const Row& r = m_rows[row];
  // A refused row opens with every list on "*"; left so and given no new path, the user did not
  // touch it, and the text stays as stored (the row stays inactive either way).
  const bool untouched =
      r.month == 0 && r.day == 0 && r.hour == 0 && r.minute == 0 && r.weekday == 0 && !r.pathSet;
  if (r.refused && untouched) return r.storedText;
  return horaly::FormatSchedule(r.month, r.day, r.hour, r.minute, r.weekday);
}

std::string CScheduleDlg::GetRowPath(int row) const {
  if (row < 0 || row >= kRows) return std::string();
  return m_rows[row].path;
}

INT_PTR CScheduleDlg::OnCommand(HWND dialog, WPARAM wParam) {
  for (int row = 0; row < kRows; ++row) {
    if (wParam == static_cast<WPARAM>(kRowControls[row].set)) {
      OnSet(dialog, row);
      return TRUE;
    }
  }
  return FALSE;
}

void CScheduleDlg::OnInit(HWND dialog) {
  for (int row = 0; row < kRows; ++row) {
    const RowControls& c = kRowControls[row];
    const horaly::ScheduleFields& stored = m_rows[row].stored;
    FillNumberCombo(dialog, c.month, 1, 12, stored.month);
    FillNumberCombo(dialog, c.day, 1, 31, stored.day);
    FillNumberCombo(dialog, c.hour, 0, 23, stored.hour);
    FillNumberCombo(dialog, c.minute, 0, 59, stored.minute);
    FillWeekdayCombo(dialog, c.weekday, stored.weekday);
    // A refused schedule shows as "*" everywhere; the field says why the row never ran.
    std::string shown = TabToSlash(m_rows[row].path);
    if (m_rows[row].refused) shown = kRefusedWord + shown;
    SetDlgItemTextA(dialog, c.path, shown.c_str());
  }
  FillPathList(GetDlgItem(dialog, IDC_ALLBUTTONS), m_list.PathList());
}

void CScheduleDlg::OnSet(HWND dialog, int row) {
  const LRESULT selection = SendDlgItemMessageA(dialog, IDC_ALLBUTTONS, LB_GETCURSEL, 0, 0);
  // No selection (a tree without any entry): nothing to put into the row.
  if (selection < 0 || selection >= static_cast<LRESULT>(m_list.Count())) return;
  const std::string path = m_list.PathList()[static_cast<std::size_t>(selection)];
  cmdlib::CCmdNode* node = m_list.Find(path);
  if (node == nullptr) return;
  const int type = node->GetType();
  if (type != CMDTYPE_ELEM && type != CMDTYPE_PLUGIN) {
    MessageBoxA(dialog, "コマンド/プラグインのみ登録可能です", "実行コマンド登録", MB_OK);
    return;
  }
  m_rows[row].path = path;
  m_rows[row].pathSet = true;
  SetDlgItemTextA(dialog, kRowControls[row].path, TabToSlash(path).c_str());
}

void CScheduleDlg::OnOK(HWND dialog) {
  for (int row = 0; row < kRows; ++row) {
    const RowControls& c = kRowControls[row];
    Row& r = m_rows[row];
    r.month = Selection(dialog, c.month);
    r.day = Selection(dialog, c.day);
    r.hour = Selection(dialog, c.hour);
    r.minute = Selection(dialog, c.minute);
    r.weekday = Selection(dialog, c.weekday);
  }
  EndDialog(dialog, 0);
}
