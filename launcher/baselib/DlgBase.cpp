// Dialog base class: binding of objects to dialogs through the property "CPP_CLASS".
#include "DlgBase.h"

#include "WndBase.h"

#include <exception>

namespace baselib {

namespace {

const char* const kPropName = CWndBase::kPropName;

}  // namespace

CDlgBase::CDlgBase() : m_modalResult(0), m_hParent(nullptr), m_hDlg(nullptr), m_prevProc(nullptr) {}

CDlgBase::~CDlgBase() {
  HWND dialog = m_hDlg;
  if (!dialog) return;
  Detach();
  // A modal dialog has ended and is gone by now; this is for the modeless pages. Detached first,
  // so its last messages do not reach a half-destroyed object.
  if (IsWindow(dialog) && GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(dialog);
  }
}

void CDlgBase::Detach() {
  HWND dialog = m_hDlg;
  m_hDlg = nullptr;
  if (!dialog || !IsWindow(dialog)) return;
  if (m_prevProc && reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC)) ==
                        &CDlgBase::StaticDlgProc) {
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(m_prevProc));
  }
  if (GetPropA(dialog, kPropName) == static_cast<HANDLE>(this)) RemovePropA(dialog, kPropName);
}

INT_PTR CDlgBase::Create(HINSTANCE instance, const char* templateName, HWND parent, bool modal) {
  m_hParent = parent;
  if (modal) {
    m_modalResult = DialogBoxParamA(instance, templateName, parent, &CDlgBase::StaticDlgProc,
                                    reinterpret_cast<LPARAM>(this));
    return m_modalResult;
  }
  HWND dialog = CreateDialogParamA(instance, templateName, parent, &CDlgBase::StaticDlgProc,
                                   reinterpret_cast<LPARAM>(this));
  // Bound at WM_INITDIALOG; a dialog that failed after that point was let go at WM_NCDESTROY.
  m_hDlg = dialog;
  return 0;
}

bool CDlgBase::Attach(HWND dialog) {
  if (!dialog) return false;
  HANDLE bound = GetPropA(dialog, kPropName);
  if (bound && bound != static_cast<HANDLE>(this)) return false;
  m_hDlg = dialog;
  SetPropA(dialog, kPropName, static_cast<HANDLE>(this));
  DLGPROC current = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (current != &CDlgBase::StaticDlgProc) {
    m_prevProc = reinterpret_cast<DLGPROC>(SetWindowLongPtrA(
        dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&CDlgBase::StaticDlgProc)));
  }
  return true;
}

INT_PTR CALLBACK CDlgBase::StaticDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CDlgBase* object = static_cast<CDlgBase*>(GetPropA(dialog, kPropName));
  if (!object) {
    if (message != WM_INITDIALOG || !lParam) return 0;
    object = reinterpret_cast<CDlgBase*>(lParam);
    if (!object->Attach(dialog)) return 0;
  }
  if (message == WM_NCDESTROY) {
    DLGPROC previous = object->m_prevProc;
    object->Detach();
    object->m_prevProc = previous;
  }
  try {
    return object->DlgProc(dialog, message, wParam, lParam);
  } catch (const std::exception& error) {
    CWndBase::ReportException(error.what());
  } catch (...) {
    CWndBase::ReportException("unknown exception");
  }
  return 0;
}

INT_PTR CDlgBase::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_prevProc)
    return CallWindowProcA(reinterpret_cast<WNDPROC>(m_prevProc), dialog, message, wParam, lParam);
  return 0;
}

BOOL CDlgBase::Show(int showCommand) {
  return m_hDlg ? ShowWindow(m_hDlg, showCommand) : FALSE;
}

}  // namespace baselib
