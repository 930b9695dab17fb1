// What the set-up wizard's pages share: making the page, binding its dialog, and reading the
// choice among its radio buttons.
#include "WizardPage.h"

// Ties a property-sheet page to the object that made it and routes the dialog's messages there.
// CreatePage puts the object's address in lParam; WM_INITDIALOG moves it to DWLP_USER, where later
// messages find it and reach the virtual handlers. UseRadioChoice must run before the dialog
// starts for its first button to be checked.
WizardPage::WizardPage(HINSTANCE instance, int templateId, DWORD flags, DWORD buttons,
                       const char* title, const char* subtitle)
    : m_instance(instance),
      m_templateId(templateId),
      m_flags(flags),
      m_buttons(buttons),
      m_title(title),
      m_subtitle(subtitle) {}

void WizardPage::UseRadioChoice(int first, int last) {
  m_firstRadio = first;
  m_lastRadio = last;
}

HPROPSHEETPAGE WizardPage::CreatePage() {
  PROPSHEETPAGEA page = {};
  page.dwSize = sizeof page;
  page.dwFlags = m_flags;
  page.hInstance = m_instance;
  page.pszTemplate = MAKEINTRESOURCEA(m_templateId);
  page.pfnDlgProc = DlgProc;
  page.lParam = reinterpret_cast<LPARAM>(this);
  page.pszHeaderTitle = m_title;
  page.pszHeaderSubTitle = m_subtitle;
  return CreatePropertySheetPageA(&page);
}

INT_PTR CALLBACK WizardPage::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // An exception must not unwind into the system code that calls this procedure, so it ends here
  // and the message gets FALSE.
  try {
    if (message == WM_INITDIALOG) {
      const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
      if (sheetPage == nullptr) return FALSE;
      auto* self = reinterpret_cast<WizardPage*>(sheetPage->lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
      // The default range, 0 to -1, is empty, so a page without UseRadioChoice skips this and
      // ReadSelection's loop.
      if (self->m_firstRadio <= self->m_lastRadio) {
        CheckRadioButton(dialog, self->m_firstRadio, self->m_lastRadio, self->m_firstRadio);
      }
      self->OnInitDialog(dialog);
      return TRUE;
    }
    auto* self = reinterpret_cast<WizardPage*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_COMMAND:
        return self->OnCommand(dialog, wParam);
      case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr) return FALSE;
        if (header->code == PSN_SETACTIVE) {
          PostMessageA(GetParent(dialog), PSM_SETWIZBUTTONS, 0, self->m_buttons);
        }
        return self->OnNotify(dialog, header);
      }
      case WM_DESTROY:
        // The child controls still exist during WM_DESTROY but are gone by WM_NCDESTROY, so the
        // buttons are read now.
        self->ReadSelection(dialog);
        self->OnDestroy(dialog);
        break;
      case WM_NCDESTROY:
        SetWindowLongPtrA(dialog, DWLP_USER, 0);
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

void WizardPage::ReadSelection(HWND dialog) {
  for (int id = m_firstRadio; id <= m_lastRadio; ++id) {
    // For buttons 1001 to 1004 with 1003 checked this gives 2; with none checked the earlier value
    // stays.
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) m_selection = id - m_firstRadio;
  }
}
