// The plug-in registry's start-up work under Wine, per library: reading the version block straight
// from the file (what the registry does) beside reading it through the system's version functions
// (which map the whole library), with the bytes and read calls the direct way takes; then the whole
// scan of the folder as App::Init runs it.
//
//   plugin_registry_bench.exe <plug-in folder, ending in a backslash> [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "PluginList.h"
#include "PluginRead.h"
#include "VersionBlock.h"

using bench::Median;
using bench::Now;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: plugin_registry_bench <plug-in folder\\> [rounds]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "*.tvx").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return 1;
  do {
    files.push_back(found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);

  std::printf("%-16s %10s %12s %12s %12s %8s\n", "library", "file KB", "direct ms", "system ms",
              "direct bytes", "reads");
  double directTotal = 0;
  double systemTotal = 0;
  for (const std::string& name : files) {
    const std::string path = folder + name;
    std::vector<double> direct;
    std::vector<double> system;
    for (int i = 0; i < rounds; ++i) {
      double start = Now();
      CVersionBlock quick;
      quick.Load(path.c_str());
      direct.push_back(Now() - start);
      start = Now();
      CVersionBlock slow;
      slow.LoadThroughSystem(path.c_str());
      system.push_back(Now() - start);
    }
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes);
    CVersionBlock counted;
    counted.Load(path.c_str());
    const unsigned long long bytes = counted.FileBytes();
    const int reads = counted.FileReads();
    std::printf("%-16s %10.1f %12.3f %12.3f %12llu %8d\n", name.c_str(),
                attributes.nFileSizeLow / 1024.0, Median(direct), Median(system), bytes, reads);
    directTotal += Median(direct);
    systemTotal += Median(system);
  }
  std::printf("%-16s %10s %12.3f %12.3f\n", "sum", "", directTotal, systemTotal);

  // The scan as the launcher runs it, below a program folder whose Plugin\ is `folder`.
  std::string programFolder = folder.substr(0, folder.size() - 1);
  programFolder = programFolder.substr(0, programFolder.find_last_of('\\') + 1);
  std::vector<double> scans;
  for (int i = 0; i < rounds; ++i) {
    const double start = Now();
    pluginlib::CPluginList list;
    pluginlib::CPluginRead(programFolder).ReadDir(&list, "*.tvx");
    scans.push_back(Now() - start);
  }
  std::printf("whole scan (CPluginRead::ReadDir): %.3f ms, median of %d\n", Median(scans), rounds);
  return 0;
}
