// Test fixture: shell folders of the test's Wine prefix pointed at folders of the test, put back
// at destruction.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// Points shell folders of the test's Wine prefix at folders of the test and puts every value
// back at destruction. Under Wine the user's desktop is often the whole home folder, so no test
// may let an importer or a folder menu read the real one.
class ShellFolderRedirect {
 public:
  ShellFolderRedirect() = default;
  ~ShellFolderRedirect();
  ShellFolderRedirect(const ShellFolderRedirect&) = delete;
  ShellFolderRedirect& operator=(const ShellFolderRedirect&) = delete;

  // The user's ("Desktop", "Programs", "Personal", "Recent") or all users' ("Common Desktop",
  // "Common Programs") folder of that name becomes `path`, a name the code page need not hold.
  bool SetUser(const char* name, const std::string& path);
  bool SetUser(const char* name, const std::wstring& path);
  bool SetCommon(const char* name, const std::string& path);
  bool SetCommon(const char* name, const std::wstring& path);

 private:
  struct Saved {
    HKEY root;
    std::wstring key;
    std::wstring name;
    bool existed;
    DWORD type;
    std::vector<BYTE> data;
  };
  bool Set(HKEY root, const char* name, const std::wstring& path);
  bool SaveAndWrite(HKEY root, const wchar_t* key, const std::wstring& name,
                    const std::wstring& path);

  std::vector<Saved> m_saved;
};

}  // namespace testsupport
