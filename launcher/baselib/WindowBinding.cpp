// The tie between a window and the object that handles its messages.
#include "WindowBinding.h"

namespace baselib {

namespace {

ExceptionHandler g_exceptionHandler = nullptr;

}  // namespace

CWindowBinding::CWindowBinding(const char* propName, int procIndex, LONG_PTR routedProc)
    : m_propName(propName),
      m_procIndex(procIndex),
      m_routedProc(routedProc),
      m_window(nullptr),
      m_previous(0) {}

void* CWindowBinding::BoundObject(HWND window, const char* propName) {
  return window ? static_cast<void*>(GetPropA(window, propName)) : nullptr;
}

bool CWindowBinding::Attach(HWND window, void* object) {
  if (!window) return false;
  HANDLE bound = GetPropA(window, m_propName);
  if (bound && bound != static_cast<HANDLE>(object)) return false;
  // Already bound here: going on would find the routed procedure installed and leave m_previous at
  // 0, losing the procedure to restore.
  if (bound && m_window == window) return true;
  m_window = window;
  // Set before the procedure is swapped, so the first message routed here already finds its
  // object.
  SetPropA(window, m_propName, static_cast<HANDLE>(object));
  m_previous = 0;
  if (GetWindowLongPtrA(window, m_procIndex) != m_routedProc) {
    m_previous = SetWindowLongPtrA(window, m_procIndex, m_routedProc);
  }
  return true;
}

// m_previous stays set afterwards: CDlgBase detaches at WM_NCDESTROY, and its default DlgProc
// still passes that message to the replaced procedure.
void CWindowBinding::Detach(const void* object) {
  HWND window = m_window;
  m_window = nullptr;
  if (!window || !IsWindow(window)) return;
  // Restores only while the routed procedure is still installed; a later subclass would otherwise
  // be cut out.
  if (m_previous && GetWindowLongPtrA(window, m_procIndex) == m_routedProc) {
    SetWindowLongPtrA(window, m_procIndex, m_previous);
  }
  if (GetPropA(window, m_propName) == static_cast<HANDLE>(const_cast<void*>(object))) {
    RemovePropA(window, m_propName);
  }
}

void SetProcedureExceptionHandler(ExceptionHandler handler) {
  g_exceptionHandler = handler;
}

void ReportProcedureException(const char* text) {
  // Without a handler the report is dropped.
  if (g_exceptionHandler) g_exceptionHandler(text ? text : "");
}

}  // namespace baselib
