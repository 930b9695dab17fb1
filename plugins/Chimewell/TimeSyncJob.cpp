// The NTP clock's one time query (see TimeSyncJob.h).
// Winsock's header must come before windows.h.
#include <winsock2.h>

#include "TimeSyncJob.h"

#include <process.h>

#include <ctime>

#include "SntpClient.h"
#include "SntpCodec.h"

CTimeSyncJob::CTimeSyncJob(HINSTANCE module, const std::string& server, int port)
    : m_references(1),
      m_module(module),
      m_thread(nullptr),
      m_mayStart(true),
      m_server(server),
      m_port(port),
      m_result(0) {}

CTimeSyncJob::~CTimeSyncJob() {
  if (m_thread) CloseHandle(m_thread);
}

void CTimeSyncJob::AddRef() {
  InterlockedIncrement(&m_references);
}

void CTimeSyncJob::Release() {
  if (InterlockedDecrement(&m_references) == 0) delete this;
}

bool CTimeSyncJob::Start() {
  if (!m_mayStart) return false;
  m_mayStart = false;
  // The worker's own hold on the library: unloading it under a running worker would pull its
  // code away.
  HMODULE library = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCSTR>(&CTimeSyncJob::TimeSyncThread), &library)) {
    return false;
  }
  AddRef();
  const uintptr_t thread = _beginthreadex(nullptr, 0, &TimeSyncThread, this, 0, nullptr);
  if (thread == 0) {
    Release();
    FreeLibrary(library);
    return false;
  }
  m_thread = reinterpret_cast<HANDLE>(thread);
  return true;
}

unsigned __stdcall CTimeSyncJob::TimeSyncThread(void* argument) {
  auto* job = static_cast<CTimeSyncJob*>(argument);
  try {
    job->Run();
  } catch (...) {
  }
  job->Release();
  HMODULE library = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&CTimeSyncJob::TimeSyncThread), &library);
  FreeLibraryAndExitThread(library, 0);
  return 0;
}

void CTimeSyncJob::Run() {
  std::uint32_t seconds = 0;
  {
    CSntpClient client;
    if (client.Open(m_server, m_port)) seconds = client.Receive();
    m_result = seconds != 0 ? seconds : GetLastError();
  }
  Apply(seconds != 0);
}

void CTimeSyncJob::Apply(bool success) {
  if (!success) return;
  __time64_t when = chimewell::NtpToUnixSeconds(m_result);
  // Times the runtime cannot express locally (before 1970, say) set nothing.
  const std::tm* local = _localtime64(&when);
  if (!local) return;
  SYSTEMTIME time = {};
  time.wYear = static_cast<WORD>(local->tm_year + 1900);
  time.wMonth = static_cast<WORD>(local->tm_mon + 1);
  time.wDay = static_cast<WORD>(local->tm_mday);
  time.wHour = static_cast<WORD>(local->tm_hour);
  time.wMinute = static_cast<WORD>(local->tm_min);
  time.wSecond = static_cast<WORD>(local->tm_sec);
  // Without the right to change the time the clock simply stays as it was.
  SetLocalTime(&time);
}
