// A list box of the tree's paths in a plug-in's settings dialog (see PathListBox.h).
#include "PathListBox.h"

#include "TabToSlash.h"

void FillPathList(HWND listBox, const std::vector<std::string>& paths,
                  const std::string* selected) {
  std::size_t select = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TabToSlash(paths[i]).c_str()));
    if (selected != nullptr && paths[i] == *selected) select = i;
  }
  SendMessageA(listBox, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}
