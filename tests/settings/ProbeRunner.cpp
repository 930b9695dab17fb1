// Runs settings_probe.exe from a program folder and answers what it wrote.
#include "ProbeRunner.h"

#include <gtest/gtest.h>

// Joins folderPath to both file names by plain appending, so it must end in a separator.
std::string RunProbe(const std::string& folderPath, const std::string& command,
                     const std::vector<std::string>& ops) {
  const std::string out = folderPath + "probe-out.txt";
  // A file left by an earlier run could otherwise pass for this run's answer.
  DeleteFileA(out.c_str());
  std::string args = command + " \"" + out + "\"";
  for (const std::string& op : ops) args += " \"" + op + "\"";
  harness::Process probe;
  if (!probe.Start(folderPath + "settings_probe.exe", args)) {
    ADD_FAILURE() << "settings_probe.exe did not start in " << folderPath;
    return std::string();
  }
  DWORD code = 99;
  if (!probe.WaitExit(30000, &code)) {
    ADD_FAILURE() << "settings_probe.exe did not end";
    return std::string();
  }
  // A nonzero exit fails the test but still goes on to read and delete the output.
  EXPECT_EQ(0u, code) << args;
  const std::string result = harness::ReadFileBytes(out);
  DeleteFileA(out.c_str());
  return result;
}
