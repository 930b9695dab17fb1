// Shared pieces of the command-runner tests: COM on the test thread, a program folder with the
// recorder, and the records the started programs leave.
#pragma once

#include "Harness.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A program folder holding recorder.exe and startinfo.exe, whose records go to record.txt in
// it; COM initialised on the test's thread as the launcher does at start-up.
class ExecFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Waits until `count` programs have written their records and answers the file.
  std::string WaitForRecords(int count = 1, DWORD timeoutMs = 15000);
  // The "arg=" lines of the first record, in order.
  std::vector<std::string> Args(const std::string& record);
  // The value of the first "<key>=" line.
  std::string Field(const std::string& record, const std::string& key);

  harness::ProgramFolder folder_;
  std::string recordPath_;
  bool comReady_ = false;
};

// Writes a shortcut at `linkPath` to `target`, with its own arguments (never used when run).
bool MakeShortcut(const std::string& linkPath, const std::string& target,
                  const std::string& arguments);
