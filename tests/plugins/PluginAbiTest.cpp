// Tests of the binary contract between the launcher and a plug-in library: the order of the table
// of virtual operations (read from member pointers, and used through a raw table into a real
// library), the creation block's layout, and the two plain export names.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "ITvPlugin.h"
#include "PluginTestSupport.h"
#include "VirtualTableEntry.h"

using plugintest::PluginFolder;
using testplugin::LogEntry;
#if defined(__GNUC__)
using abitest::TableEntry;
#endif

namespace {

#if defined(__GNUC__)
// Entries 0 and 1 are the destructor's two forms; then the eleven operations in contract order.
TEST(PluginAbi, MemberPointersNameTheContractEntries) {
  EXPECT_EQ(TableEntry(&ITvPlugin::Init), 2);
  EXPECT_EQ(TableEntry(&ITvPlugin::Release), 3);
  EXPECT_EQ(TableEntry(&ITvPlugin::Draw), 4);
  EXPECT_EQ(TableEntry(&ITvPlugin::Execute), 5);
  EXPECT_EQ(TableEntry(&ITvPlugin::Reserved), 6);
  EXPECT_EQ(TableEntry(&ITvPlugin::GetIconName), 7);
  EXPECT_EQ(TableEntry(&ITvPlugin::Configure), 8);
  EXPECT_EQ(TableEntry(&ITvPlugin::GetString), 9);
  EXPECT_EQ(TableEntry(&ITvPlugin::OnTick), 10);
  EXPECT_EQ(TableEntry(&ITvPlugin::Query), 11);
  EXPECT_EQ(TableEntry(&ITvPlugin::GetTipText), 12);
}
#endif

TEST(PluginAbi, CreationBlockLayout) {
  EXPECT_TRUE(std::is_standard_layout<PluginInitBlock>::value);
#if defined(__x86_64__)
  EXPECT_EQ(sizeof(PluginInitBlock), 64u);
  EXPECT_EQ(offsetof(PluginInitBlock, Option), 32u);
  EXPECT_EQ(offsetof(PluginInitBlock, ColorKey), 60u);
#else
  EXPECT_EQ(sizeof(PluginInitBlock), 52u);
#endif
}

#if defined(__x86_64__)
// Calls every operation of an object made by the real library through its raw table, as a host
// built by another compiler run would: entry i is a plain function taking the object first (the
// x86_64 convention for member functions). The answers and the log prove which operation each
// entry reached.
TEST(PluginAbi, RawTableReachesEachOperationOfARealLibrary) {
  PluginFolder folder;
  ASSERT_TRUE(folder.Install({"TestPlugin.tvx"}));
  folder.SetIni("TestPlugin", "ExecuteAnswer", "11");
  folder.SetIni("TestPlugin", "ReservedAnswer", "12");
  folder.SetIni("TestPlugin", "ConfigureAnswer", "13");
  folder.SetIni("TestPlugin", "Query777", "14");
  folder.SetIni("TestPlugin", "Icon3", "ThreeIcon");
  HMODULE module = LoadLibraryA(folder.PluginPath("TestPlugin.tvx").c_str());
  ASSERT_NE(module, nullptr);
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "TvPlugin_CreateInstance")));
  auto unload = reinterpret_cast<TvPluginUnLoadProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "TvPlugin_UnLoad")));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(unload, nullptr);

  PluginInitBlock block = {};
  block.Index = 4;
  block.Option = "opt";
  block.Work = "work";
  void* object = create(&block);
  ASSERT_NE(object, nullptr);
  void** table = *static_cast<void***>(object);

  auto init = reinterpret_cast<void (*)(void*, HINSTANCE, const PluginInitBlock*)>(table[2]);
  auto draw = reinterpret_cast<void (*)(void*, HDC)>(table[4]);
  auto execute = reinterpret_cast<int (*)(void*)>(table[5]);
  auto reserved = reinterpret_cast<int (*)(void*)>(table[6]);
  auto iconName = reinterpret_cast<const char* (*)(void*, int)>(table[7]);
  auto configure = reinterpret_cast<int (*)(void*)>(table[8]);
  auto getString = reinterpret_cast<int (*)(void*, int, char*, int)>(table[9]);
  auto onTick = reinterpret_cast<void (*)(void*)>(table[10]);
  auto query = reinterpret_cast<int (*)(void*, int)>(table[11]);
  auto tipText = reinterpret_cast<int (*)(void*, char*, int)>(table[12]);
  auto release = reinterpret_cast<void (*)(void*)>(table[3]);

  PluginInitBlock again = block;
  again.Index = 9;
  init(object, module, &again);
  draw(object, nullptr);
  EXPECT_EQ(execute(object), 11);
  EXPECT_EQ(reserved(object), 12);
  EXPECT_STREQ(iconName(object, 3), "ThreeIcon");
  EXPECT_EQ(configure(object), 13);
  char text[260] = "junk";
  EXPECT_EQ(getString(object, PLUGIN_STR_WORK, text, sizeof text), 0);
  EXPECT_STREQ(text, "work");
  onTick(object);
  EXPECT_EQ(query(object, 777), 14);
  EXPECT_EQ(tipText(object, text, sizeof text), 0);
  EXPECT_STREQ(text, "TestPlugin 9 1");
  release(object);
  unload();
  FreeLibrary(module);

  std::vector<std::string> calls;
  for (const LogEntry& entry : folder.Log()) {
    if (entry.serial == 1) calls.push_back(entry.call);
  }
  const std::vector<std::string> want = {
      "Init",      "Init",   "Draw",  "Execute",    "Reserved", "GetIconName", "Configure",
      "GetString", "OnTick", "Query", "GetTipText", "Release",  "Destroyed"};
  EXPECT_EQ(calls, want);
}
#endif

// Every library built on the skeleton is found by the two plain names, and the one built without
// the create export lacks exactly that one.
TEST(PluginAbi, ExportsHavePlainNames) {
  const struct {
    const char* file;
    bool create;
  } cases[] = {{"TestPlugin.tvx", true}, {"TestCommand.tvx", true}, {"TestNoCreate.tvx", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    HMODULE module = LoadLibraryExA((testplugin::LibraryDir() + c.file).c_str(), nullptr,
                                    DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "TvPlugin_CreateInstance") != nullptr, c.create);
    EXPECT_NE(GetProcAddress(module, "TvPlugin_UnLoad"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "_TvPlugin_CreateInstance"), nullptr);
    FreeLibrary(module);
  }
}

}  // namespace
