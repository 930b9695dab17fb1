// What the set-up wizard's pages share: making a page and reading its radio buttons.
#include "WizardPage.h"

HPROPSHEETPAGE CreateWizardPage(HINSTANCE instance, int templateId, DLGPROC proc, DWORD flags,
                                const char* title, const char* subtitle) {
  PROPSHEETPAGEA page = {};
  page.dwSize = sizeof page;
  page.dwFlags = flags;
  page.hInstance = instance;
  page.pszTemplate = MAKEINTRESOURCEA(templateId);
  page.pfnDlgProc = proc;
  page.pszHeaderTitle = title;
  page.pszHeaderSubTitle = subtitle;
  return CreatePropertySheetPageA(&page);
}

int LastCheckedRadio(HWND dialog, int first, int last, int unchecked) {
  int offset = unchecked;
  for (int id = first; id <= last; ++id) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) offset = id - first;
  }
  return offset;
}
