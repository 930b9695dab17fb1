// Dialog base class: ties an object to a modal or modeless dialog and routes every message of that
// dialog to the object's virtual DlgProc.
#pragma once

#include <windows.h>

#include "WindowBinding.h"

namespace baselib {

// Lifetime: a modal dialog runs inside Create and is gone when Create returns; the object is then
// deleted by whoever made it (usually it lives on the stack). A modeless dialog lives until its
// object is deleted: the destructor destroys it. The object never deletes itself from inside its
// own DlgProc.
//
// As with CWndBase, the object is found through the window property "CPP_CLASS", bound at
// WM_INITDIALOG and let go at WM_NCDESTROY before it handles that message; the static procedure
// touches the object no more once a handler returned. Messages that come before WM_INITDIALOG
// (WM_SETFONT, for one) are answered 0.
class CDlgBase {
 public:
  CDlgBase();
  virtual ~CDlgBase();
  CDlgBase(const CDlgBase&) = delete;
  CDlgBase& operator=(const CDlgBase&) = delete;

  // Keeps the parent and runs the dialog of `templateName` (a resource id through
  // MAKEINTRESOURCEA, or a name) with this object. Modal: returns when the dialog has ended, with
  // its result, which is also kept; -1 when it could not be shown. Modeless: the dialog handle is
  // kept (null when it could not be made) and 0 is returned.
  INT_PTR Create(HINSTANCE instance, const char* templateName, HWND parent, bool modal);
  // Binds the object to an existing dialog, replacing its dialog procedure when it is another
  // one. False for a null handle (nothing changes) and for a dialog bound to another object.
  bool Attach(HWND dialog);
  static INT_PTR CALLBACK StaticDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  BOOL Show(int showCommand);
  HWND GetHwnd() const { return m_binding.Window(); }
  HWND GetParentHwnd() const { return m_hParent; }
  INT_PTR GetModalResult() const { return m_modalResult; }

 protected:
  // The object's message handler. The default passes the message to the replaced dialog
  // procedure when there is one, else answers 0 (not handled).
  virtual INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  INT_PTR m_modalResult;
  HWND m_hParent;
  CWindowBinding m_binding;
};

}  // namespace baselib
