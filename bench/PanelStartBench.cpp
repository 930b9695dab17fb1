// Start-up benchmark of the launcher under Wine: the time from starting Tavrin.exe with a data
// file of 1,000 buttons in 50 panels and every plug-in of its build in "Plugin" until its root
// panel is visible, and its private bytes after start, each beside the same measures of
// MinimalWindow.exe, a program that only shows a window, and of FloorProgram.exe, which does only
// the platform work the launcher needs before its panel shows (COM, tray icon, hooks, a window).
//
//   panel_start_bench.exe <folder of Tavrin.exe, PelldeckH.dll and Plugin\> <MinimalWindow.exe>
//                         <FloorProgram.exe> [runs] [folder of a baseline build to measure beside]
//
// Each run starts the program in a fresh folder and polls for its visible window; the runs of the
// programs take turns, so that a change in the machine's load falls on all of them, and the
// medians are printed with their ratios. Three launcher cases: the default settings (only the root
// panel is built at start), every sub-panel built at start (IDS_SSUBPANELCREATE=1), and every
// sub-panel built with the commands naming the programs and libraries of the system folder in
// turn, so that each file is checked and read for its icon (buttons of one file share it).
//
// In the first case the benchmark then hooks its probe library (panelprobe.dll, beside this
// program) into the launcher's window thread and has it click each panel button of the root panel
// in turn, timing inside the launcher's process from the click to the painted sub-panel of 20
// buttons (with the default opening animation, its first frame); the yardstick is a plain window
// of the same size shown and painted in the same process.
//
// Last, the launcher's idle processor time: the launcher with the caption clock plug-in (from the
// "Plugin" folder beside Tavrin.exe) and MinimalWindow.exe run side by side for 60 seconds.
//
// With a baseline folder every launcher measure is taken for both builds, in turns (the two builds
// in alternating order: an even number of runs gives each order as many turns, since a start
// under Wine is slower or faster after another launcher's heavy start), in this run, and each
// case also gets the median of its per-turn ratios to the baseline with their middle half: the
// two samples of a turn are taken seconds apart, so that a change in the machine's load falls on
// both. The floor program runs with this build's PelldeckH.dll.
//
// Private bytes are the process's commit charge (PROCESS_MEMORY_COUNTERS::PagefileUsage, which
// Windows reports equal to PrivateUsage; Wine fills only the former). Processor time is the kernel
// and user time the process has used when its private bytes are read (its start and the second
// after its window showed), read inside it by the probe library, since Wine answers
// GetProcessTimes for another process with the caller's own times: on a busy machine a program
// waits for a core, which its time to the window counts and its processor time does not.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "BenchTree.h"
#include "PanelProbeProtocol.h"

namespace {

using bench::BenchmarkTree;
using bench::kButtonsPerPanel;
using bench::kPanelButtonsPerPanel;
using bench::kPanels;
using bench::Median;
using bench::Now;
using bench::RemoveFolder;
using bench::WriteFileBytes;
constexpr UINT kIdmExit = 5145;
// The default layout: squares of 38 pixels below a caption strip of 10.
constexpr int kCell = 38;
constexpr int kCaption = 10;
constexpr int kIdleSeconds = 60;

std::string TempFolder(int run) {
  return bench::MakeTempFolder("tavrin-bench-", std::to_string(run));
}

HWND FindWindowOfProcess(DWORD processId, const char* className, bool visibleOnly) {
  return bench::FindProcessWindow(processId, className, nullptr, visibleOnly);
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The probe library, beside this program.
const std::string& ProbeLibrary() {
  static const std::string library = [] {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(path) + "panelprobe.dll";
  }();
  return library;
}

// The probe library hooked into the window thread of `window`, and the shared result it writes.
class Probe {
 public:
  Probe(const std::string& library, HWND window) {
    m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                   sizeof(panelprobe::Result), panelprobe::kResultName);
    if (m_mapping) {
      m_result = static_cast<panelprobe::Result*>(
          MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(panelprobe::Result)));
    }
    m_module = LoadLibraryA(library.c_str());
    auto procedure = m_module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                    GetProcAddress(m_module, panelprobe::kHookProcName)))
                              : nullptr;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (procedure && thread) m_hook = SetWindowsHookExA(WH_GETMESSAGE, procedure, m_module, thread);
    if (!m_hook) std::fprintf(stderr, "cannot hook the probe %s\n", library.c_str());
  }
  explicit Probe(HWND window) : Probe(ProbeLibrary(), window) {}
  ~Probe() {
    if (m_hook) UnhookWindowsHookEx(m_hook);
    if (m_module) FreeLibrary(m_module);
    if (m_result) UnmapViewOfFile(m_result);
    if (m_mapping) CloseHandle(m_mapping);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // Posts one request to `window` and waits for its measure; below 0 when none came.
  double Ask(HWND window, WPARAM request, int x, int y) {
    static const UINT trigger = RegisterWindowMessageA(panelprobe::kTriggerMessage);
    if (!m_hook || !m_result) return -1;
    const LONG before = m_result->done;
    PostMessageA(window, trigger, request, MAKELPARAM(x, y));
    const double start = Now();
    while (m_result->done == before) {
      if (Now() - start > 10000) return -1;
      Sleep(1);
    }
    return m_result->milliseconds;
  }

 private:
  HANDLE m_mapping = nullptr;
  panelprobe::Result* m_result = nullptr;
  HMODULE m_module = nullptr;
  HHOOK m_hook = nullptr;
};

struct Sample {
  double milliseconds = -1;
  double privateMegabytes = -1;
  double processorMilliseconds = -1;
};

// Starts `exe` in `folder`, waits for a visible window of `className`, then (after the program
// has settled) reads its private bytes and its processor time, and ends it.
Sample Measure(const std::string& exe, const std::string& folder, const char* className,
               const char* topClass,
               const std::function<void(const PROCESS_INFORMATION&, HWND)>& whileRunning = {}) {
  Sample sample;
  PROCESS_INFORMATION process = {};
  const double start = Now();
  if (!bench::StartProgram(exe, folder, process)) {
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
  if (window) {
    Probe probe(window);
    sample.processorMilliseconds = probe.Ask(window, panelprobe::kProcessorTime, 0, 0);
  }
  if (window && whileRunning) whileRunning(process, window);

  // The launcher ends through its exit command (it saves and lets go of its mutex), the yardstick
  // by closing its window.
  HWND top = topClass ? FindWindowOfProcess(process.dwProcessId, topClass, false) : window;
  if (topClass && top) {
    PostMessageA(top, WM_COMMAND, kIdmExit, 0);
  } else if (top) {
    PostMessageA(top, WM_CLOSE, 0, 0);
  }
  bench::AwaitEnd(process);
  return sample;
}

bool CopyInto(const std::string& from, const std::string& folder, const char* name) {
  return CopyFileA((from + name).c_str(), (folder + name).c_str(), FALSE) != 0;
}

// The samples of one program across the runs, one a turn (below 0 where a run failed).
struct Series {
  std::vector<double> milliseconds;
  std::vector<double> privateMegabytes;
  std::vector<double> processorMilliseconds;

  void Add(const Sample& sample) {
    milliseconds.push_back(sample.milliseconds);
    privateMegabytes.push_back(sample.privateMegabytes);
    processorMilliseconds.push_back(sample.processorMilliseconds);
  }
  double Time() const { return Median(milliseconds); }
  double Memory() const { return Median(privateMegabytes); }
  double Processor() const { return Median(processorMilliseconds); }
};

// The ratios of `samples` to `baseline` taken in the same turn: their median and, as their
// spread, their lower and upper quartiles (the middle half of the turns lies between).
struct Ratios {
  double median = -1;
  double lower = -1;
  double upper = -1;
};

Ratios TurnRatios(const std::vector<double>& samples, const std::vector<double>& baseline) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < samples.size() && i < baseline.size(); ++i) {
    if (samples[i] > 0 && baseline[i] > 0) ratios.push_back(samples[i] / baseline[i]);
  }
  Ratios result;
  if (ratios.empty()) return result;
  std::sort(ratios.begin(), ratios.end());
  result.median = Median(ratios);
  result.lower = ratios[(ratios.size() - 1) / 4];
  result.upper = ratios[ratios.size() - 1 - (ratios.size() - 1) / 4];
  return result;
}

// The first opening of each sub-panel of the root panel, and the yardstick once per panel.
struct OpenSamples {
  std::vector<double> subPanel;
  std::vector<double> plainWindow;
};

void ProbeOpenings(HWND root, OpenSamples* out) {
  Sleep(300);  // past the launcher's own start-up work
  Probe probe(root);
  RECT rect;
  GetWindowRect(root, &rect);
  const int x = (rect.left + rect.right) / 2;
  for (int i = 0; i < kPanelButtonsPerPanel; ++i) {
    const double plain = probe.Ask(root, panelprobe::kPlainWindow, kCell, kButtonsPerPanel * kCell);
    if (plain >= 0) out->plainWindow.push_back(plain);
    const int y = rect.top + kCaption + i * kCell + kCell / 2;
    const double opened = probe.Ask(root, panelprobe::kOpenSubPanel, x, y);
    if (opened >= 0) out->subPanel.push_back(opened);
  }
}

std::string SettingsText(bool buildAll, bool captionClock) {
  std::string text = "[OPTION]\r\n";
  if (buildAll) text += "IDS_SSUBPANELCREATE=1\r\n";
  if (captionClock) text += "IDS_SCAPTIONPLUGIN=Titlechime\r\n";
  return text;
}

// Copies every plug-in library of the build, as installed.
bool CopyPlugins(const std::string& binDir, const std::string& folder) {
  CreateDirectoryA((folder + "Plugin").c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((binDir + "Plugin\\*.tvx").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool copied = true;
  do {
    copied =
        CopyInto(binDir, folder, (std::string("Plugin\\") + found.cFileName).c_str()) && copied;
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return copied;
}

// A launcher of the build in `binDir` in a fresh program folder, with all of its plug-ins.
bool PrepareLauncher(const std::string& binDir, const std::string& folder, const std::string& tree,
                     bool buildAll, bool captionClock) {
  return CopyInto(binDir, folder, "Tavrin.exe") && CopyInto(binDir, folder, "PelldeckH.dll") &&
         WriteFileBytes(folder + "Pelldeck.dat", tree) &&
         WriteFileBytes(folder + "Tavrin.INI", SettingsText(buildAll, captionClock)) &&
         CopyPlugins(binDir, folder);
}

Sample RunLauncher(const std::string& binDir, const std::string& tree, bool buildAll, int* runIndex,
                   OpenSamples* openings = nullptr) {
  const std::string folder = TempFolder((*runIndex)++);
  Sample sample;
  if (PrepareLauncher(binDir, folder, tree, buildAll, false)) {
    sample = Measure(folder + "Tavrin.exe", folder, "TavrinPanel", "Tavrin",
                     [&](const PROCESS_INFORMATION&, HWND root) {
                       if (openings) ProbeOpenings(root, openings);
                     });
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

// The floor program with the hook library of the build in `binDir`.
Sample RunFloor(const std::string& floorExe, const std::string& binDir, int* runIndex) {
  const std::string folder = TempFolder((*runIndex)++);
  const std::string exe = folder + "FloorProgram.exe";
  Sample sample;
  if (CopyFileA(floorExe.c_str(), exe.c_str(), FALSE) &&
      CopyInto(binDir, folder, "PelldeckH.dll")) {
    sample = Measure(exe, folder, "TavrinFloorWindow", nullptr);
  } else {
    std::fprintf(stderr, "cannot copy %s\n", floorExe.c_str());
  }
  RemoveFolder(folder);
  return sample;
}

struct IdleResult {
  double launcherPercent = -1;
  double minimalPercent = -1;
};

// The launcher (with the caption clock) and the yardstick side by side for kIdleSeconds after
// they settled: the processor time each used, in percent of one core, read inside each.
IdleResult MeasureIdle(const std::string& binDir, const std::string& minimalExe,
                       const std::string& tree, int* runIndex) {
  IdleResult result;
  const std::string launcherFolder = TempFolder((*runIndex)++);
  const std::string minimalFolder = TempFolder((*runIndex)++);
  const std::string minimalCopy = minimalFolder + "MinimalWindow.exe";
  if (!PrepareLauncher(binDir, launcherFolder, tree, false, true) ||
      !CopyFileA(minimalExe.c_str(), minimalCopy.c_str(), FALSE)) {
    std::fprintf(stderr, "cannot prepare the idle run\n");
    return result;
  }
  Measure(launcherFolder + "Tavrin.exe", launcherFolder, "TavrinPanel", "Tavrin",
          [&](const PROCESS_INFORMATION&, HWND launcherWindow) {
            Measure(minimalCopy, minimalFolder, "TavrinMinimalWindow", nullptr,
                    [&](const PROCESS_INFORMATION&, HWND minimalWindow) {
                      Probe launcher(launcherWindow);
                      Probe minimal(minimalWindow);
                      const auto processor = [](Probe& probe, HWND window) {
                        return probe.Ask(window, panelprobe::kProcessorTime, 0, 0);
                      };
                      Sleep(2000);
                      const double launcherBefore = processor(launcher, launcherWindow);
                      const double minimalBefore = processor(minimal, minimalWindow);
                      const double start = Now();
                      Sleep(kIdleSeconds * 1000);
                      const double launcherAfter = processor(launcher, launcherWindow);
                      const double minimalAfter = processor(minimal, minimalWindow);
                      const double elapsed = Now() - start;
                      if (launcherBefore >= 0 && launcherAfter >= 0)
                        result.launcherPercent = 100.0 * (launcherAfter - launcherBefore) / elapsed;
                      if (minimalBefore >= 0 && minimalAfter >= 0)
                        result.minimalPercent = 100.0 * (minimalAfter - minimalBefore) / elapsed;
                    });
          });
  RemoveFolder(launcherFolder);
  RemoveFolder(minimalFolder);
  return result;
}

// The measures of one launcher build.
struct Build {
  std::string name;
  std::string binDir;
  Series rootOnly;
  Series allBuilt;
  Series systemFiles;
  OpenSamples openings;
  IdleResult idle;
};

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The programs and libraries of the system folder, in name order.
std::vector<std::string> SystemFiles() {
  char system[MAX_PATH] = "";
  GetSystemDirectoryA(system, MAX_PATH);
  std::vector<std::string> files;
  for (const char* pattern : {"\\*.exe", "\\*.dll"}) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((std::string(system) + pattern).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        files.push_back(std::string(system) + "\\" + found.cFileName);
      }
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  std::sort(files.begin(), files.end());
  return files;
}

void PrintBuild(const Build& build, const Series& minimal, const Series& floor) {
  std::printf("-- %s (%s)\n", build.name.c_str(), build.binDir.c_str());
  std::printf("%-48s %9s %11s %9s %9s %10s %10s %9s\n", "case", "ms", "private MB", "x minimal",
              "x floor", "MB>minimal", "MB>floor", "cpu ms");
  std::printf("%-48s %9.1f %11.2f %52.0f\n", "MinimalWindow.exe", minimal.Time(), minimal.Memory(),
              minimal.Processor());
  std::printf("%-48s %9.1f %11.2f %8.2fx %9s %+10.2f %20.0f\n", "FloorProgram.exe", floor.Time(),
              floor.Memory(), floor.Time() / minimal.Time(), "", floor.Memory() - minimal.Memory(),
              floor.Processor());
  const auto row = [&](const char* name, const Series& series) {
    std::printf("%-48s %9.1f %11.2f %8.2fx %8.2fx %+10.2f %+10.2f %9.0f\n", name, series.Time(),
                series.Memory(), series.Time() / minimal.Time(), series.Time() / floor.Time(),
                series.Memory() - minimal.Memory(), series.Memory() - floor.Memory(),
                series.Processor());
  };
  row("root panel visible (1,000 buttons, 50 panels)", build.rootOnly);
  row("every sub-panel built at start", build.allBuilt);
  row("every sub-panel built, system32's files", build.systemFiles);
  std::printf(
      "goals: root panel within 1.15x the floor; every sub-panel built within 3x the minimal "
      "window; private bytes within the floor's + 2 MB\n");
  const double open = Median(build.openings.subPanel);
  const double plain = Median(build.openings.plainWindow);
  std::printf("%-48s %9.2f %11s %8.2fx   (%zu openings; goal within 1.5x, under 16 ms)\n",
              "first opening of a 20-button sub-panel", open, "", open / plain,
              build.openings.subPanel.size());
  std::printf("%-48s %10.2f\n", "  yardstick: plain window of its size, same process", plain);
  std::printf(
      "idle over %d s with the caption clock: launcher %.3f%% of one core, "
      "MinimalWindow.exe %.3f%% (goal under 0.1%%)\n",
      kIdleSeconds, build.idle.launcherPercent, build.idle.minimalPercent);
}

// Each launcher case of `build` beside the same case of `baseline`, turn by turn.
void PrintAgainstBaseline(const Build& build, const Build& baseline) {
  std::printf(
      "-- %s against the baseline: medians of the per-turn ratios (and their middle half)\n",
      build.name.c_str());
  std::printf("%-48s %22s %22s\n", "case", "ms", "cpu ms");
  const auto row = [](const char* name, const Series& series, const Series& base) {
    const Ratios time = TurnRatios(series.milliseconds, base.milliseconds);
    const Ratios processor = TurnRatios(series.processorMilliseconds, base.processorMilliseconds);
    std::printf("%-48s %6.3fx (%.3f-%.3fx) %6.3fx (%.3f-%.3fx)\n", name, time.median, time.lower,
                time.upper, processor.median, processor.lower, processor.upper);
  };
  row("root panel visible (1,000 buttons, 50 panels)", build.rootOnly, baseline.rootOnly);
  row("every sub-panel built at start", build.allBuilt, baseline.allBuilt);
  row("every sub-panel built, system32's files", build.systemFiles, baseline.systemFiles);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: panel_start_bench <bin folder> <MinimalWindow.exe> <FloorProgram.exe> "
                 "[runs] [baseline bin folder]\n");
    return 2;
  }
  const std::string minimalExe = argv[2];
  const std::string floorExe = argv[3];
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 7;
  std::vector<Build> builds(1);
  builds[0].name = "this build";
  builds[0].binDir = WithSlash(argv[1]);
  if (argc > 5) {
    builds.insert(builds.begin(), Build());
    builds[0].name = "baseline";
    builds[0].binDir = WithSlash(argv[5]);
  }
  const std::string ownBin = builds.back().binDir;
  const std::string tree = BenchmarkTree();
  const std::vector<std::string> systemFiles = SystemFiles();
  if (systemFiles.empty()) {
    std::fprintf(stderr, "no programs in the system folder\n");
    return 1;
  }
  const std::string systemTree = BenchmarkTree(systemFiles);
  int runIndex = 0;

  // One run of each first, unmeasured: the first start of a program under Wine loads its DLLs
  // from disk.
  RunMinimal(minimalExe, &runIndex);
  RunFloor(floorExe, ownBin, &runIndex);
  for (const Build& build : builds) RunLauncher(build.binDir, tree, false, &runIndex);

  Series minimal;
  Series floor;
  for (int i = 0; i < runs; ++i) {
    minimal.Add(RunMinimal(minimalExe, &runIndex));
    floor.Add(RunFloor(floorExe, ownBin, &runIndex));
    // With a baseline the builds take turns in alternating order, so that neither always runs
    // first after the yardsticks.
    for (std::size_t k = 0; k < builds.size(); ++k) {
      Build& build = builds[i % 2 == 0 ? k : builds.size() - 1 - k];
      build.rootOnly.Add(RunLauncher(build.binDir, tree, false, &runIndex, &build.openings));
      build.allBuilt.Add(RunLauncher(build.binDir, tree, true, &runIndex));
      build.systemFiles.Add(RunLauncher(build.binDir, systemTree, true, &runIndex));
    }
  }
  for (Build& build : builds) build.idle = MeasureIdle(build.binDir, minimalExe, tree, &runIndex);

  std::printf(
      "data file: %d buttons in %d panels, %zu bytes; every plug-in installed; "
      "medians of %d runs\n",
      kPanels * kButtonsPerPanel, kPanels, tree.size(), runs);
  std::printf(
      "system32's files: the same tree, its commands naming the %zu programs and "
      "libraries there in turn\n",
      systemFiles.size());
  for (const Build& build : builds) PrintBuild(build, minimal, floor);
  if (builds.size() == 2) PrintAgainstBaseline(builds[1], builds[0]);
  return 0;
}
