// The NTP clock's one time query: a worker thread asks the server once and sets the computer's
// clock from a valid answer. Nothing is reported; a failure leaves the clock as it was.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Lifetime: counted. The plug-in object holds one reference and the running worker another,
// together with a reference on the library, so Release of the object never waits for the worker
// (which may wait up to six seconds for the server) and the job and its code outlive it.
class CTimeSyncJob {
 public:
  CTimeSyncJob(HINSTANCE module, const std::string& server, int port);
  CTimeSyncJob(const CTimeSyncJob&) = delete;
  CTimeSyncJob& operator=(const CTimeSyncJob&) = delete;

  void AddRef();
  void Release();

  // Starts the worker once; false when it could not be started.
  bool Start();

  // What the worker found: the server's transmit seconds, else the system's error code.
  std::uint32_t GetResult() const { return m_result; }

 private:
  ~CTimeSyncJob();
  static unsigned __stdcall TimeSyncThread(void* argument);
  void Run();
  void Apply(bool success);

  volatile LONG m_references;
  HINSTANCE m_module;
  HANDLE m_thread;
  bool m_mayStart;
  std::string m_server;
  int m_port;
  volatile std::uint32_t m_result;
};
