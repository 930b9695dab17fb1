// Drives the set-up wizard of another process with property-sheet and button messages.
#include "WizardDriver.h"

#include <commctrl.h>
#include <prsht.h>

namespace setingtest {

namespace {

// Operates the wizard from outside, purely through window messages to its sheet. Start or Find
// stores the sheet's handle, which the other calls use, so one of them must succeed first. Press
// only posts its request, so a caller follows it with WaitForPage, or with a wait for a box or the
// process's end, before relying on the outcome.
const char kSheetTitle[] = "初期設定";

}  // namespace

bool Wizard::Start(const harness::ProgramFolder& program) {
  if (!m_process.Start(program.File("Seting.exe"))) return false;
  m_sheet = harness::WaitForWindow("#32770", m_process.Id(), kWaitMs, kSheetTitle);
  return m_sheet != nullptr;
}

bool Wizard::Start(const std::wstring& exe) {
  if (!m_process.Start(exe)) return false;
  m_sheet = harness::WaitForWindow("#32770", m_process.Id(), kWaitMs, kSheetTitle);
  return m_sheet != nullptr;
}

// Process id 0 matches any process. Only the sheet is stored, m_process stays unstarted.
bool Wizard::Find() {
  m_sheet = harness::WaitForWindow("#32770", 0, kWaitMs, kSheetTitle);
  return m_sheet != nullptr;
}

HWND Wizard::Page() const {
  return reinterpret_cast<HWND>(SendMessageA(m_sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// While no page is current the result is -1, which WaitForPage takes as not there yet.
int Wizard::PageIndex() const {
  HWND page = Page();
  if (page == nullptr) return -1;
  return static_cast<int>(
      SendMessageA(m_sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
}

bool Wizard::ButtonOffered(int id) const {
  HWND button = GetDlgItem(m_sheet, id);
  return button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button);
}

bool Wizard::WaitForPage(int index, bool back, bool next, bool finish) {
  // The page sets its buttons by a posted message: wait until they have settled too.
  return harness::WaitUntil(
      [&] {
        // Buttons that must be absent count too: WaitForPage(2, true, false, true) goes on waiting
        // while Next is still offered.
        return PageIndex() == index && ButtonOffered(kBackButton) == back &&
               ButtonOffered(kNextButton) == next && ButtonOffered(kFinishButton) == finish;
      },
      kWaitMs);
}

void Wizard::Press(int button) {
  // Posted, because Finish can open a modal box inside the handler; a sent message would block the
  // test that has to close that box.
  PostMessageA(m_sheet, PSM_PRESSBUTTON, button, 0);
}

bool Wizard::NextToImportPage() {
  if (!WaitForPage(0, false, true, false)) return false;
  Press(PSBTN_NEXT);
  if (!WaitForPage(1, false, true, false)) return false;
  Press(PSBTN_NEXT);
  return WaitForPage(2, true, false, true);
}

bool Wizard::Choose(int id) {
  HWND radio = GetDlgItem(Page(), id);
  if (radio == nullptr) return false;
  // Sent, so the click has been handled before the check state is read.
  SendMessageA(radio, BM_CLICK, 0, 0);
  return SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int Wizard::CheckedRadio(int first, int last) const {
  for (int id = first; id <= last; ++id) {
    if (SendDlgItemMessageA(Page(), id, BM_GETCHECK, 0, 0) == BST_CHECKED) return id;
  }
  return -1;
}

bool Wizard::Screenshot(const std::string& name) {
  // Let the sheet finish painting the page it just switched to.
  harness::PumpMessages(500);
  return harness::SaveScreenshot(name, m_sheet);
}

bool Wizard::WaitExit(DWORD* code) {
  return m_process.WaitExit(kWaitMs, code);
}

}  // namespace setingtest
