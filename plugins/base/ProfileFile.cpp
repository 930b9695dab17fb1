// A plug-in's own settings file, whose texts are read whole (see ProfileFile.h).
#include "ProfileFile.h"

#include <windows.h>

#include <cstring>
#include <utility>

namespace {

// The buffer that holds every text of a file of `fileSize` bytes, its terminator included.
std::size_t BufferSizeFor(unsigned long long fileSize) {
  constexpr unsigned long long kLargest = 0x7FFFFFFE;  // what the call's size can say
  constexpr std::size_t kSmallest = 260;
  const unsigned long long size = fileSize < kLargest / 2 ? 2 * fileSize + 2 : kLargest;
  return size > kSmallest ? static_cast<std::size_t>(size) : kSmallest;
}

}  // namespace

CProfileFile::CProfileFile(std::string file) : m_file(std::move(file)) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  unsigned long long fileSize = 0;
  if (GetFileAttributesExA(m_file.c_str(), GetFileExInfoStandard, &data)) {
    fileSize = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  m_buffer.resize(BufferSizeFor(fileSize));
}

std::string CProfileFile::Read(const char* section, const char* key, const char* fallback) {
  const std::size_t fallbackSize = std::strlen(fallback) + 2;
  if (m_buffer.size() < fallbackSize) m_buffer.resize(fallbackSize);
  m_buffer[0] = '\0';
  const DWORD got = GetPrivateProfileStringA(section, key, fallback, m_buffer.data(),
                                             static_cast<DWORD>(m_buffer.size()), m_file.c_str());
  const std::size_t most = got < m_buffer.size() ? got : m_buffer.size() - 1;
  const void* end = std::memchr(m_buffer.data(), '\0', most);
  return std::string(
      m_buffer.data(),
      end ? static_cast<std::size_t>(static_cast<const char*>(end) - m_buffer.data()) : most);
}
