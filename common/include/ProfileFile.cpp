// A profile file whose texts are read whole (see ProfileFile.h).
#include "ProfileFile.h"

#include <windows.h>

#include <utility>

#include "ProfileWrite.h"

namespace {

// Whether the code page reads `text` back byte for byte: the profile functions take a value
// through UTF-16 on its way into the file and on its way out.
bool CodePageReadsBack(const std::string& text) {
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length) != length) return false;
  const int back =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (back != size) return false;
  std::string bytes(static_cast<std::size_t>(back), '\0');
  return WideCharToMultiByte(CP_ACP, 0, wide.data(), length, &bytes[0], back, nullptr, nullptr) ==
             back &&
         bytes == text;
}

// The form of `value` to write, when the profile functions carry it whole.
bool CarriedForm(const std::string& value, std::string* written) {
  const ProfileForm form = ProfileWriteForm(value, written);
  return (form == ProfileForm::kPlain || form == ProfileForm::kQuoted) && CodePageReadsBack(value);
}

}  // namespace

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

bool ProfileCarries(const std::string& value) {
  std::string written;
  return CarriedForm(value, &written);
}

bool WriteProfileValue(const char* section, const char* key, const std::string& value,
                       const std::string& file) {
  std::string written;
  return CarriedForm(value, &written) &&
         WritePrivateProfileStringA(section, key, written.c_str(), file.c_str()) != FALSE;
}
