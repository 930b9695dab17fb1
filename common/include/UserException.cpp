// The error object of the window code: a location, a string-table message and a Windows error
// joined into one text for the "Tavrin Exception" box.
#include "UserException.h"

#include "ExceptionText.h"
#include "SjisText.h"

#include <cstring>
#include <string>

namespace toollib {

UserException::UserException(const char* location, UINT stringId, HINSTANCE instance, DWORD error)
    : m_message(nullptr), m_location(location), m_error(error) {
  // The last error first: the calls below may change it.
  if (m_error == 0) m_error = GetLastError();
  m_text[0] = '\0';

  std::string message;
  if (instance) {
    const int length = LoadStringA(instance, stringId, m_text, sizeof m_text);
    std::size_t got = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (got >= sizeof m_text) got = sizeof m_text - 1;
    // A message cut by the loader may end in half a character; drop it.
    message.assign(m_text, SjisCutLength(m_text, got, got));
  }

  std::string systemText;
  if (m_error != 0) {
    char buffer[256] = "";
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, m_error,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    if (length > 0 && length < sizeof buffer) systemText.assign(buffer, length);
  }

  // Formatted apart from the buffer, which still holds the message, then copied in.
  const std::string text = FormatUserExceptionText(instance ? message.c_str() : nullptr, m_location,
                                                   m_error, systemText.c_str());
  const std::size_t size = text.size() < sizeof m_text ? text.size() : sizeof m_text - 1;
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
