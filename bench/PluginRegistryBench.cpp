// The plug-in registry's start-up work under Wine, per library: reading the version block straight
// from the file (what the registry does) beside reading it through the system's version functions
// (which map the whole library), with the bytes and reads the direct way takes; then the whole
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
#include "VersionResource.h"

namespace {

using bench::Now;

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Bytes and read calls the direct way takes for one file.
void CountDirectReads(const std::string& path, std::uint64_t* bytes, int* reads) {
  *bytes = 0;
  *reads = 0;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size;
  GetFileSizeEx(file, &size);
  const pluginlib::FileReader read = [&](std::uint64_t offset, void* out, std::size_t count) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    *bytes += count;
    ++*reads;
    return ReadFile(file, out, static_cast<DWORD>(count), &got, &at) && got == count;
  };
  pluginlib::VersionResourcePlace place;
  if (pluginlib::LocateVersionResource(read, static_cast<std::uint64_t>(size.QuadPart), &place)) {
    *bytes += place.size;
    ++*reads;
  }
  CloseHandle(file);
}

}  // namespace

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
    std::uint64_t bytes = 0;
    int reads = 0;
    CountDirectReads(path, &bytes, &reads);
    std::printf("%-16s %10.1f %12.3f %12.3f %12llu %8d\n", name.c_str(),
                attributes.nFileSizeLow / 1024.0, Median(direct), Median(system),
                static_cast<unsigned long long>(bytes), reads);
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
