// The weather page reader: one fetch at a time of one URL path into a fixed buffer, run by a
// worker thread, after which the parser (its subject) is notified.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "Observer.h"
#include "Subject.h"
#include "WorkerHold.h"

// Lifetime: owned by its parser (WeatherHtmlConv), made at the first request and kept, with its
// buffer, for the parser's life. A running worker uses the reader, so whoever owns the parser
// keeps it alive until the worker ends (WorkerHold).
//
// Threads: SetServer, SetPath and Update on the window thread; the worker fills the buffer and
// calls the subject. Update starts a worker only while the reader is idle, and the worker makes
// the reader idle again only after the subject's notice, so one worker at most uses the buffer.
class HtmlRead : public Observer {
 public:
  // The buffer's size; the page is at most one byte less, always followed by a zero byte.
  static constexpr int kBufSize = 10240;

  explicit HtmlRead(Subject* subject);
  ~HtmlRead() override;
  HtmlRead(const HtmlRead&) = delete;
  HtmlRead& operator=(const HtmlRead&) = delete;

  void SetServer(const std::string& host) { m_host = host; }
  void SetPath(const std::string& path) { m_path = path; }
  void SetHold(WorkerHold* hold) { m_hold = hold; }
  const std::string& GetServer() const { return m_host; }
  const std::string& GetPath() const { return m_path; }
  // The page of the last fetch as a terminated text; null before the first fetch.
  char* GetBuffer() { return m_buffer.get(); }
  int GetBufSize() const { return m_BufSize; }
  bool IsIdle() const { return m_idle.load(std::memory_order_acquire) == 1; }

  // Starts a worker for the path when the reader is idle and the path is not empty: 1 when
  // started, 0 when not (the reader then stays as it was).
  int Update() override;

  // ---- In the worker ----
  // Allocates the buffer at the first fetch and clears it; false when it cannot be allocated.
  bool PrepareBuffer();
  // Keeps `size` bytes of a page at `offset`, cut so that the last byte of the buffer stays zero;
  // answers how many were kept.
  std::size_t Append(std::size_t offset, const char* bytes, std::size_t size);
  // Forgets a page that could not be read whole: the parser then sees none.
  void Discard();

  // The fetch: fills the buffer (or leaves it empty after a failure it has reported). Supplied by
  // the platform: HtmlReadWorker.cpp fetches over HTTP; tests supply pages of their own.
  static void ReadThread(HtmlRead* reader);
  // What a worker runs: the fetch, the subject's notice, the reader idle again, the hold let go.
  static void RunWorker(HtmlRead* reader);

 private:
  // Starts a worker that calls RunWorker(reader); false when none could be started. Supplied by
  // the platform with ReadThread.
  static bool StartWorker(HtmlRead* reader);

  Subject* m_subject;
  const int m_BufSize;
  std::unique_ptr<char[]> m_buffer;
  std::string m_path;
  std::string m_host;
  WorkerHold* m_hold;
  // 1 while no worker runs, 0 while one does.
  std::atomic<int> m_idle;
};
