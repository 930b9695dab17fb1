// Importer of the first command list from the Programs folder of the user's Start menu.
#include "ConvCmdToStartMenu.h"

#include <windows.h>
#include <shlobj.h>

cmdlib::CCmdDir* ConvCmdToStartMenu::Convert() {
  static const ShellFolder first = {CSIDL_PROGRAMS, "SHGetSpecialFolderLocation(CSIDL_PROGRAMS)"};
  return ConvertFolders("ConvCmdToStartMenu", first, nullptr);
}
