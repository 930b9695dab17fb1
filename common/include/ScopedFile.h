// Move-only holder of a C stream (std::FILE*): fclose on every path out of its scope.
#pragma once

#include <cstdio>
#include <utility>

class ScopedFile {
 public:
  ScopedFile() = default;
  explicit ScopedFile(std::FILE* file) : m_file(file) {}
  ~ScopedFile() { Close(); }
  ScopedFile(ScopedFile&& other) noexcept : m_file(std::exchange(other.m_file, nullptr)) {}
  ScopedFile& operator=(ScopedFile&& other) noexcept {
    if (this != &other) {
      Close();
      m_file = std::exchange(other.m_file, nullptr);
    }
    return *this;
  }
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;

  std::FILE* Get() const { return m_file; }
  explicit operator bool() const { return m_file != nullptr; }
  // Closes the stream now and answers whether fclose succeeded (a write may fail only here).
  bool Close() {
    if (m_file == nullptr) return true;
    return std::fclose(std::exchange(m_file, nullptr)) == 0;
  }

 private:
  std::FILE* m_file = nullptr;
};
