// What the launcher's plug-in list reads from a library (see PluginRegistration.h).
#include "PluginRegistration.h"

#include <gtest/gtest.h>

#include "PluginList.h"

namespace testsupport {

void ExpectRegistration(const std::string& path, const ExpectedRegistration& expected) {
  pluginlib::CPluginList list;
  std::string name;
  // Start values the library must overwrite: both kinds are read, not left as they were.
  unsigned char command = static_cast<unsigned char>(~expected.commandKind);
  unsigned char caption = static_cast<unsigned char>(~expected.captionKind);
  ASSERT_TRUE(list.ReadVersion(path, &name, &command, &caption)) << path;
  EXPECT_EQ(expected.name, name);
  EXPECT_EQ(expected.commandKind, command);
  EXPECT_EQ(expected.captionKind, caption);
  ASSERT_TRUE(list.Add(path)) << path;
  EXPECT_EQ(expected.comments, list.GetComments(expected.name));
  if (expected.productVersion) {
    EXPECT_EQ(expected.productVersion, list.GetProductVersion(expected.name));
  }
}

}  // namespace testsupport
