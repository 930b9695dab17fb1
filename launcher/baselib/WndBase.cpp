// Window base class: binding of objects to windows through the property "CPP_CLASS".
#include "WndBase.h"

#include "SjisText.h"

#include <cstring>
#include <exception>

namespace baselib {

namespace {

CWndBase::ExceptionHandler g_exceptionHandler = nullptr;

// A registered child is destroyed only while it is still a window of this thread: a handle that
// died with its parent may have been given to a window of another program since.
bool IsOwnLiveWindow(HWND window) {
  return window && IsWindow(window) &&
         GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

}  // namespace

void CopyNameField(char* out, int size, const char* text) {
  if (size <= 0) return;
  if (!text) text = "";
  const std::size_t length = std::strlen(text);
  const std::size_t keep = SjisCutLength(text, length, static_cast<std::size_t>(size - 1));
  std::memcpy(out, text, keep);
  out[keep] = '\0';
}

CWndBase::CWndBase() : m_hParent(nullptr), m_hWnd(nullptr), m_prevProc(nullptr) {
  m_title[0] = '\0';
  m_className[0] = '\0';
}

CWndBase::~CWndBase() {
  if (m_hWnd) Detach();
}

void CWndBase::Detach() {
  HWND window = m_hWnd;
  m_hWnd = nullptr;
  if (!window || !IsWindow(window)) return;
  // Another subclasser may have put its procedure over ours since; then ours stays in its chain
  // and finds no property any more, so it passes every message to DefWindowProcA.
  if (m_prevProc && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) ==
                        &CWndBase::StaticWndProc) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_prevProc));
  }
  if (GetPropA(window, kPropName) == static_cast<HANDLE>(this)) RemovePropA(window, kPropName);
}

HWND CWndBase::Create(const char* className, const char* title, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                      void* object) {
  CopyNameField(m_title, kNameSize, title);
  CopyNameField(m_className, kNameSize, className);
  m_hParent = parent;

  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = 0;
  windowClass.lpfnWndProc = &CWndBase::StaticWndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(145));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = m_className;
  // Fails when the class exists already: the first registration of a name stays in force.
  RegisterClassExA(&windowClass);

  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, m_className, m_title, style, x, y, width, height,
                                parent, menu, instance, object);
  // Attached at WM_NCCREATE when `object` is this one; a window that failed after that point has
  // been let go at its WM_NCDESTROY already.
  m_hWnd = window;
  return window;
}

bool CWndBase::Attach(HWND window) {
  if (!window) return false;
  HANDLE bound = GetPropA(window, kPropName);
  if (bound && bound != static_cast<HANDLE>(this)) return false;
  m_hWnd = window;
  SetPropA(window, kPropName, static_cast<HANDLE>(this));
  WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  if (current != &CWndBase::StaticWndProc) {
    m_prevProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndBase::StaticWndProc)));
  }
  return true;
}

LRESULT CALLBACK CWndBase::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWndBase* object = static_cast<CWndBase*>(GetPropA(window, kPropName));
  if (!object) {
    if ((message == WM_NCCREATE || message == WM_CREATE) && lParam) {
      object = static_cast<CWndBase*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    }
    if (!object || !object->Attach(window)) return DefWindowProcA(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    // Let go first: whatever the handler does, nothing of the object is touched afterwards. The
    // replaced procedure stays known to the handler, so the default still passes the message on.
    WNDPROC previous = object->m_prevProc;
    object->Detach();
    object->m_prevProc = previous;
  }
  try {
    return object->WndProc(window, message, wParam, lParam);
  } catch (const std::exception& error) {
    ReportException(error.what());
  } catch (...) {
    ReportException("unknown exception");
  }
  return 0;
}

LRESULT CWndBase::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_prevProc) return CallWindowProcA(m_prevProc, window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CWndBase::Show(int showCommand) {
  return m_hWnd ? ShowWindow(m_hWnd, showCommand) : FALSE;
}

BOOL CWndBase::SetPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return m_hWnd ? SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags) : FALSE;
}

BOOL CWndBase::SetForeground() {
  return m_hWnd ? SetForegroundWindow(m_hWnd) : FALSE;
}

HWND CWndBase::AddChild(int id, HWND child) {
  m_children.emplace_back(id, child);
  return child;
}

void CWndBase::Destroy() {
  if (!m_hWnd) return;
  for (const auto& child : m_children) {
    if (IsOwnLiveWindow(child.second)) DestroyWindow(child.second);
  }
  // The window's own messages clear m_hWnd at WM_NCDESTROY; a window of another thread (never
  // made by this class) is left alone.
  if (IsOwnLiveWindow(m_hWnd)) {
    DestroyWindow(m_hWnd);
  } else {
    Detach();
  }
}

void CWndBase::SetExceptionHandler(ExceptionHandler handler) {
  g_exceptionHandler = handler;
}

void CWndBase::ReportException(const char* text) {
  if (g_exceptionHandler) g_exceptionHandler(text ? text : "");
}

}  // namespace baselib
