// The error object of the window code: a location, a string-table message and a Windows error
// joined into one text for the "Tavrin Exception" box.
#include "UserException.h"

#include "ExceptionText.h"
#include "ModuleHelpers.h"
#include "SjisText.h"

#include <cstring>
#include <string>

namespace toollib {

UserException::UserException(const char* location, UINT stringId, HINSTANCE instance, DWORD error)
    : m_message(nullptr), m_location(location), m_error(error) {
  // The last error first: the calls below may change it.
  if (m_error == 0) m_error = GetLastError();
  m_text[0] = '\0';

  const std::string message = instance ? LoadResourceText(instance, stringId) : std::string();

  std::string systemText;
  if (m_error != 0) {
    char buffer[256] = "";
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, m_error,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    if (length > 0 && length < sizeof buffer) systemText.assign(buffer, length);
  }

  const std::string text = FormatUserExceptionText(instance ? message.c_str() : nullptr, m_location,
                                                   m_error, systemText.c_str());
  // Kept whole up to the buffer, cut at a character boundary beyond it.
  const std::size_t size = SjisCutLength(text.data(), text.size(), sizeof m_text - 1);
  std::memcpy(m_text, text.data(), size);
  m_text[size] = '\0';
  m_message = m_text;
}

UserException::UserException(const UserException& other) noexcept : std::exception(other) {
  CopyFrom(other);
}

UserException& UserException::operator=(const UserException& other) noexcept {
  if (this != &other) {
    std::exception::operator=(other);
    CopyFrom(other);
  }
  return *this;
}

UserException::~UserException() = default;

const char* UserException::what() const noexcept {
  return m_message ? m_message : "";
}

void UserException::CopyFrom(const UserException& other) {
  std::memcpy(m_text, other.m_text, sizeof m_text);
  // The copy shows its own buffer, never the text of an object that may be gone by then.
  m_message = other.m_message ? m_text : nullptr;
  m_location = other.m_location;
  m_error = other.m_error;
}

}  // namespace toollib
