// The weather page reader: one fetch at a time of one URL path into a fixed buffer.
#include "HtmlRead.h"

#include <cstring>
#include <new>

HtmlRead::HtmlRead(Subject* subject)
    : m_subject(subject), m_BufSize(kBufSize), m_hold(nullptr), m_idle(1) {}

HtmlRead::~HtmlRead() {}

int HtmlRead::Update() {
  if (m_idle.load(std::memory_order_acquire) != 1 || m_path.empty()) return 0;
  // Busy before the worker exists: a second request in the same turn of the window thread must
  // find the reader taken, not start a second worker on the same buffer.
  m_idle.store(0, std::memory_order_relaxed);
  if (m_hold) m_hold->Keep();
  if (!StartWorker(this)) {
    if (m_hold) m_hold->Let();
    m_idle.store(1, std::memory_order_release);
    return 0;
  }
  return 1;
}

bool HtmlRead::PrepareBuffer() {
  if (!m_buffer) {
    m_buffer.reset(new (std::nothrow) char[static_cast<std::size_t>(m_BufSize)]);
    if (!m_buffer) return false;
  }
  std::memset(m_buffer.get(), 0, static_cast<std::size_t>(m_BufSize));
  return true;
}

std::size_t HtmlRead::Append(std::size_t offset, const char* bytes, std::size_t size) {
  const std::size_t limit = static_cast<std::size_t>(m_BufSize) - 1;
  if (!m_buffer || offset >= limit || bytes == nullptr) return 0;
  const std::size_t kept = size < limit - offset ? size : limit - offset;
  std::memcpy(m_buffer.get() + offset, bytes, kept);
  return kept;
}

void HtmlRead::Discard() {
  if (m_buffer) std::memset(m_buffer.get(), 0, static_cast<std::size_t>(m_BufSize));
}

void HtmlRead::RunWorker(HtmlRead* reader) {
  // Taken before the reader turns idle: from then on the window thread may start the next fetch.
  WorkerHold* hold = reader->m_hold;
  try {
    ReadThread(reader);
    if (reader->m_subject) reader->m_subject->Notify();
  } catch (...) {
    // Nothing may leave a thread's entry; a page that failed to parse leaves the values empty.
  }
  reader->m_idle.store(1, std::memory_order_release);
  if (hold) hold->Let();
}
