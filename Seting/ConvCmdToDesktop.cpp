// Importer of the first command list from the user's desktop and, on the NT family, the desktop of
// all users.
#include "ConvCmdToDesktop.h"

#include <windows.h>
#include <shlobj.h>

cmdlib::CCmdDir* ConvCmdToDesktop::Convert() {
  static const ShellFolder first = {CSIDL_DESKTOP, "SHGetSpecialFolderLocation(CSIDL_DESKTOP)"};
  static const ShellFolder second = {CSIDL_COMMON_DESKTOPDIRECTORY,
                                     "SHGetSpecialFolderLocation(CSIDL_COMMON_DESKTOPDIRECTORY)"};
  return ConvertFolders("ConvCmdToDesktop", first, &second);
}
