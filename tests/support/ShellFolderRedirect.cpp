// Test fixture: shell folders of the test's Wine prefix pointed at folders of the test.
#include "ShellFolderRedirect.h"

namespace testsupport {

namespace {

const wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// The shell's cache of resolved paths; put back too, so nothing of the test stays behind.
const wchar_t kShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Converts from the ANSI code page. Passing -1 makes both calls count the closing null, so "abc"
// gives a length of 4 and the string is cut back to 3. Empty text gives 1 and so an empty string,
// as does a failed conversion.
std::wstring WideOf(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

}  // namespace

ShellFolderRedirect::~ShellFolderRedirect() {
  // Newest first, so that a value set twice ends as it was before the first call: with A saved,
  // then B, B is written back and then A.
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
    HKEY key;
    // A key that does not open is passed over, so the remaining values are still put back.
    if (RegOpenKeyExW(it->root, it->key.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) continue;
    if (it->existed) {
      RegSetValueExW(key, it->name.c_str(), 0, it->type, it->data.data(),
                     static_cast<DWORD>(it->data.size()));
    } else {
      RegDeleteValueW(key, it->name.c_str());
    }
    RegCloseKey(key);
  }
}

bool ShellFolderRedirect::SetUser(const char* name, const std::string& path) {
  return Set(HKEY_CURRENT_USER, name, WideOf(path));
}

bool ShellFolderRedirect::SetUser(const char* name, const std::wstring& path) {
  return Set(HKEY_CURRENT_USER, name, path);
}

bool ShellFolderRedirect::SetCommon(const char* name, const std::string& path) {
  return Set(HKEY_LOCAL_MACHINE, name, WideOf(path));
}

bool ShellFolderRedirect::SetCommon(const char* name, const std::wstring& path) {
  return Set(HKEY_LOCAL_MACHINE, name, path);
}

// The second key is left alone when the first write fails. When only the second fails, the answer
// is false but the first stays changed until the destructor undoes it.
bool ShellFolderRedirect::Set(HKEY root, const char* name, const std::wstring& path) {
  const std::wstring wideName = WideOf(name);
  return SaveAndWrite(root, kUserShellFolders, wideName, path) &&
         SaveAndWrite(root, kShellFolders, wideName, path);
}

bool ShellFolderRedirect::SaveAndWrite(HKEY root, const wchar_t* keyName, const std::wstring& name,
                                       const std::wstring& path) {
  HKEY key;
  if (RegCreateKeyExW(root, keyName, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  Saved saved{root, keyName, name, false, REG_NONE, {}};
  DWORD size = 0;
  // Asks for the type and size alone, to size the buffer for the second query. Only when both
  // succeed does the destructor write the old bytes back; otherwise it deletes the value.
  if (RegQueryValueExW(key, name.c_str(), nullptr, &saved.type, nullptr, &size) == ERROR_SUCCESS) {
    saved.data.resize(size);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &saved.type, saved.data.data(), &size) ==
        ERROR_SUCCESS) {
      saved.data.resize(size);
      saved.existed = true;
    }
  }
  // Recorded before the write, so the destructor has the old state whatever the write answers.
  m_saved.push_back(saved);
  // The size is in bytes and includes the closing null: with 2-byte characters, a path of 10 takes
  // 22.
  const LONG result = RegSetValueExW(key, name.c_str(), 0, REG_EXPAND_SZ,
                                     reinterpret_cast<const BYTE*>(path.c_str()),
                                     static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

}  // namespace testsupport
