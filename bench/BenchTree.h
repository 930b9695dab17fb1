// The data file of the launcher benchmarks: 1,000 buttons in 50 panels, as the writer writes it.
#pragma once

#include <string>
#include <vector>

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"

namespace bench {

constexpr int kPanels = 50;
constexpr int kButtonsPerPanel = 20;  // 50 x 20 = 1,000 buttons, panel buttons included
constexpr int kPanelButtonsPerPanel = 7;

// Five programs of the Windows folder.
inline std::vector<std::string> WindowsPrograms() {
  return {"C:\\windows\\notepad.exe", "C:\\windows\\regedit.exe", "C:\\windows\\system32\\calc.exe",
          "C:\\windows\\system32\\cmd.exe", "C:\\windows\\explorer.exe"};
}

// The benchmark tree: panels filled breadth first, each with 20 buttons, the first 7 of a panel
// opening further panels until there are 50. Commands name `programs` in turn (none empty), so
// the buttons get real file icons; buttons of one program share its picture.
inline std::string BenchmarkTree(const std::vector<std::string>& programs = WindowsPrograms()) {
  cmdlib::CCmdDir* root = new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "");
  std::vector<cmdlib::CCmdDir*> queue = {root};
  int panels = 1;
  int command = 0;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    cmdlib::CCmdDir* panel = queue[next];
    for (int i = 0; i < kButtonsPerPanel; ++i) {
      if (i < kPanelButtonsPerPanel && panels < kPanels) {
        const std::string name = "パネル" + std::to_string(panels++);
        cmdlib::CCmdDir* sub =
            new cmdlib::CCmdDir(name.c_str(), "Auto", "0", "", "", "", "Linkage");
        panel->PushCNode(sub);
        queue.push_back(sub);
      } else {
        const std::string name = "コマンド" + std::to_string(++command);
        panel->PushCNode(new cmdlib::CCmdElem(
            name.c_str(), programs[command % programs.size()].c_str(), "", "", "Normal", "0", ""));
      }
    }
  }
  CArchive archive;
  std::string bytes = archive.FormatTree(root);
  delete root;
  return bytes;
}

}  // namespace bench
