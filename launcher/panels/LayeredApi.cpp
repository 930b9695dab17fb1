// The platform's layered-window functions, bound at run time (see LayeredApi.h).
#include "LayeredApi.h"

CLayeredApi::CLayeredApi()
    : m_module(LoadLibraryA("USER32.DLL")),
      m_available(false),
      m_setAttributes(nullptr),
      m_update(nullptr) {
  if (!m_module) return;
  FARPROC set = GetProcAddress(m_module, "SetLayeredWindowAttributes");
  // Through a generic function pointer type: the entry's real type is known only by its name.
  m_setAttributes = reinterpret_cast<SetAttributesProc>(reinterpret_cast<void (*)()>(set));
  m_update = GetProcAddress(m_module, "UpdateLayeredWindow");
  m_available = m_setAttributes != nullptr && m_update != nullptr;
}

CLayeredApi::~CLayeredApi() {
  if (m_module) FreeLibrary(m_module);
}

BOOL CLayeredApi::SetAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) const {
  if (!m_available) return FALSE;
  return m_setAttributes(window, key, alpha, flags);
}
