// What the set-up wizard's pages share: making a page and reading its radio buttons.
#pragma once

#include <windows.h>
#include <prsht.h>

// A page from dialog template `templateId`; `title` and `subtitle` are used only when `flags`
// ask for them (PSP_USEHEADERTITLE, PSP_USEHEADERSUBTITLE).
HPROPSHEETPAGE CreateWizardPage(HINSTANCE instance, int templateId, DLGPROC proc, DWORD flags,
                                const char* title = nullptr, const char* subtitle = nullptr);

// The offset from `first` of the last checked radio button among `first`..`last`, or
// `unchecked` when none is checked.
int LastCheckedRadio(HWND dialog, int first, int last, int unchecked);
