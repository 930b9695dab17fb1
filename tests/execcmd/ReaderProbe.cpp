// What the icon readers in the probe gave for a file, and what the check says (see ReaderProbe.h).
#include "ReaderProbe.h"

#include <gtest/gtest.h>

#include "ProgramFileCheck.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace readerprobe {

// The steps depend on their order: the program must be written before the probe starts, and the
// report is read only after the wait of at most 60 seconds. The expectations do not return early,
// so a failed start still yields an Answer, with its fields at their defaults.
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
  // Each keyword takes its values at once, so a value is not read as a keyword. Unknown words are
  // skipped.
  for (std::string word; lines >> word;) {
    if (word == "count") {
      lines >> answer.count;
    } else if (word == "extract") {
      lines >> answer.large >> answer.small;
    } else if (word == "shell") {
      lines >> answer.shell;
    } else if (word == "crash") {
      // A crash replaces colours already read: after "extract" with two colours, "crash" leaves
      // "ended" in all three. It also counts as a finished report.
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

const char* Verdict(const std::string& bytes) {
  const ProgramFileReader read = [&bytes](std::uint64_t offset, void* out, std::size_t size) {
    // The offset is tested first so that the subtraction cannot wrap. With 10 bytes, offset 8 and
    // size 4 are refused, as 4 > 2.
    if (offset > bytes.size() || size > bytes.size() - offset) return false;
    if (size != 0) std::memcpy(out, bytes.data() + offset, size);
    return true;
  };
  switch (CheckProgramFile(read, bytes.size())) {
    case ProgramFileCheck::kSound:
      return "sound";
    case ProgramFileCheck::kDamaged:
      return "damaged";
    case ProgramFileCheck::kNotProgramFile:
      break;
  }
  return "not a program";
}

}  // namespace readerprobe
