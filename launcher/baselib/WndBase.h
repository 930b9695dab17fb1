// Window base class: ties an object to the window it creates (or subclasses) and routes every
// message of that window to the object's virtual WndProc.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "WindowBinding.h"

namespace baselib {

// Lifetime: the owner of a derived object first calls Destroy, which destroys the window, and then
// deletes the object. Deleting the object without Destroy leaves its window alive but detached:
// its messages then go to the procedure it had before (DefWindowProcA for a window made by
// Create). A derived object never deletes itself from inside its own WndProc.
//
// The object is found through the window property "CPP_CLASS". It is bound at WM_NCCREATE (or
// WM_CREATE) and let go at WM_NCDESTROY, the last message a window receives: the handle is cleared,
// the property removed and a replaced procedure put back before the object handles that message,
// and the static procedure touches the object no more after any handler returned, since a handler
// may have caused the object's deletion (a window's owner reacting to a message it was sent). So
// Destroy on a window that is already gone does nothing, and the destructor finds nothing to undo.
class CWndBase {
 public:
  // The title and class-name fields hold at most this many bytes with the terminator.
  static constexpr int kNameSize = 32;
  // The window property that holds the object.
  static constexpr const char* kPropName = "CPP_CLASS";

  CWndBase();
  virtual ~CWndBase();
  CWndBase(const CWndBase&) = delete;
  CWndBase& operator=(const CWndBase&) = delete;

  // Copies the title and the class name (cut to 31 bytes at a character boundary), keeps the
  // parent, registers the class under that name (a class that exists already stays as it is)
  // and creates the window with WS_EX_TOOLWINDOW and `object` as the creation parameter. Answers
  // the new window, or null when it could not be made.
  HWND Create(const char* className, const char* title, DWORD style, int x, int y, int width,
              int height, HWND parent, HMENU menu, HINSTANCE instance, void* object);
  // Binds the object to an existing window, subclassing it when its procedure is another one.
  // False for a null handle (nothing changes) and for a window bound to another object already.
  bool Attach(HWND window);
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  BOOL Show(int showCommand);
  BOOL SetPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL SetForeground();
  HWND GetHwnd() const { return m_binding.Window(); }
  HWND GetParentHwnd() const { return m_hParent; }
  const char* GetTitle() const { return m_title; }
  const char* GetClassNameText() const { return m_className; }

  // Registers a child window (a control) so that Destroy takes it first; answers `child`, so that
  // a control can be created and registered in one expression.
  HWND AddChild(int id, HWND child);
  // Destroys every registered child still alive, in the order of registration, then the window.
  // Nothing when the window is gone already. The child list is kept.
  void Destroy();

  // What happens when an exception reaches a window or dialog procedure of this family, where it
  // must go no further: `handler` receives its text. The launcher installs one that reports the
  // error and ends the program; without one the message is answered 0.
  using ExceptionHandler = baselib::ExceptionHandler;
  static void SetExceptionHandler(ExceptionHandler handler);
  // Calls the installed handler (for the dialog family, which shares it).
  static void ReportException(const char* text);

 protected:
  // The object's message handler. The default passes the message to the replaced procedure when
  // there is one, else to DefWindowProcA.
  virtual LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Registers the window class named m_className for `instance` unless this family has already.
  void RegisterWindowClass(HINSTANCE instance) const;

  HWND m_hParent;
  CWindowBinding m_binding;
  char m_title[kNameSize];
  char m_className[kNameSize];
  std::vector<std::pair<int, HWND>> m_children;
};

// Copies `text` (null reads as "") into `out` of `size` bytes: at most size - 1 bytes, cut at a
// Shift_JIS character boundary, always terminated. Nothing is written when size is 0.
void CopyNameField(char* out, int size, const char* text);

}  // namespace baselib
