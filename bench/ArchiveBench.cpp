// Benchmark of the data-file reader: a 100,000-node tree with Japanese names, read with
// CArchive::Read, against only loading the same file and splitting it into lines; the same file
// with CR alone for each line end, which must read in about the same time; and a 4 MiB run of CR
// bytes inside the root (a damaged or hostile file), which must read within twice the time of a
// file of as many LF bytes.
#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using cmdlib::CCmdDir;
using cmdlib::CCmdElem;
using cmdlib::CCmdPlugin;

namespace {

// Counts panels and leaves but not the root: 100 top panels and 1,000 sub-panels leave 98,900
// leaves.
constexpr int kNodes = 100000;
constexpr int kTopPanels = 100;
constexpr int kSubPanels = 10;  // per top panel
// Odd, so the median is one measured run, the fourth of the seven sorted times.
constexpr int kRuns = 7;

std::unique_ptr<CCmdDir> MakeTree() {
  auto root = std::make_unique<CCmdDir>("Dir1", "0", "0", "", "", "", "");
  // Holds the sub-panels only, so every leaf ends up three levels below the root.
  std::vector<CCmdDir*> panels;
  int nodes = 0;
  for (int t = 0; t < kTopPanels; ++t) {
    const std::string name = "表示フォルダ" + std::to_string(t);
    auto* top = new CCmdDir(name.c_str(), "Down", "3", "C:\\アイコン\\表.ico", "", "", "");
    root->PushCNode(top);
    ++nodes;
    for (int s = 0; s < kSubPanels; ++s) {
      const std::string subName = "ソフトウェア " + std::to_string(t) + "-" + std::to_string(s);
      auto* sub = new CCmdDir(subName.c_str(), "Right", "0", "", "-1200", "300", "Standalone");
      top->PushCNode(sub);
      panels.push_back(sub);
      ++nodes;
    }
  }
  // Leaves are dealt round the 1,000 sub-panels in turn. With 98,900 leaves the first 900
  // sub-panels get 99 each and the last 100 get 98.
  for (int i = 0; nodes < kNodes; ++i, ++nodes) {
    CCmdDir* panel = panels[static_cast<std::size_t>(i) % panels.size()];
    const std::string n = std::to_string(i);
    // Every fiftieth leaf is a plug-in, 1,978 in all. As 50 divides 1,000, they always fall on the
    // same 20 sub-panels (49, 99, up to 999), which hold nothing else.
    if (i % 50 == 49) {
      panel->PushCNode(
          new CCmdPlugin(("時計 " + n).c_str(), "Titlechime", "fmt='HH:MM'", "", "", n.c_str()));
    } else {
      const std::string name = "表計算ソフト " + n;
      const std::string value = "C:\\Program Files\\表計算ソフト\\バージョン" + n + "\\app.exe";
      panel->PushCNode(new CCmdElem(name.c_str(), value.c_str(), "/n %InputBox%",
                                    "C:\\作業フォルダ", i % 3 == 0 ? "Max" : "Normal",
                                    std::to_string(i % 20).c_str(), ""));
    }
  }
  return root;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void PrintLoadAverage(const char* when) {
  char load[64] = "unknown";
  if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fgets(load, sizeof(load), file) == nullptr) std::snprintf(load, sizeof(load), "?\n");
    std::fclose(file);
  }
  // The line read from the file keeps its newline, so the format adds none.
  std::printf("load average %s: %s", when, load);
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the test so that it also runs after a short write. Its result counts
  // because buffered bytes may reach the disk only then.
  return std::fclose(file) == 0 && written;
}

// Sorts its own copy, so the caller's samples keep their order. The list must not be empty; for an
// even count this is the upper of the two middle values.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The median time CArchive::Read takes over `path`.
double MedianReadTime(const std::string& path) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    // Each run fills a new tree. It is built before the clock starts and destroyed after the time
    // is taken, so neither cost is measured.
    auto root = std::make_unique<CCmdDir>("Dir1", "0", "0", "", "", "", "");
    const auto start = std::chrono::steady_clock::now();
    CArchive().Read(root.get(), path);
    times.push_back(Seconds(std::chrono::steady_clock::now() - start));
  }
  return Median(times);
}

// What any reader must do at least: load the bytes and cut them into lines.
std::size_t LoadAndSplit(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::string bytes;
  char chunk[1 << 16];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
    bytes.append(chunk, got);
  std::fclose(file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The last line may have no LF; it then runs to the end of the bytes, and the step past it
    // ends the loop.
    if (end == std::string::npos) end = bytes.size();
    std::size_t length = end - start;
    // Drops the CR of a CR LF pair: "ab\r\n" gives length 3, then 2. The length test keeps an
    // empty line from looking at the byte before its own start.
    if (length > 0 && bytes[end - 1] == '\r') --length;
    lines.emplace_back(bytes, start, length);
    start = end + 1;
  }
  // Handing back the count makes the result of the split something the caller uses; main prints
  // it.
  return lines.size();
}

}  // namespace

int main() {
#if defined(__SANITIZE_ADDRESS__)
  std::printf("note: built with AddressSanitizer; the times below are not meaningful\n");
#endif
  PrintLoadAverage("at the start");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "tavrin-archive-bench";
  // A folder left from an earlier run is no error, and its files are overwritten.
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "bench.dat").string();

  auto tree = MakeTree();
  const auto writeStart = std::chrono::steady_clock::now();
  // Written once, so the write time is a single sample, not a median. Every later step needs this
  // file.
  if (!CArchive().TryWrite(tree.get(), path)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return 1;
  }
  const double writeTime = Seconds(std::chrono::steady_clock::now() - writeStart);

  // The same lines ended by CR alone.
  const std::string crPath = (folder / "bench-cr.dat").string();
  {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::FILE* out = std::fopen(crPath.c_str(), "wb");
    if (in == nullptr || out == nullptr) return 1;
    // The variable is an int so that EOF stays distinct from the byte 0xFF. Dropping each LF turns
    // CR LF into CR alone, and Japanese names survive because no Shift_JIS trail byte has the
    // value of LF.
    for (int c; (c = std::fgetc(in)) != EOF;) {
      if (c != '\n') std::fputc(c, out);
    }
    // Both files are closed before any timing, so the reads below find the CR file complete.
    std::fclose(in);
    std::fclose(out);
  }

  std::vector<double> splitTimes;
  std::vector<double> readTimes;
  std::vector<double> crReadTimes;
  std::size_t lines = 0;
  int readChildren = 0;
  // The three measurements take turns within each run, so a slow change in the machine's load
  // touches all of them rather than only one.
  for (int run = 0; run < kRuns; ++run) {
    const auto splitStart = std::chrono::steady_clock::now();
    lines = LoadAndSplit(path);
    splitTimes.push_back(Seconds(std::chrono::steady_clock::now() - splitStart));

    auto root = std::make_unique<CCmdDir>("Dir1", "0", "0", "", "", "", "");
    const auto readStart = std::chrono::steady_clock::now();
    const bool ok = CArchive().Read(root.get(), path);
    readTimes.push_back(Seconds(std::chrono::steady_clock::now() - readStart));
    if (!ok) {
      std::fprintf(stderr, "could not read %s\n", path.c_str());
      return 1;
    }
    // The root's direct children only, which are the 100 top panels.
    readChildren = root->Size();

    auto crRoot = std::make_unique<CCmdDir>("Dir1", "0", "0", "", "", "", "");
    const auto crReadStart = std::chrono::steady_clock::now();
    CArchive().Read(crRoot.get(), crPath);
    crReadTimes.push_back(Seconds(std::chrono::steady_clock::now() - crReadStart));
    // Guards the comparison of times: a reader that took the CR file for one long line could look
    // fast while building no tree. Only the number of top-level panels is compared.
    if (crRoot->Size() != readChildren) {
      std::fprintf(stderr, "the CR file read otherwise\n");
      return 1;
    }
  }
  const double split = Median(splitTimes);
  const double read = Median(readTimes);

  std::printf("tree: %d nodes, file %ju bytes, %zu lines, %d top-level panels read back\n", kNodes,
              static_cast<std::uintmax_t>(std::filesystem::file_size(path)), lines, readChildren);
  std::printf("write:                     %8.2f ms\n", writeTime * 1000);
  std::printf("load + split into lines:   %8.2f ms (median of %d)\n", split * 1000, kRuns);
  std::printf("CArchive::Read:            %8.2f ms (median of %d)\n", read * 1000, kRuns);
  // The goals are only printed. A missed one does not change the exit code, which reports failed
  // file work or a differing CR tree.
  std::printf("ratio read / split:        %8.2f (goal: 3 or less)\n", read / split);
  std::printf("CArchive::Read, CR alone:  %8.2f ms (median of %d)\n", Median(crReadTimes) * 1000,
              kRuns);

  // Every byte of either run is a line end, so both files are the same number of empty lines.
  constexpr std::size_t kRunBytes = 4u << 20;
  // Head, run and closing tag have the same lengths in both files, 28 + 4,194,304 + 11 bytes, so a
  // difference in time comes from the kind of line end alone.
  const std::string head = "<RootNode Direction='Up' >\r\n";
  const std::string lfRunPath = (folder / "lf-run.dat").string();
  const std::string crRunPath = (folder / "cr-run.dat").string();
  if (!WriteBytes(lfRunPath, head + std::string(kRunBytes, '\n') + "</RootNode>") ||
      !WriteBytes(crRunPath, head + std::string(kRunBytes, '\r') + "</RootNode>")) {
    std::fprintf(stderr, "could not write the run files\n");
    return 1;
  }
  const double lfRun = MedianReadTime(lfRunPath);
  const double crRun = MedianReadTime(crRunPath);
  std::printf("4 MiB of LF, read:         %8.2f ms (median of %d)\n", lfRun * 1000, kRuns);
  std::printf("4 MiB of CR, read:         %8.2f ms (median of %d)\n", crRun * 1000, kRuns);
  std::printf("ratio CR run / LF run:     %8.2f (goal: 2 or less)\n", crRun / lfRun);
  PrintLoadAverage("at the end");
  // Takes all four data files with it, so it has to follow the last read.
  std::filesystem::remove_all(folder);
  return 0;
}
