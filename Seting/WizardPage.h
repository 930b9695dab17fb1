// What the set-up wizard's pages share: making the page, binding its dialog, and reading the
// choice among its radio buttons.
#pragma once

#include <windows.h>
#include <prsht.h>

// Lifetime: each page is owned by SetupWizard and outlives the property sheet. The dialog finds
// its object through the page's lParam, which the sheet hands over with WM_INITDIALOG; messages
// before that get the default answer.
class WizardPage {
 public:
  virtual ~WizardPage() = default;
  WizardPage(const WizardPage&) = delete;
  WizardPage& operator=(const WizardPage&) = delete;

  // The property-sheet page for the sheet (null on failure); the sheet destroys it.
  HPROPSHEETPAGE CreatePage();

  // The offset of the chosen radio button from the first: 0 until the page's dialog has been
  // destroyed, and on a page without radio buttons.
  int GetSelection() const { return m_selection; }

 protected:
  // A page from dialog template `templateId`; `title` and `subtitle` are used only when `flags`
  // ask for them (PSP_USEHEADERTITLE, PSP_USEHEADERSUBTITLE). `buttons` are the wizard buttons
  // (PSWIZB_*) offered while the page is shown.
  WizardPage(HINSTANCE instance, int templateId, DWORD flags, DWORD buttons,
             const char* title = nullptr, const char* subtitle = nullptr);

  // The choice is one of the radio buttons `first`..`last`: the first is checked as the dialog
  // starts, and the last checked one becomes the selection as the dialog goes.
  void UseRadioChoice(int first, int last);
  // The program whose resources hold the page.
  HINSTANCE Instance() const { return m_instance; }

  virtual void OnInitDialog(HWND) {}
  // As the dialog goes, after the selection has been read.
  virtual void OnDestroy(HWND) {}
  virtual INT_PTR OnCommand(HWND, WPARAM) { return FALSE; }
  // After the shared answer to PSN_SETACTIVE; the result is the dialog procedure's.
  virtual INT_PTR OnNotify(HWND, const NMHDR*) { return FALSE; }

 private:
  static INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void ReadSelection(HWND dialog);

  HINSTANCE m_instance;
  int m_templateId;
  DWORD m_flags;
  DWORD m_buttons;
  const char* m_title;
  const char* m_subtitle;
  int m_firstRadio = 0;
  int m_lastRadio = -1;
  int m_selection = 0;
};
