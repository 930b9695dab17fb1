// Hands a file, unjudged, to the system's icon readers in a helper process of its own
// (icon_reader_probe.exe, as a file may end them), and reads what they gave: for the tests that
// measure where the readers read a program's icons.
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

}  // namespace readerprobe
