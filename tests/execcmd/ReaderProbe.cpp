// Hands a file to the icon readers in the probe, and reads its report (see ReaderProbe.h).
#include "ReaderProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace readerprobe {

Answer Read(const harness::ProgramFolder& folder, const std::string& name,
            const std::string& bytes) {
  Answer answer;
  const std::string file = folder.File(name);
  const std::string report = folder.File(name + ".txt");
  EXPECT_TRUE(folder.Write(name, bytes));
  harness::Process probe;
  EXPECT_TRUE(probe.Start(harness::TestBinDir() + "\\icon_reader_probe.exe",
                          "\"" + file + "\" \"" + report + "\""));
  DWORD code = 0;
  EXPECT_TRUE(probe.WaitExit(60000, &code)) << name;
  answer.report = harness::ReadFileBytes(report);
  std::istringstream lines(answer.report);
  bool done = false;
  for (std::string word; lines >> word;) {
    if (word == "count") {
      lines >> answer.count;
    } else if (word == "extract") {
      lines >> answer.large >> answer.small;
    } else if (word == "shell") {
      lines >> answer.shell;
    } else if (word == "crash") {
      answer.large = answer.small = answer.shell = "ended";
      answer.ended = true;
      done = true;
    } else if (word == "done") {
      done = true;
    }
  }
  EXPECT_TRUE(done) << name << ": exit " << code << ", report:\n" << answer.report;
  return answer;
}

}  // namespace readerprobe
