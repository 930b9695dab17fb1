// Dialog base class: binding of objects to dialogs through the property "CPP_CLASS".
#include "DlgBase.h"

#include "WndBase.h"

namespace baselib {

CDlgBase::CDlgBase()
    : m_modalResult(0),
      m_hParent(nullptr),
      m_binding(CWndBase::kPropName, DWLP_DLGPROC,
                reinterpret_cast<LONG_PTR>(&CDlgBase::StaticDlgProc)) {}

CDlgBase::~CDlgBase() {
  HWND dialog = GetHwnd();
  if (!dialog) return;
  m_binding.Detach(this);
  // A modal dialog has ended and is gone by now; this is for the modeless pages. Detached first,
  // so its last messages do not reach a half-destroyed object.
  if (IsWindow(dialog) && GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(dialog);
  }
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
  m_binding.SetWindow(dialog);
  return 0;
}

bool CDlgBase::Attach(HWND dialog) {
  return m_binding.Attach(dialog, this);
}

INT_PTR CALLBACK CDlgBase::StaticDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* object = static_cast<CDlgBase*>(CWindowBinding::BoundObject(dialog, CWndBase::kPropName));
  if (!object) {
    if (message != WM_INITDIALOG || !lParam) return 0;
    object = reinterpret_cast<CDlgBase*>(lParam);
    if (!object->Attach(dialog)) return 0;
  }
  if (message == WM_NCDESTROY) object->m_binding.Detach(object);
  return ReportedCall<INT_PTR>(0, [&] { return object->DlgProc(dialog, message, wParam, lParam); });
}

INT_PTR CDlgBase::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const LONG_PTR previous = m_binding.Previous()) {
    return CallWindowProcA(reinterpret_cast<WNDPROC>(previous), dialog, message, wParam, lParam);
  }
  return 0;
}

BOOL CDlgBase::Show(int showCommand) {
  return GetHwnd() ? ShowWindow(GetHwnd(), showCommand) : FALSE;
}

}  // namespace baselib
