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

#include "BenchTree.h"

namespace {

constexpr UINT kIdmExit = 5145;
constexpr UINT kIdmButtonSetting = 5146;
constexpr int kCancel = 5063;
constexpr int kTreeId = 4117;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Search {
  DWORD processId;
  const char* className;
  const char* title;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK FindOne(HWND window, LPARAM parameter) {
  Search* search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  char text[128] = "";
  GetClassNameA(window, text, sizeof text);
  if (std::string(text) != search->className) return TRUE;
  if (search->title) {
    GetWindowTextA(window, text, sizeof text);
    if (std::string(text) != search->title) return TRUE;
  }
  if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND Find(DWORD processId, const char* className, const char* title, bool visibleOnly) {
  Search search = {processId, className, title, visibleOnly, nullptr};
  EnumWindows(&FindOne, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Painted(HWND window) {
  return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE);
}

struct Sample {
  double start = -1;
  double window = -1;
};

Sample Run(const std::string& binDir, const std::string& tree, int run) {
  Sample sample;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "tavrin-bsbench-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(run) +
                             "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const char* files[] = {"Tavrin.exe", "PelldeckH.dll"};
  for (const char* name : files) CopyFileA((binDir + name).c_str(), (folder + name).c_str(), FALSE);
  HANDLE data = CreateFileA((folder + "Pelldeck.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(data, tree.data(), static_cast<DWORD>(tree.size()), &written, nullptr);
  CloseHandle(data);
  WritePrivateProfileStringA("OPTION", "IDS_STASKTRY", "0", (folder + "Tavrin.INI").c_str());

  const std::string exe = folder + "Tavrin.exe";
  std::string commandLine = "\"" + exe + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const double begin = Now();
  if (CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                     folder.c_str(), &startup, &process)) {
    HWND panel = nullptr;
    while (!panel && Now() - begin < 30000) {
      panel = Find(process.dwProcessId, "TavrinPanel", nullptr, true);
      if (!panel) Sleep(1);
    }
    if (panel) sample.start = Now() - begin;
    HWND top = Find(process.dwProcessId, "Tavrin", nullptr, false);
    Sleep(500);
    if (top) {
      const double opened = Now();
      PostMessageA(top, WM_COMMAND, kIdmButtonSetting, 0);
      HWND dialog = nullptr;
      while (Now() - opened < 30000) {
        if (!dialog) dialog = Find(process.dwProcessId, "#32770", "Tavrinボタン設定", true);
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
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  const char* leftovers[] = {"Tavrin.exe", "PelldeckH.dll", "Pelldeck.dat", "Tavrin.INI"};
  for (const char* name : leftovers) DeleteFileA((folder + name).c_str());
  RemoveDirectoryA(folder.c_str());
  return sample;
}

double Median(std::vector<double> values) {
  values.erase(std::remove(values.begin(), values.end(), -1.0), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
