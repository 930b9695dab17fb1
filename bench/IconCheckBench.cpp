// The check made before a file goes to the system's icon readers, timed under Wine over every file
// of the system folder beside ExtractIconExA on the same files (index 0, one large and one small
// icon, destroyed at once), which is the work the check stands in front of.
//
//   icon_check_bench.exe [passes] [folder, ending in a backslash]   (default: the system folder)
//
// A pass walks every file once; check passes and extract passes take turns, so that a change in
// the machine's load falls on both, after one unmeasured pass of each (the first read of a file
// comes from disk). The medians of the passes are printed with their ratio.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "ModuleHelpers.h"

namespace {

using bench::Median;
using bench::Now;

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back(folder + found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  std::sort(files.begin(), files.end());
  return files;
}

// One pass of the check; answers how many files it called damaged.
int CheckPass(const std::vector<std::string>& files) {
  int damaged = 0;
  for (const std::string& file : files) {
    if (IsDamagedIconFile(file)) ++damaged;
  }
  return damaged;
}

// One pass of the reader; answers how many files gave an icon.
int ExtractPass(const std::vector<std::string>& files) {
  int withIcon = 0;
  for (const std::string& file : files) {
    HICON large = nullptr;
    HICON small = nullptr;
    const UINT extracted = ExtractIconExA(file.c_str(), 0, &large, &small, 1);
    if (extracted == 0 || extracted == UINT_MAX) continue;
    if (large || small) ++withIcon;
    if (large) DestroyIcon(large);
    if (small) DestroyIcon(small);
  }
  return withIcon;
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::string folder;
  if (argc > 2) {
    folder = argv[2];
  } else {
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, MAX_PATH);
    folder = std::string(system) + "\\";
  }
  const std::vector<std::string> files = FilesOf(folder);
  if (files.empty()) {
    std::fprintf(stderr, "no files in %s\n", folder.c_str());
    return 1;
  }

  const int damaged = CheckPass(files);
  const int withIcon = ExtractPass(files);
  std::vector<double> check;
  std::vector<double> extract;
  for (int i = 0; i < passes; ++i) {
    double start = Now();
    CheckPass(files);
    check.push_back(Now() - start);
    start = Now();
    ExtractPass(files);
    extract.push_back(Now() - start);
  }

  const double checkMs = Median(check);
  const double extractMs = Median(extract);
  const double perFile = 1000.0 / static_cast<double>(files.size());
  std::printf("%zu files in %s: %d called damaged by the check, %d gave ExtractIconExA an icon\n",
              files.size(), folder.c_str(), damaged, withIcon);
  std::printf("%-34s %12s %12s\n", "medians of passes", "ms a pass", "us a file");
  std::printf("%-34s %12.2f %12.2f\n", "IsDamagedIconFile", checkMs, checkMs * perFile);
  std::printf("%-34s %12.2f %12.2f\n", "ExtractIconExA (index 0, 2 icons)", extractMs,
              extractMs * perFile);
  std::printf("check/extract %.3fx (goal 0.45x or less); %d passes each, in turns\n",
              checkMs / extractMs, passes);
  return 0;
}
