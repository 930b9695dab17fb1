// The platform's layered-window functions, bound at run time: the launcher also runs where
// USER32 lacks them, and there its panels simply stay opaque.
#pragma once

#include <windows.h>

// Lifetime: a short-lived local object; CDirPanel::SetTranslucent makes one per call. Its
// constructor loads USER32 once more (a reference count, never a second copy) and its destructor
// frees that reference, so the functions' addresses are valid exactly while the object lives.
// Window thread only.
class CLayeredApi {
 public:
  // SetLayeredWindowAttributes(window, key, alpha, flags).
  typedef BOOL(WINAPI* SetAttributesProc)(HWND, COLORREF, BYTE, DWORD);

  // Loads "USER32.DLL" and looks up "SetLayeredWindowAttributes" and "UpdateLayeredWindow";
  // available only when both are there. UpdateLayeredWindow is never called: it only tells that
  // the platform has the whole layered-window support.
  CLayeredApi();
  ~CLayeredApi();
  CLayeredApi(const CLayeredApi&) = delete;
  CLayeredApi& operator=(const CLayeredApi&) = delete;

  bool IsAvailable() const { return m_available; }

  // SetLayeredWindowAttributes when available; FALSE (and nothing done) otherwise.
  BOOL SetAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) const;

 private:
  HMODULE m_module;
  bool m_available;
  SetAttributesProc m_setAttributes;
  FARPROC m_update;
};
