// Test-only hook library: loaded into the launcher by a WH_GETMESSAGE hook on its window thread,
// it turns the trigger message into WM_DROPFILES with a drop handle of the launcher's own process,
// built from the paths the test left in shared memory, as the shell builds it for a real drop.
#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>

#include "DropInjectorProtocol.h"

namespace {

// The list as the drop block holds it: UTF-16, or for an older shell's list converted to the code
// page as that shell would convert it; empty when the request is malformed.
std::string ListBytes(const dropinjector::Request& request) {
  const std::size_t size = sizeof request.files / sizeof request.files[0];
  std::size_t at = 0;
  while (at < size && request.files[at] != 0) {
    while (at < size && request.files[at] != 0) ++at;
    ++at;
  }
  if (at >= size) return std::string();
  const std::wstring wide(request.files, at + 1);
  if (request.wide) {
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
  }
  const int size932 = WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
  if (size932 <= 0) return std::string();
  std::string ansi(static_cast<std::size_t>(size932), '\0');
  WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0], size932,
                      nullptr, nullptr);
  return ansi;
}

HDROP MakeDrop() {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, dropinjector::kRequestName);
  if (!mapping) return nullptr;
  auto* request = static_cast<dropinjector::Request*>(
      MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(dropinjector::Request)));
  HGLOBAL drop = nullptr;
  if (request) {
    const std::string list = ListBytes(*request);
    if (!list.empty()) {
      drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() + 2);
      if (auto* header = static_cast<DROPFILES*>(drop ? GlobalLock(drop) : nullptr)) {
        header->pFiles = sizeof(DROPFILES);
        GetCursorPos(&header->pt);
        header->fNC = FALSE;
        header->fWide = request->wide ? TRUE : FALSE;
        std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), list.size());
        GlobalUnlock(drop);
        InterlockedIncrement(&request->injected);
      }
    }
    UnmapViewOfFile(request);
  }
  CloseHandle(mapping);
  return static_cast<HDROP>(drop);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DropInjectorGetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT trigger = RegisterWindowMessageA(dropinjector::kTriggerMessage);
  MSG* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message && trigger != 0 &&
      message->message == trigger) {
    if (HDROP drop = MakeDrop()) {
      message->message = WM_DROPFILES;
      message->wParam = reinterpret_cast<WPARAM>(drop);
      message->lParam = 0;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
