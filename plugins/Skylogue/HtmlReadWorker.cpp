// The page reader's fetch over HTTP (WinINet), in a worker thread of its own per fetch.
#include <windows.h>
#include <wininet.h>

#include <new>
#include <string>

#include "ExceptionText.h"
#include "HtmlRead.h"
#include "ModuleHelpers.h"
#include "SkylogueIds.h"

namespace {

const char kAgent[] = "Mozilla/5.0 (Windows)";
// Without it a server that accepts the connection and then says nothing would hold the worker,
// and so every later fetch of the button, for good.
constexpr DWORD kNetworkTimeoutMs = 30000;

// Closes an internet handle on every path.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle) : m_handle(handle) {}
  ~InternetHandle() {
    if (m_handle) InternetCloseHandle(m_handle);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;

  HINTERNET Get() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }

 private:
  HINTERNET m_handle;
};

// The module this code lives in (the plug-in library), without taking a reference.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&OwnModule), &module);
  return module;
}

// The system's text for `error`. The network library's errors (12000 and up) have their texts in
// its own message table, which the system table lacks.
std::string ErrorDescription(DWORD error) {
  char text[256] = "";
  DWORD length = 0;
  if (error >= INTERNET_ERROR_BASE && error <= INTERNET_ERROR_LAST) {
    HMODULE wininet = GetModuleHandleA("wininet.dll");
    if (wininet) {
      length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, wininet,
                              error, 0, text, sizeof text, nullptr);
    }
  }
  if (length == 0) {
    length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
  }
  return length > 0 && length < sizeof text ? std::string(text, length) : std::string();
}

// The error box of a failed fetch, owned by no window; returns when the user has closed it.
void ShowFailure(UINT stringId, const char* location, DWORD error) {
  const std::string text =
      FormatUserExceptionText(LoadResourceText(OwnModule(), stringId).c_str(), location, error,
                              ErrorDescription(error).c_str());
  MessageBoxA(nullptr, text.c_str(), "HtmlRead", MB_OK | MB_ICONERROR);
}

void SetTimeouts(HINTERNET handle) {
  DWORD timeout = kNetworkTimeoutMs;
  InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
}

struct WorkerStart {
  HtmlRead* reader;
  // The worker's own reference to the library: the launcher may free it while a fetch runs.
  HMODULE module;
};

DWORD WINAPI WorkerEntry(LPVOID parameter) {
  const WorkerStart start = *static_cast<WorkerStart*>(parameter);
  delete static_cast<WorkerStart*>(parameter);
  HtmlRead::RunWorker(start.reader);
  // The code that returns from here may be unmapped by the FreeLibrary: leave without returning.
  FreeLibraryAndExitThread(start.module, 0);
  return 0;
}

}  // namespace

bool HtmlRead::StartWorker(HtmlRead* reader) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCSTR>(&WorkerEntry), &module)) {
    return false;
  }
  WorkerStart* start = new (std::nothrow) WorkerStart{reader, module};
  if (!start) {
    FreeLibrary(module);
    return false;
  }
  HANDLE thread = CreateThread(nullptr, 0, &WorkerEntry, start, 0, nullptr);
  if (!thread) {
    delete start;
    FreeLibrary(module);
    return false;
  }
  CloseHandle(thread);
  return true;
}

void HtmlRead::ReadThread(HtmlRead* reader) {
  if (!reader->PrepareBuffer()) {
    MessageBoxA(nullptr, "malloc( theMy->m_BufSize * sizeof(TCHAR) )", "HtmlRead",
                MB_OK | MB_ICONERROR);
    return;
  }
  InternetHandle internet(InternetOpenA(kAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!internet) return ShowFailure(IDS_SKYLOGUE_CONNECT, "InternetOpen FALSE", GetLastError());
  SetTimeouts(internet.Get());
  InternetHandle connection(InternetConnectA(internet.Get(), reader->GetServer().c_str(),
                                             INTERNET_DEFAULT_HTTP_PORT, nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) {
    return ShowFailure(IDS_SKYLOGUE_CONNECT, "InternetConnect FALSE", GetLastError());
  }
  // Every hourly fetch asks the server: a cached copy would show an old hour's page.
  InternetHandle request(HttpOpenRequestA(connection.Get(), "GET", reader->GetPath().c_str(),
                                          nullptr, nullptr, nullptr,
                                          INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
  if (!request) return ShowFailure(IDS_SKYLOGUE_READ, "HttpOpenRequest FALSE", GetLastError());
  SetTimeouts(request.Get());
  if (!HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0)) {
    return ShowFailure(IDS_SKYLOGUE_READ, "HttpSendRequest FALSE", GetLastError());
  }

  // A read may hand out any part of the page: read until the page ends or the buffer is full.
  char* buffer = reader->GetBuffer();
  const DWORD limit = static_cast<DWORD>(reader->GetBufSize() - 1);
  DWORD filled = 0;
  while (filled < limit) {
    DWORD got = 0;
    if (!InternetReadFile(request.Get(), buffer + filled, limit - filled, &got)) {
      const DWORD error = GetLastError();
      reader->Discard();
      return ShowFailure(IDS_SKYLOGUE_READ, "InternetReadFile FALSE", error);
    }
    if (got == 0) break;
    filled += got < limit - filled ? got : limit - filled;
  }
}
