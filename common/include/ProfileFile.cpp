// A profile file whose texts are read whole (see ProfileFile.h).
#include "ProfileFile.h"

#include <windows.h>

#include <utility>

CProfileFile::CProfileFile(std::string file) : m_file(std::move(file)) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  unsigned long long fileSize = 0;  // unknown: the limit's floor
  if (GetFileAttributesExA(m_file.c_str(), GetFileExInfoStandard, &data)) {
    fileSize = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  m_limit = ProfileReadLimit(fileSize);
}

ProfileValueReader CProfileFile::Reader(const char* section, const char* key,
                                        const char* fallback) const {
  return [this, section, key, fallback](char* buffer, std::size_t size) -> std::size_t {
    return GetPrivateProfileStringA(section, key, fallback, buffer, static_cast<DWORD>(size),
                                    m_file.c_str());
  };
}

std::string CProfileFile::Read(const char* section, const char* key, const char* fallback) const {
  std::string value;
  return ReadWholeProfileValue(Reader(section, key, fallback), m_limit, &value) ? value : fallback;
}
