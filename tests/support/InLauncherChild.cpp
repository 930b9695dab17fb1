// The parent side of the tests run inside a launcher (see InLauncherChild.h).
#include "InLauncherChild.h"

#include <gtest/gtest.h>

namespace inlauncher {

std::string OwnPath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

std::string FolderFile(const char* name) {
  std::string path = OwnPath();
  path.resize(path.rfind('\\') + 1);
  return path + name;
}

void RunChildIn(const harness::ProgramFolder& folder, const std::string& name, DWORD timeoutMs) {
  ASSERT_TRUE(folder.CopyFileIn(OwnPath(), "Launcher.exe"));
  harness::Process child;
  ASSERT_TRUE(child.Start(folder.File("Launcher.exe"),
                          "--gtest_also_run_disabled_tests --gtest_filter=InLauncher.DISABLED_" +
                              name + " --gtest_output=xml:" + folder.File("child.xml")));
  DWORD code = 0xDEAD;
  EXPECT_TRUE(child.WaitExit(timeoutMs, &code)) << "the child test did not end";
  EXPECT_EQ(0u, code) << folder.Read("child.xml");
  // A filter that matched nothing would pass without running anything.
  EXPECT_NE(std::string::npos, folder.Read("child.xml").find("name=\"InLauncher\""))
      << folder.Read("child.xml");
}

}  // namespace inlauncher
