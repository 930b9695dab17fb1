// Idle-cost benchmark of the meter and clock plug-ins under Wine: the launcher's processor time
// while it sits idle with one CPU meter, one network meter, one NTP clock and one digital clock on
// its root panel, beside the same launcher with plain command buttons in their place.
//
//   plugin_idle_bench.exe <folder of Tavrin.exe, PelldeckH.dll and Plugin\> [seconds] [slices]
//
// Each launcher starts in a fresh folder, settles for three seconds, and is then measured for
// `seconds` (default 60) in `slices` equal parts (default 6) through GetProcessTimes; the medians
// of the slices and the whole period are printed as percent of one core, with their ratio. The
// NTP clock's server is set to 127.0.0.1, port 9, where nothing answers.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "BenchProcess.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"

namespace {

using bench::Median;
using bench::RemoveFolder;
using bench::WriteFileBytes;

constexpr UINT kIdmExit = 5145;
const char* const kPlugins[] = {"Gaugelet", "Flowgauge", "Chimewell", "Digichime"};

std::string Tree(bool withPlugins) {
  std::unique_ptr<cmdlib::CCmdDir> root(new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", ""));
  for (int i = 0; i < 4; ++i) {
    const std::string name = "ボタン" + std::to_string(i + 1);
    if (withPlugins) {
      root->PushCNode(new cmdlib::CCmdPlugin(name.c_str(), kPlugins[i], "", "", "0",
                                             std::to_string(i + 1).c_str()));
    } else {
      root->PushCNode(new cmdlib::CCmdElem(name.c_str(), "C:\\windows\\notepad.exe", "", "",
                                           "Normal", "0", ""));
    }
  }
  CArchive archive;
  return archive.FormatTree(root.get());
}

std::string TempFolder(const char* kind) {
  std::string folder = bench::MakeTempFolder("tavrin-idle-", kind);
  CreateDirectoryA((folder + "Plugin").c_str(), nullptr);
  return folder;
}

ULONGLONG ProcessorTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto value = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return value(kernel) + value(user);
}


struct Result {
  std::vector<double> slicePercent;  // of one core
  double wholePercent = -1;
};

HWND TopWindowOf(DWORD processId) {
  HWND found = nullptr;
  for (HWND window = FindWindowA("Tavrin", nullptr); window;
       window = FindWindowExA(nullptr, window, "Tavrin", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId) found = window;
  }
  return found;
}

Result Measure(const std::string& binDir, bool withPlugins, int seconds, int slices) {
  Result result;
  const std::string folder = TempFolder(withPlugins ? "plugins" : "plain");
  bool ready =
      CopyFileA((binDir + "Tavrin.exe").c_str(), (folder + "Tavrin.exe").c_str(), FALSE) &&
      CopyFileA((binDir + "PelldeckH.dll").c_str(), (folder + "PelldeckH.dll").c_str(), FALSE) &&
      WriteFileBytes(folder + "Pelldeck.dat", Tree(withPlugins)) &&
      WriteFileBytes(folder + "Tavrin.INI", "[OPTION]\r\nIDS_STASKTRY=0\r\n") &&
      WriteFileBytes(folder + "Plugin\\Chimewell.INI", "[Server]\r\nHost=127.0.0.1\r\nPort=9\r\n");
  for (const char* plugin : kPlugins) {
    const std::string name = std::string("Plugin\\") + plugin + ".tvx";
    ready = ready && CopyFileA((binDir + name).c_str(), (folder + name).c_str(), FALSE);
  }
  if (!ready) {
    std::fprintf(stderr, "cannot prepare %s\n", folder.c_str());
    RemoveFolder(folder);
    return result;
  }
  PROCESS_INFORMATION process = {};
  if (!bench::StartProgram(folder + "Tavrin.exe", folder, process)) {
    std::fprintf(stderr, "cannot start %sTavrin.exe\n", folder.c_str());
    RemoveFolder(folder);
    return result;
  }
  Sleep(3000);
  const DWORD sliceMs = static_cast<DWORD>(seconds) * 1000 / static_cast<DWORD>(slices);
  const ULONGLONG first = ProcessorTime(process.hProcess);
  const DWORD firstTick = GetTickCount();
  ULONGLONG before = first;
  for (int i = 0; i < slices; ++i) {
    const DWORD start = GetTickCount();
    Sleep(sliceMs);
    const ULONGLONG after = ProcessorTime(process.hProcess);
    const double elapsed = static_cast<double>(GetTickCount() - start);
    result.slicePercent.push_back(static_cast<double>(after - before) / 10000.0 / elapsed * 100.0);
    before = after;
  }
  result.wholePercent = static_cast<double>(before - first) / 10000.0 /
                        static_cast<double>(GetTickCount() - firstTick) * 100.0;

  HWND top = TopWindowOf(process.dwProcessId);
  if (top) PostMessageA(top, WM_COMMAND, kIdmExit, 0);
  bench::AwaitEnd(process);
  RemoveFolder(folder);
  return result;
}

void Print(const char* name, const Result& result) {
  std::printf("%-30s median slice %.3f%%  whole period %.3f%% of one core  (slices:", name,
              Median(result.slicePercent), result.wholePercent);
  for (double percent : result.slicePercent) std::printf(" %.3f", percent);
  std::printf(")\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: plugin_idle_bench <bin folder> [seconds] [slices]\n");
    return 2;
  }
  std::string binDir = argv[1];
  if (binDir.back() != '\\') binDir += '\\';
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  const int slices = argc > 3 ? std::max(1, std::atoi(argv[3])) : 6;

  const Result plain = Measure(binDir, false, seconds, slices);
  const Result meters = Measure(binDir, true, seconds, slices);
  std::printf("Idle launcher over %d s in %d slices\n", seconds, slices);
  Print("plain command buttons", plain);
  Print("four meter and clock plug-ins", meters);
  if (plain.wholePercent > 0) {
    std::printf("ratio (plug-ins / plain): %.2f\n", meters.wholePercent / plain.wholePercent);
  }
  const bool within = meters.wholePercent >= 0 && meters.wholePercent < 0.5;
  std::printf("with the plug-ins %s 0.5%% of one core\n", within ? "stays under" : "is NOT under");
  return meters.wholePercent < 0 || plain.wholePercent < 0 ? 1 : 0;
}
