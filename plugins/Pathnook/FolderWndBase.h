// The special-folder menu's window base: binds one C++ object to one window of a class the
// library registers, and hands it the window's messages.
#pragma once

#include <windows.h>

// Lifetime: the derived object is owned by whoever made it and outlives its window, or the
// window goes first: the object is unbound at WM_NCDESTROY (also when the owner window's
// destruction takes the window with it) and touches nothing of it after that. The destructor
// destroys a window that is still there.
class CFolderWndBase {
 public:
  CFolderWndBase();
  virtual ~CFolderWndBase();
  CFolderWndBase(const CFolderWndBase&) = delete;
  CFolderWndBase& operator=(const CFolderWndBase&) = delete;

  // Registers the class (once per module; icon resource `iconId` of `module`, window-coloured
  // background) and creates the window with this object bound to it. False when either fails.
  bool Create(const char* className, const char* title, DWORD style, DWORD exStyle, int x, int y,
              int width, int height, HWND owner, HINSTANCE module, int iconId);
  void Destroy();
  HWND GetHwnd() const { return m_hwnd; }

 protected:
  // Messages of the bound window; the default goes to DefWindowProcA.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hwnd;
};
