// Window base class: binding of objects to windows through the property "CPP_CLASS".
#include "WndBase.h"

#include "SjisText.h"

#include <cstring>

namespace baselib {

namespace {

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

CWndBase::CWndBase()
    : m_hParent(nullptr),
      m_binding(kPropName, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndBase::StaticWndProc)) {
  m_title[0] = '\0';
  m_className[0] = '\0';
}

CWndBase::~CWndBase() {
  m_binding.Detach(this);
}

HWND CWndBase::Create(const char* className, const char* title, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                      void* object) {
  CopyNameField(m_title, kNameSize, title);
  CopyNameField(m_className, kNameSize, className);
  m_hParent = parent;

  RegisterWindowClass(instance);

  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, m_className, m_title, style, x, y, width, height,
                                parent, menu, instance, object);
  // Attached at WM_NCCREATE when `object` is this one; a window that failed after that point has
  // been let go at its WM_NCDESTROY already.
  m_binding.SetWindow(window);
  return window;
}

void CWndBase::RegisterWindowClass(HINSTANCE instance) const {
  // A class this family registered already is left as it is (registering it again would fail):
  // the look-up spares every further window of the class the icon load and the failing call.
  WNDCLASSEXA existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(instance, m_className, &existing) &&
      existing.lpfnWndProc == &CWndBase::StaticWndProc) {
    return;
  }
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
}

bool CWndBase::Attach(HWND window) {
  return m_binding.Attach(window, this);
}

LRESULT CALLBACK CWndBase::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* object = static_cast<CWndBase*>(CWindowBinding::BoundObject(window, kPropName));
  if (!object) {
    if ((message == WM_NCCREATE || message == WM_CREATE) && lParam) {
      object = static_cast<CWndBase*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    }
    if (!object || !object->Attach(window)) return DefWindowProcA(window, message, wParam, lParam);
  }
  // Let go first: whatever the handler does, nothing of the object is touched afterwards. The
  // replaced procedure stays known to the handler, so the default still passes the message on.
  if (message == WM_NCDESTROY) object->m_binding.Detach(object);
  return ReportedCall<LRESULT>(0, [&] { return object->WndProc(window, message, wParam, lParam); });
}

LRESULT CWndBase::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const LONG_PTR previous = m_binding.Previous()) {
    return CallWindowProcA(reinterpret_cast<WNDPROC>(previous), window, message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CWndBase::Show(int showCommand) {
  return GetHwnd() ? ShowWindow(GetHwnd(), showCommand) : FALSE;
}

BOOL CWndBase::SetPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return GetHwnd() ? SetWindowPos(GetHwnd(), insertAfter, x, y, cx, cy, flags) : FALSE;
}

BOOL CWndBase::SetForeground() {
  return GetHwnd() ? SetForegroundWindow(GetHwnd()) : FALSE;
}

HWND CWndBase::AddChild(int id, HWND child) {
  m_children.emplace_back(id, child);
  return child;
}

void CWndBase::Destroy() {
  HWND window = GetHwnd();
  if (!window) return;
  for (const auto& child : m_children) {
    if (IsOwnLiveWindow(child.second)) DestroyWindow(child.second);
  }
  // The window's own WM_NCDESTROY lets it go; a window of another thread (never
  // made by this class) is left alone.
  if (IsOwnLiveWindow(window)) {
    DestroyWindow(window);
  } else {
    m_binding.Detach(this);
  }
}

void CWndBase::SetExceptionHandler(ExceptionHandler handler) {
  SetProcedureExceptionHandler(handler);
}

void CWndBase::ReportException(const char* text) {
  ReportProcedureException(text);
}

}  // namespace baselib
