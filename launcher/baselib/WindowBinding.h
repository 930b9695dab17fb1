// The tie between a window and the object that handles its messages, written once for the window,
// dialog and control classes: a window property names the object, and a window whose procedure is
// another one has it replaced while the object is bound and put back when it lets go.
#pragma once

#include <windows.h>

#include <exception>

namespace baselib {

class CWindowBinding {
 public:
  // `propName` is the window property that holds the object; `procIndex` is GWLP_WNDPROC or
  // DWLP_DLGPROC; `routedProc` is the class's static procedure, the one that finds the object.
  CWindowBinding(const char* propName, int procIndex, LONG_PTR routedProc);
  CWindowBinding(const CWindowBinding&) = delete;
  CWindowBinding& operator=(const CWindowBinding&) = delete;

  // The object bound to `window` under `propName`, null when there is none.
  static void* BoundObject(HWND window, const char* propName);

  // Binds `object` to `window`: sets the property and routes the window's messages through the
  // static procedure. False for a null handle (nothing changes) and for a window bound to another
  // object already. Binding again to the window it holds changes nothing.
  bool Attach(HWND window, void* object);
  // Lets go: puts the replaced procedure back while the routed one is still in place (another
  // subclasser may have put its own over it since; the routed one then finds no object and passes
  // every message on), removes the property while it is still `object`'s, and clears the handle.
  // The replaced procedure stays known, so a message being handled can still be passed on to it.
  void Detach(const void* object);

  HWND Window() const { return m_window; }
  // The handle a creation call answered, for a window that was bound during its creation (null
  // when the creation failed; a window that failed after binding has let go already).
  void SetWindow(HWND window) { m_window = window; }
  // The procedure Attach replaced, 0 when the window's own procedure was the routed one.
  LONG_PTR Previous() const { return m_previous; }

 private:
  const char* m_propName;
  int m_procIndex;
  LONG_PTR m_routedProc;
  HWND m_window;
  LONG_PTR m_previous;
};

// Where an exception that reached a procedure of this family goes: `handler` receives its text.
// The launcher installs one that reports the error and ends the program; without one the message
// is answered with the fallback and nothing else happens.
using ExceptionHandler = void (*)(const char* text);
void SetProcedureExceptionHandler(ExceptionHandler handler);
void ReportProcedureException(const char* text);

// Runs `body`, the handling of one message, where no exception may pass (a window procedure, a
// timer procedure): one that comes is reported and `fallback` answered.
template <typename Result, typename Body>
Result ReportedCall(Result fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    ReportProcedureException(error.what());
  } catch (...) {
    ReportProcedureException("unknown exception");
  }
  return fallback;
}

}  // namespace baselib
