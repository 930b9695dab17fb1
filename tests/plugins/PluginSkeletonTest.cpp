// Tests of the plug-in skeleton through a plug-in built the way the real ones are: Init for
// every kind of instance, the module handle DllMain keeps, separate objects of one library, and
// GuardedCall keeping an exception inside the plug-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PluginInstance.h"
#include "PluginRead.h"
#include "PluginTestSupport.h"

using plugintest::PluginFolder;

namespace {

class PluginSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Install({"TestMinimal.tvx"}));
    ASSERT_TRUE(pluginlib::CPluginRead(folder.Path()).ReadDir(&list, "*.tvx"));
  }

  std::unique_ptr<CPluginInstance> Create(int index, const char* option = "") {
    std::unique_ptr<CPluginInstance> instance(list.CreatePlugin("TestMinimal"));
    if (!instance) return instance;
    PluginInitBlock block = {};
    block.Index = index;
    block.Option = option;
    block.Work = "";
    instance->CreateInstance(&block);
    return instance;
  }

  PluginFolder folder;
  pluginlib::CPluginList list;
};

TEST_F(PluginSkeletonTest, InitRunsForEveryKindOfInstance) {
  const struct {
    int index;
    int want;
  } cases[] = {
      {5, 5}, {0, 0}, {PLUGIN_INDEX_CAPTION, PLUGIN_INDEX_CAPTION}, {PLUGIN_INDEX_CONFIGURE, 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::unique_ptr<CPluginInstance> instance = Create(c.index);
    ASSERT_TRUE(instance && instance->HasObject());
    EXPECT_EQ(instance->Execute(), c.want);
  }
  EXPECT_EQ(list.GetComments("TestMinimal"), "最小のプラグイン");
  EXPECT_EQ(list.GetProductVersion("TestMinimal"), "2. 0. 0");
}

TEST_F(PluginSkeletonTest, ObjectsShareTheModuleAndLiveApart) {
  std::unique_ptr<CPluginInstance> first = Create(1, "one");
  std::unique_ptr<CPluginInstance> second = Create(2, "two");
  ASSERT_TRUE(first && first->HasObject() && second && second->HasObject());
  char module[32];
  std::snprintf(module, sizeof module, "%p", static_cast<void*>(list.GetModule("TestMinimal")));
  EXPECT_STREQ(first->GetTipText(), module);
  EXPECT_STREQ(second->GetTipText(), module);
  EXPECT_STREQ(first->GetOptionString(), "one");
  first.reset();
  EXPECT_EQ(second->Execute(), 2);
  EXPECT_STREQ(second->GetOptionString(), "two");
}

// Works on both architectures: the exception never leaves the library.
TEST_F(PluginSkeletonTest, GuardedCallKeepsAnExceptionInside) {
  std::unique_ptr<CPluginInstance> instance = Create(3, "throw");
  ASSERT_TRUE(instance && instance->HasObject());
  EXPECT_EQ(instance->Execute(), -2);
  EXPECT_STREQ(instance->GetOptionString(), "throw");
}

}  // namespace
