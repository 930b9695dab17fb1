// The dialog procedure of a plug-in's modal settings dialog that picks among the tree's paths.
#pragma once

#include <windows.h>

// Bound to its object through DialogBoxParam's lParam. WM_INITDIALOG calls `OnInit`; the OK
// button calls `OnOK`, which ends the dialog when it accepts; Cancel ends it with -1; the other
// commands go to `OnCommand`, whose answer is the procedure's. The whole wParam is compared: only
// the buttons' clicks count. No exception leaves the procedure: a dialog that cannot go on is
// ended unaccepted. The class names this procedure its friend.
template <class Dialog>
INT_PTR CALLBACK ModalDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        self->OnInit(dialog);
        return TRUE;
      case WM_COMMAND:
        if (wParam == IDOK) {
          self->OnOK(dialog);
          return TRUE;
        }
        if (wParam == IDCANCEL) {
          EndDialog(dialog, -1);
          return TRUE;
        }
        return self->OnCommand(dialog, wParam);
    }
    return FALSE;
  } catch (...) {
    EndDialog(dialog, -1);
    return TRUE;
  }
}
