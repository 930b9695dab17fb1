// The modal chooser of a plug-in: lists the installed plug-ins of one kind with their description
// and version and answers which one the user picked.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "DlgBase.h"

namespace pluginlib {
class CPluginList;
}

// Lifetime: made on the stack by the window that needs a plug-in; the constructor runs the
// dialog modally and returns when it has ended, after which only the answer and the chosen name
// are read. The registry is borrowed, never owned.
class CPluginSelectDlg : public baselib::CDlgBase {
 public:
  // Offers every plug-in whose kinds share a bit with `kindMask` (PLUGIN_KIND_COMMAND or
  // PLUGIN_KIND_CAPTION), in ascending name order, and runs the dialog owned by `parent`. The
  // modal result is then the index of the chosen plug-in among them, or -1 when the user
  // cancelled, nothing was offered or the dialog could not be shown.
  CPluginSelectDlg(pluginlib::CPluginList* registry, HWND parent, int kindMask);

  // The chosen plug-in's name; "" unless the modal result is a valid index.
  const char* GetSelectedName() const;

 protected:
  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnInitDialog(HWND dialog);
  bool IsOffered(int index) const { return index >= 0 && index < m_count; }

  std::vector<std::string> m_names;
  pluginlib::CPluginList* m_registry;
  int m_count;
  int m_selected;
};
