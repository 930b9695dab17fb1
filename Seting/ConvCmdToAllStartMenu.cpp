// Importer of the first command list from the Programs folder of the user's Start menu and, on the
// NT family, the one of all users.
#include "ConvCmdToAllStartMenu.h"

#include <windows.h>
#include <shlobj.h>

cmdlib::CCmdDir* ConvCmdToAllStartMenu::Convert() {
  static const ShellFolder first = {CSIDL_PROGRAMS, "SHGetSpecialFolderLocation(CSIDL_PROGRAMS)"};
  static const ShellFolder second = {CSIDL_COMMON_PROGRAMS,
                                     "SHGetSpecialFolderLocation(CSIDL_COMMON_PROGRAMS)"};
  return ConvertFolders("ConvCmdToAllStartMenu", first, &second);
}
