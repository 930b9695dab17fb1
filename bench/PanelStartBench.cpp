// Start-up benchmark of the launcher under Wine: the time from starting Tavrin.exe with a data
// file of 1,000 buttons in 50 panels until its root panel is visible, and its private bytes after
// start, each beside the same measures of MinimalWindow.exe, a program that only shows a window.
//
//   panel_start_bench.exe <folder of Tavrin.exe and PelldeckH.dll> <MinimalWindow.exe> [runs]
//
// Each run starts the program in a fresh folder and polls for its visible window; the runs of the
// programs take turns, so that a change in the machine's load falls on all of them, and the
// medians are printed with their ratios. Two launcher cases: the default settings (only the root
// panel is built at start) and every sub-panel built at start (IDS_SSUBPANELCREATE=1).
//
// Private bytes are the process's commit charge (PROCESS_MEMORY_COUNTERS::PagefileUsage, which
// Windows reports equal to PrivateUsage; Wine fills only the former).
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTree.h"

namespace {

using bench::BenchmarkTree;
constexpr UINT kIdmExit = 5145;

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

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(file);
  return ok;
}

std::string TempFolder(int run) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + "tavrin-bench-" + std::to_string(GetCurrentProcessId()) +
                       "-" + std::to_string(run) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") DeleteFileA((folder + name).c_str());
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

struct WindowSearch {
  DWORD processId;
  const char* className;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM parameter) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != search->className) return TRUE;
  if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND FindWindowOfProcess(DWORD processId, const char* className, bool visibleOnly) {
  WindowSearch search = {processId, className, visibleOnly, nullptr};
  EnumWindows(&FindWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct Sample {
  double milliseconds = -1;
  double privateMegabytes = -1;
};

// Starts `exe` in `folder`, waits for a visible window of `className`, then (after the program
// has settled) reads its private bytes, and ends it.
Sample Measure(const std::string& exe, const std::string& folder, const char* className,
               const char* topClass) {
  Sample sample;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string commandLine = "\"" + exe + "\"";
  const double start = Now();
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    return sample;
  }
  HWND window = nullptr;
  while (!window && Now() - start < 30000) {
    window = FindWindowOfProcess(process.dwProcessId, className, true);
    if (!window) Sleep(1);
  }
  if (window) sample.milliseconds = Now() - start;

  Sleep(1000);
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof counters)) {
    const SIZE_T privateBytes =
        counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    sample.privateMegabytes = static_cast<double>(privateBytes) / (1024.0 * 1024.0);
  }

  // The launcher ends through its exit command (it saves and lets go of its mutex), the yardstick
  // by closing its window.
  HWND top = topClass ? FindWindowOfProcess(process.dwProcessId, topClass, false) : window;
  if (topClass && top) {
    PostMessageA(top, WM_COMMAND, kIdmExit, 0);
  } else if (top) {
    PostMessageA(top, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return sample;
}

bool CopyInto(const std::string& from, const std::string& folder, const char* name) {
  return CopyFileA((from + name).c_str(), (folder + name).c_str(), FALSE) != 0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The samples of one program across the runs.
struct Series {
  std::vector<double> milliseconds;
  std::vector<double> privateMegabytes;

  void Add(const Sample& sample) {
    if (sample.milliseconds >= 0) milliseconds.push_back(sample.milliseconds);
    if (sample.privateMegabytes >= 0) privateMegabytes.push_back(sample.privateMegabytes);
  }
  double Time() const { return Median(milliseconds); }
  double Memory() const { return Median(privateMegabytes); }
};

Sample RunLauncher(const std::string& binDir, const std::string& tree, bool buildAll,
                   int* runIndex) {
  const std::string folder = TempFolder((*runIndex)++);
  Sample sample;
  if (CopyInto(binDir, folder, "Tavrin.exe") && CopyInto(binDir, folder, "PelldeckH.dll") &&
      WriteFileBytes(folder + "Pelldeck.dat", tree) &&
      WriteFileBytes(folder + "Tavrin.INI",
                     buildAll ? "[OPTION]\r\nIDS_SSUBPANELCREATE=1\r\n" : "[OPTION]\r\n")) {
    sample = Measure(folder + "Tavrin.exe", folder, "TavrinPanel", "Tavrin");
  } else {
    std::fprintf(stderr, "cannot prepare %s\n", folder.c_str());
  }
  RemoveFolder(folder);
  return sample;
}

Sample RunMinimal(const std::string& minimalExe, int* runIndex) {
  const std::string folder = TempFolder((*runIndex)++);
  const std::string exe = folder + "MinimalWindow.exe";
  Sample sample;
  if (CopyFileA(minimalExe.c_str(), exe.c_str(), FALSE)) {
    sample = Measure(exe, folder, "TavrinMinimalWindow", nullptr);
  } else {
    std::fprintf(stderr, "cannot copy %s\n", minimalExe.c_str());
  }
  RemoveFolder(folder);
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: panel_start_bench <bin folder> <MinimalWindow.exe> [runs]\n");
    return 2;
  }
  std::string binDir = argv[1];
  if (!binDir.empty() && binDir.back() != '\\') binDir += '\\';
  const std::string minimalExe = argv[2];
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
  const std::string tree = BenchmarkTree();
  int runIndex = 0;

  // One run of each first, unmeasured: the first start of a program under Wine loads its DLLs
  // from disk.
  RunMinimal(minimalExe, &runIndex);
  RunLauncher(binDir, tree, false, &runIndex);

  Series minimalRuns, launcherRuns, launcherAllRuns;
  for (int i = 0; i < runs; ++i) {
    minimalRuns.Add(RunMinimal(minimalExe, &runIndex));
    launcherRuns.Add(RunLauncher(binDir, tree, false, &runIndex));
    launcherAllRuns.Add(RunLauncher(binDir, tree, true, &runIndex));
  }
  const Series& minimal = minimalRuns;
  const Series& launcher = launcherRuns;
  const Series& launcherAll = launcherAllRuns;

  std::printf("data file: %d buttons in %d panels, %zu bytes; medians of %d runs\n",
              bench::kPanels * bench::kButtonsPerPanel, bench::kPanels, tree.size(), runs);
  std::printf("%-44s %10s %14s\n", "", "visible ms", "private MB");
  std::printf("%-44s %10.1f %14.2f\n", "MinimalWindow.exe", minimal.Time(), minimal.Memory());
  std::printf("%-44s %10.1f %14.2f\n", "Tavrin.exe (root panel built)", launcher.Time(),
              launcher.Memory());
  std::printf("%-44s %10.1f %14.2f\n", "Tavrin.exe (all 50 panels built at start)",
              launcherAll.Time(), launcherAll.Memory());
  std::printf("start-up ratio: %.2f (goal 1.5 or less); all panels built: %.2f\n",
              launcher.Time() / minimal.Time(), launcherAll.Time() / minimal.Time());
  std::printf(
      "private bytes: %.2f MB more (goal under 8 MB), ratio %.2f; all panels built: "
      "%.2f MB more, ratio %.2f\n",
      launcher.Memory() - minimal.Memory(), launcher.Memory() / minimal.Memory(),
      launcherAll.Memory() - minimal.Memory(), launcherAll.Memory() / minimal.Memory());
  return 0;
}
