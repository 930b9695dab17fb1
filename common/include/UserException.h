// The error object of the window code: a location, a string-table message and a Windows error
// joined into one text for the "Tavrin Exception" box.
#pragma once

#include <windows.h>

#include <exception>

namespace toollib {

// Made where an operation fails; either shown at once or thrown and caught by reference in the
// same operation. The location text is not copied: pass a text that outlives the object (a
// literal). The object reports nothing itself.
class UserException : public std::exception {
 public:
  // `stringId` is looked up in `instance`'s string table (null instance: no message); an
  // `error` of 0 takes the calling thread's last error code.
  UserException(const char* location, UINT stringId, HINSTANCE instance, DWORD error);
  UserException(const UserException& other) noexcept;
  UserException& operator=(const UserException& other) noexcept;
  ~UserException() override;

  // The formatted text (at most 255 bytes), owned by the object.
  const char* what() const noexcept override;

  const char* Location() const { return m_location; }
  DWORD Error() const { return m_error; }

 private:
  void CopyFrom(const UserException& other);

  char m_text[256];
  const char* m_message;
  const char* m_location;
  DWORD m_error;
};

}  // namespace toollib
