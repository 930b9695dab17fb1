// The two sides of the tests that measure where the system's icon readers read a program's icons:
// what the readers gave for a file, handed to them unjudged in a helper process of its own
// (icon_reader_probe.exe, as a file may end them), and what the check says of it.
#pragma once

#include <string>

#include "Harness.h"

namespace readerprobe {

// What the readers gave: the colour each drew at the centre of its icon (0xRRGGBB), or a word for
// none: "none", "unreadable" (a handle that is no icon), "ended" (the readers ended the program).
struct Answer {
  unsigned count = 0;  // what ExtractIconExA answered
  std::string large = "none";
  std::string small = "none";
  std::string shell = "none";
  bool ended = false;
  std::string report;  // the probe's own lines
};

// Writes `bytes` into `folder` as `name`, hands the file to the probe and reads its report. A test
// failure is recorded when the probe does not finish its report.
Answer Read(const harness::ProgramFolder& folder, const std::string& name,
            const std::string& bytes);

// The check's verdict on `bytes` as a program file: "sound", "damaged" or "not a program".
const char* Verdict(const std::string& bytes);

}  // namespace readerprobe
