// The special-folder menu's window base (see FolderWndBase.h).
#include "FolderWndBase.h"

namespace {

// The window property that finds the object of a window.
constexpr const char* kObjectProperty = "CPP_CLASS";

}  // namespace

// The handle stays null until StaticWndProc stores it at WM_NCCREATE, so a non-null m_hwnd means
// that a window has been bound to this object.
CFolderWndBase::CFolderWndBase() : m_hwnd(nullptr) {}

// The derived part is already gone here, so messages sent while DestroyWindow runs reach this
// class's WndProc, not an override. A derived class that must handle them itself has to call
// Destroy in its own destructor.
CFolderWndBase::~CFolderWndBase() {
  Destroy();
}

bool CFolderWndBase::Create(const char* className, const char* title, DWORD style, DWORD exStyle,
                            int x, int y, int width, int height, HWND owner, HINSTANCE module,
                            int iconId) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  if (!GetClassInfoExA(module, className, &windowClass)) {
    windowClass = WNDCLASSEXA{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &CFolderWndBase::StaticWndProc;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconA(module, MAKEINTRESOURCEA(iconId));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = className;
    if (!RegisterClassExA(&windowClass)) return false;
  }
  // `this` travels as lpCreateParams and is bound before CreateWindowExA returns, which is why
  // m_hwnd can be compared with the result below.
  HWND window = CreateWindowExA(exStyle, className, title, style, x, y, width, height, owner,
                                nullptr, module, this);
  return window != nullptr && m_hwnd == window;
}

void CFolderWndBase::Destroy() {
  if (m_hwnd) DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
}

LRESULT CFolderWndBase::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CFolderWndBase::StaticWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* object = static_cast<CFolderWndBase*>(creation->lpCreateParams);
    if (object) {
      object->m_hwnd = window;
      SetPropA(window, kObjectProperty, object);
    }
  }
  // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no property and get the
  // default handling.
  auto* object = static_cast<CFolderWndBase*>(GetPropA(window, kObjectProperty));
  if (!object) return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  // A C++ exception must not pass through the system code that calls a window procedure.
  try {
    result = object->WndProc(message, wParam, lParam);
  } catch (...) {
    result = DefWindowProcA(window, message, wParam, lParam);
  }
  // Unbinding follows WndProc, so an override still has its handle during WM_NCDESTROY; it must
  // not delete the object there, since m_hwnd is written afterwards.
  if (message == WM_NCDESTROY) {
    RemovePropA(window, kObjectProperty);
    object->m_hwnd = nullptr;
  }
  return result;
}
