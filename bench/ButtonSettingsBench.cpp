// Benchmark of the button-settings window under Wine: with a data file of 1,000 buttons in 50
// panels, the time from the menu command to the window shown and painted, beside the launcher's
// own start-up (start until its root panel is visible) measured in the same runs.
//
//   button_settings_bench.exe <folder of Tavrin.exe and PelldeckH.dll> [runs]
//
// Each run starts Tavrin.exe in a fresh folder, times its start, then posts the menu command
// "ボタン設定" to its top window and polls until the window "Tavrinボタン設定" is visible with
// nothing left to paint in it and its tree view; then it cancels the window and ends the launcher.
// The medians and their ratio are printed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "BenchTree.h"

namespace {

using namespace bench;

constexpr UINT kIdmExit = 5145;
constexpr UINT kIdmButtonSetting = 5146;
constexpr int kCancel = 5063;
constexpr int kTreeId = 4117;

bool Painted(HWND window) {
  return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE);
}

struct Sample {
  double start = -1;
  double window = -1;
};

Sample Run(const std::string& binDir, const std::string& tree, int run) {
  Sample sample;
  const std::string folder = MakeTempFolder("tavrin-bsbench-", std::to_string(run));
  const char* files[] = {"Tavrin.exe", "PelldeckH.dll"};
  for (const char* name : files) CopyFileA((binDir + name).c_str(), (folder + name).c_str(), FALSE);
  WriteFileBytes(folder + "Pelldeck.dat", tree);
  WritePrivateProfileStringA("OPTION", "IDS_STASKTRY", "0", (folder + "Tavrin.INI").c_str());

  PROCESS_INFORMATION process = {};
  const double begin = Now();
  if (StartProgram(folder + "Tavrin.exe", folder, process)) {
    HWND panel = nullptr;
    while (!panel && Now() - begin < 30000) {
      panel = FindProcessWindow(process.dwProcessId, "TavrinPanel", nullptr, true);
      if (!panel) Sleep(1);
    }
    if (panel) sample.start = Now() - begin;
    HWND top = FindProcessWindow(process.dwProcessId, "Tavrin", nullptr, false);
    Sleep(500);
    if (top) {
      const double opened = Now();
      PostMessageA(top, WM_COMMAND, kIdmButtonSetting, 0);
      HWND dialog = nullptr;
      while (Now() - opened < 30000) {
        if (!dialog) {
          dialog = FindProcessWindow(process.dwProcessId, "#32770", "Tavrinボタン設定", true);
        }
        HWND treeView = dialog ? GetDlgItem(dialog, kTreeId) : nullptr;
        if (treeView && Painted(dialog) && Painted(treeView)) {
          sample.window = Now() - opened;
          break;
        }
        Sleep(1);
      }
      if (dialog) PostMessageA(dialog, WM_COMMAND, kCancel, 0);
      Sleep(300);
      PostMessageA(top, WM_COMMAND, kIdmExit, 0);
    }
    AwaitEnd(process);
  }
  RemoveFolder(folder);
  return sample;
}


}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: button_settings_bench <bin folder> [runs]\n");
    return 2;
  }
  std::string binDir = argv[1];
  if (!binDir.empty() && binDir.back() != '\\') binDir += '\\';
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const std::string tree = bench::BenchmarkTree();
  // One run first, unmeasured: the first start under Wine loads the DLLs from disk.
  Run(binDir, tree, 0);
  std::vector<double> starts, windows;
  for (int i = 1; i <= runs; ++i) {
    const Sample sample = Run(binDir, tree, i);
    starts.push_back(sample.start);
    windows.push_back(sample.window);
  }
  const double start = Median(starts);
  const double window = Median(windows);
  std::printf("data file: %d buttons in %d panels; medians of %d runs\n",
              bench::kPanels * bench::kButtonsPerPanel, bench::kPanels, runs);
  std::printf("%-48s %10.1f ms\n", "Tavrin.exe start until the root panel shows", start);
  std::printf("%-48s %10.1f ms (goal under 300)\n", "button-settings window until painted", window);
  std::printf("ratio window / start-up: %.2f\n", window / start);
  return 0;
}
