// Tests of the plug-in registry with test libraries whose version blocks differ: what is
// registered and refused, lists by kind, descriptive strings, loading on first need with retry
// after a failed load, unloading at exit, and the scan below the program's own folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PluginInstance.h"
#include "PluginRead.h"
#include "PluginTestSupport.h"
#include "VersionBlock.h"

using plugintest::PluginFolder;
using testplugin::LogEntry;

namespace {

const std::vector<std::string> kAllLibraries = {
    "TestPlugin.tvx",  "TestCommand.tvx",      "TestCaption.tvx",       "TestNeither.tvx",
    "TestZeroOne.tvx", "TestNeutral.tvx",      "TestDupA.tvx",          "TestDupB.tvx",
    "TestNoName.tvx",  "TestNoCaptionKey.tvx", "TestNoTranslation.tvx", "TestNoVersion.tvx",
    "TestNoCreate.tvx"};

std::vector<std::string> Names(const pluginlib::CPluginList& list, int mask) {
  std::vector<std::string> names;
  const int appended = list.ListNames(names, mask);
  EXPECT_EQ(appended, static_cast<int>(names.size()));
  return names;
}

// File names of the folder in the order FindFirstFile delivers them, as the scan meets them.
std::vector<std::string> ScanOrder(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE finder = FindFirstFileA(pattern.c_str(), &found);
  if (finder == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileA(finder, &found));
  FindClose(finder);
  return names;
}

class PluginRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Install(kAllLibraries));
    // Neither a text file nor a folder named like a library is one.
    ASSERT_TRUE(folder.Folder().Write("Plugin\\Garbage.tvx", "not a library"));
    ASSERT_TRUE(folder.Folder().MakeFolder("Plugin\\Folder.tvx"));
    ASSERT_TRUE(folder.Folder().Write("Plugin\\readme.txt", "x"));
    ASSERT_TRUE(pluginlib::CPluginRead(folder.Path()).ReadDir(&list, "*.tvx"));
  }

  PluginFolder folder;
  pluginlib::CPluginList list;
};

TEST_F(PluginRegistryTest, RegistersByVersionBlockWithoutLoading) {
  const struct {
    const char* name;
    int command;
    int caption;
  } registered[] = {
      {"TestCaption", 0, PLUGIN_KIND_CAPTION},
      {"TestCommand", PLUGIN_KIND_COMMAND, 0},
      {"TestDup", PLUGIN_KIND_COMMAND, 0},
      {"TestNeither", 0, 0},
      {"TestNeutral", PLUGIN_KIND_COMMAND, 0},
      {"TestNoCreate", PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION},
      {"TestPlugin", PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION},
      // "01" and "1 " are present, so the file counts, but neither is "1".
      {"TestZeroOne", 0, 0},
  };
  for (const auto& r : registered) {
    SCOPED_TRACE(r.name);
    const pluginlib::PluginInfo* info = list.Find(r.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->commandKind, r.command);
    EXPECT_EQ(info->captionKind, r.caption);
    EXPECT_EQ(info->module, nullptr);
    EXPECT_EQ(info->path.rfind(folder.Path() + "Plugin\\", 0), 0u) << info->path;
  }
  EXPECT_EQ(list.Find("TestNoCaptionKey"), nullptr);
  EXPECT_EQ(list.Find("TestNoTranslation"), nullptr);

  const struct {
    const char* file;
    const char* reason;
  } refused[] = {
      {"TestNoName.tvx", "no ProductName"},
      {"TestNoCaptionKey.tvx", "no CaptionPlugin"},
      {"TestNoTranslation.tvx", "no translation table"},
      {"TestNoVersion.tvx", "no version block"},
      {"Garbage.tvx", "no version block"},
  };
  EXPECT_EQ(list.GetRefusals().size(), std::size(refused));
  for (const auto& r : refused) {
    SCOPED_TRACE(r.file);
    auto match = std::find_if(list.GetRefusals().begin(), list.GetRefusals().end(),
                              [&](const pluginlib::CPluginList::Refusal& refusal) {
                                return refusal.path == folder.PluginPath(r.file);
                              });
    ASSERT_NE(match, list.GetRefusals().end());
    EXPECT_EQ(match->reason, r.reason);
  }

  // Registration runs no code of any library.
  EXPECT_TRUE(folder.Log().empty());
}

TEST_F(PluginRegistryTest, ListsByKindMaskInNameOrder) {
  const std::vector<std::string> commands = {"TestCommand", "TestDup", "TestNeutral",
                                             "TestNoCreate", "TestPlugin"};
  const std::vector<std::string> captions = {"TestCaption", "TestNoCreate", "TestPlugin"};
  const std::vector<std::string> both = {"TestCaption", "TestCommand",  "TestDup",
                                         "TestNeutral", "TestNoCreate", "TestPlugin"};
  EXPECT_EQ(Names(list, PLUGIN_KIND_COMMAND), commands);
  EXPECT_EQ(Names(list, PLUGIN_KIND_CAPTION), captions);
  EXPECT_EQ(Names(list, PLUGIN_KIND_COMMAND | PLUGIN_KIND_CAPTION), both);
  EXPECT_TRUE(Names(list, 0).empty());

  // ListNames appends and answers only what it appended.
  std::vector<std::string> names = {"zzz"};
  EXPECT_EQ(list.ListNames(names, PLUGIN_KIND_CAPTION), 3);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names.front(), "zzz");
}

TEST_F(PluginRegistryTest, OfTwoFilesWithOneNameTheLastScannedWins) {
  const std::vector<std::string> order = ScanOrder(folder.Path() + "Plugin\\TestDup*.tvx");
  ASSERT_EQ(order.size(), 2u);
  const std::string last = order.back();
  const pluginlib::PluginInfo* info = list.Find("TestDup");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->path, folder.PluginPath(last));
  EXPECT_EQ(list.GetComments("TestDup"), last == "TestDupA.tvx" ? "A" : "B");
  EXPECT_EQ(Names(list, PLUGIN_KIND_COMMAND | PLUGIN_KIND_CAPTION).size(), 6u);
}

// A kept copy of an older library whose long name goes on after ".tvx" is not registered, even
// where the search finds it through its short name ending in ".TVX".
TEST(PluginRegistryScan, OnlyNamesEndingInTvxAreLibraries) {
  PluginFolder folder;
  ASSERT_TRUE(folder.Install({"TestDupA.tvx"}));
  ASSERT_TRUE(CopyFileA((testplugin::LibraryDir() + "TestDupB.tvx").c_str(),
                        folder.PluginPath("TestDupB.tvx_old").c_str(), FALSE));
  const std::vector<std::string> found = ScanOrder(folder.Path() + "Plugin\\*.tvx");
  RecordProperty("search_matches_short_name", found.size() > 1 ? "yes" : "no");
  pluginlib::CPluginList list;
  ASSERT_TRUE(pluginlib::CPluginRead(folder.Path()).ReadDir(&list, "*.tvx"));
  const pluginlib::PluginInfo* info = list.Find("TestDup");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->path, folder.PluginPath("TestDupA.tvx"));
  EXPECT_EQ(list.GetComments("TestDup"), "A");
}

// A library whose name the code page cannot hold is registered by its short name, which loads
// it; a library reachable only by a look-alike name (here none exists) is never registered under one.
TEST(PluginRegistryScan, ALibraryNamedOutsideTheCodePageIsReadByItsShortName) {
  PluginFolder folder;
  ASSERT_TRUE(folder.Install({}));
  const std::wstring own = harness::Wide(folder.PluginPath("")) + L"Zo\u00EB.tvx";
  ASSERT_TRUE(CopyFileW(harness::Wide(testplugin::LibraryDir() + "TestDupA.tvx").c_str(),
                        own.c_str(), FALSE));
  pluginlib::CPluginList list;
  ASSERT_TRUE(pluginlib::CPluginRead(folder.Path()).ReadDir(&list, "*.tvx"));
  const pluginlib::PluginInfo* info = list.Find("TestDup");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->path, folder.PluginPath("Zoe.tvx"));
  EXPECT_EQ(list.GetComments("TestDup"), "A");
  HMODULE module = LoadLibraryA(info->path.c_str());
  EXPECT_NE(nullptr, module) << info->path;
  if (module) FreeLibrary(module);
}

TEST_F(PluginRegistryTest, DescriptiveStrings) {
  EXPECT_EQ(list.GetComments("TestPlugin"), "記録用テスト・プラグイン");
  EXPECT_EQ(list.GetProductVersion("TestPlugin"), "1. 0. 0");
  // The first translation is 0000 04b0 here.
  EXPECT_EQ(list.GetComments("TestNeutral"), "Neutral");
  EXPECT_EQ(list.GetProductVersion("TestNeutral"), "0. 1. 0");
  EXPECT_EQ(list.GetComments("Unknown"), "");
  EXPECT_EQ(list.GetProductVersion("Unknown"), "");
  // The file is read again at each request: once it is gone there is no block.
  ASSERT_TRUE(DeleteFileA(folder.PluginPath("TestCaption.tvx").c_str()));
  EXPECT_EQ(list.GetComments("TestCaption"), "** No Data **");
  EXPECT_EQ(list.GetProductVersion("TestCaption"), "** No Data **");
}

TEST_F(PluginRegistryTest, LoadsOnFirstNeedAndKeepsTheModule) {
  EXPECT_EQ(list.GetModule("Unknown"), nullptr);
  EXPECT_EQ(list.CreatePlugin("Unknown"), nullptr);
  EXPECT_TRUE(folder.Log().empty());

  HMODULE module = list.GetModule("TestPlugin");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(list.Find("TestPlugin")->module, module);
  EXPECT_EQ(list.GetModule("TestPlugin"), module);
  std::unique_ptr<CPluginInstance> instance(list.CreatePlugin("TestPlugin"));
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetModule(), module);
  EXPECT_FALSE(instance->HasObject());
  const std::vector<LogEntry> log = folder.Log();
  EXPECT_EQ(testplugin::CountCalls(log, "Load"), 1);
  EXPECT_EQ(testplugin::CountCalls(log, "Load", "TestPlugin"), 1);
  // No other library was loaded.
  EXPECT_EQ(list.Find("TestCommand")->module, nullptr);
}

TEST_F(PluginRegistryTest, FailedLoadIsTriedAgainAtTheNextNeed) {
  const std::string path = folder.PluginPath("TestCommand.tvx");
  const std::string aside = folder.Path() + "TestCommand.aside";
  ASSERT_TRUE(MoveFileA(path.c_str(), aside.c_str()));
  EXPECT_EQ(list.GetModule("TestCommand"), nullptr);
  EXPECT_EQ(list.CreatePlugin("TestCommand"), nullptr);
  EXPECT_EQ(list.Find("TestCommand")->module, nullptr);
  EXPECT_NE(list.Find("TestCommand")->loadError, 0u);
  ASSERT_TRUE(MoveFileA(aside.c_str(), path.c_str()));
  HMODULE module = list.GetModule("TestCommand");
  EXPECT_NE(module, nullptr);
  EXPECT_EQ(list.GetModule("TestCommand"), module);
  EXPECT_EQ(list.Find("TestCommand")->loadError, 0u);
  EXPECT_EQ(testplugin::CountCalls(folder.Log(), "Load"), 1);
}

// At exit every loaded library gets TvPlugin_UnLoad once, in ascending name order, and is freed
// right after; libraries that were never loaded get nothing.
TEST_F(PluginRegistryTest, UnloadsLoadedLibrariesAtExit) {
  auto registry = std::make_unique<pluginlib::CPluginList>();
  ASSERT_TRUE(pluginlib::CPluginRead(folder.Path()).ReadDir(registry.get(), "*.tvx"));
  {
    std::unique_ptr<CPluginInstance> instance(registry->CreatePlugin("TestPlugin"));
    ASSERT_TRUE(instance);
    PluginInitBlock block = {};
    instance->CreateInstance(&block);
    ASSERT_TRUE(instance->HasObject());
  }
  ASSERT_NE(registry->GetModule("TestNoCreate"), nullptr);
  ASSERT_NE(registry->GetModule("TestCommand"), nullptr);
  const std::string pluginPath = registry->Find("TestPlugin")->path;
  registry.reset();

  std::vector<std::string> sequence;
  for (const LogEntry& entry : folder.Log()) {
    if (entry.call == "TvPlugin_UnLoad" || entry.call == "Unload" || entry.call == "Release") {
      sequence.push_back(entry.plugin + " " + entry.call);
    }
  }
  const std::vector<std::string> want = {
      "TestPlugin Release",           "TestCommand TvPlugin_UnLoad", "TestCommand Unload",
      "TestNoCreate TvPlugin_UnLoad", "TestPlugin TvPlugin_UnLoad",  "TestPlugin Unload"};
  EXPECT_EQ(sequence, want);
  EXPECT_EQ(GetModuleHandleA(pluginPath.c_str()), nullptr);
}

// The registry reads a library's version block straight from its file; whatever it reads must be
// what the system's version functions read from the same file: every test library (the refused
// ones included), every plug-in of the build, and a plug-in of the 64-bit and of the 32-bit build
// cut down to its headers and resources. The plug-ins are all read the quick way.
TEST_F(PluginRegistryTest, VersionBlockReadDirectlyAgreesWithTheSystem) {
  std::vector<std::string> paths;
  for (const std::string& file : kAllLibraries) paths.push_back(folder.PluginPath(file));
  paths.push_back(folder.PluginPath("Garbage.tvx"));
  const std::string deliverables = std::string(TAVRIN_BIN_DIR) + "\\Plugin\\";
  std::vector<std::string> plugins = ScanOrder(deliverables + "*.tvx");
  ASSERT_EQ(plugins.size(), 11u);
  for (const std::string& file : plugins) paths.push_back(deliverables + file);
  const std::string cut = std::string(TAVRIN_TEST_DATA_DIR) + "\\";
  for (const char* file : {"Skylogue64.tvx", "Skylogue32.tvx"}) paths.push_back(cut + file);
  const char* keys[] = {"ProductName",    "CommandPlugin",   "CaptionPlugin", "Comments",
                        "ProductVersion", "FileDescription", "NoSuchKey"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    CVersionBlock quick;
    CVersionBlock system;
    const CVersionBlock::LoadResult loaded = quick.Load(path.c_str());
    ASSERT_EQ(loaded, system.LoadThroughSystem(path.c_str()));
    if (path.find(deliverables) == 0 || path.find(cut) == 0) {
      EXPECT_TRUE(quick.ReadDirectly());
    }
    if (loaded != CVersionBlock::kLoaded) continue;
    unsigned quickLanguage = 0, quickCodePage = 0, language = 0, codePage = 0;
    const bool translated = system.FirstTranslation(&language, &codePage);
    ASSERT_EQ(quick.FirstTranslation(&quickLanguage, &quickCodePage), translated);
    if (!translated) continue;
    EXPECT_EQ(quickLanguage, language);
    EXPECT_EQ(quickCodePage, codePage);
    for (const char* key : keys) {
      std::string quickText = "unset";
      std::string text = "unset";
      EXPECT_EQ(quick.String(language, codePage, key, &quickText),
                system.String(language, codePage, key, &text))
          << key;
      EXPECT_EQ(quickText, text) << key;
    }
  }
}

TEST(PluginRegistryScan, NothingToScan) {
  harness::ProgramFolder empty;
  pluginlib::CPluginList list;
  // No Plugin folder at all, then an empty one, then one without a match.
  EXPECT_FALSE(pluginlib::CPluginRead(empty.Path()).ReadDir(&list, "*.tvx"));
  ASSERT_TRUE(empty.MakeFolder("Plugin"));
  EXPECT_FALSE(pluginlib::CPluginRead(empty.Path()).ReadDir(&list, "*.tvx"));
  ASSERT_TRUE(empty.Write("Plugin\\x.dll", "x"));
  EXPECT_FALSE(pluginlib::CPluginRead(empty.Path()).ReadDir(&list, "*.tvx"));
  EXPECT_TRUE(Names(list, PLUGIN_KIND_COMMAND | PLUGIN_KIND_CAPTION).empty());
  EXPECT_FALSE(pluginlib::CPluginRead(empty.Path()).ReadDir(nullptr, "*.tvx"));
}

// The launcher's own way: the scan below the running program's folder (GetModuleDir), the test
// plug-in's log in its default place beside the program, and TvPlugin_UnLoad when the registry
// goes.
TEST(PluginRegistryScan, ProgramScansThePluginFolderBesideItself) {
  harness::ProgramFolder folder;
  ASSERT_TRUE(folder.CopyTestProgram("plugin_probe.exe"));
  ASSERT_TRUE(testplugin::Install(folder, "TestPlugin.tvx"));
  ASSERT_TRUE(testplugin::Install(folder, "TestCaption.tvx"));
  ASSERT_TRUE(folder.Write("TestPlugin.ini", "[TestPlugin]\r\nExecuteAnswer=42\r\n"));
  // The child must find the log and INI file in their default places.
  SetEnvironmentVariableA(testplugin::kLogVariable, nullptr);
  SetEnvironmentVariableA(testplugin::kIniVariable, nullptr);

  harness::Process probe;
  ASSERT_TRUE(probe.Start(folder.File("plugin_probe.exe"), "TestPlugin"));
  DWORD exitCode = 99;
  ASSERT_TRUE(probe.WaitExit(20000, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(folder.Read("probe.txt"),
            "ReadDir 1\r\nName TestCaption\r\nName TestPlugin\r\nExecute 42\r\n");

  std::vector<std::string> calls;
  for (const LogEntry& entry : testplugin::ReadLog(folder.File("TestPlugin.log"))) {
    calls.push_back(entry.plugin + " " + entry.call);
  }
  const std::vector<std::string> want = {"TestPlugin Load",
                                         "TestPlugin TvPlugin_CreateInstance",
                                         "TestPlugin Init",
                                         "TestPlugin Execute",
                                         "TestPlugin Release",
                                         "TestPlugin Destroyed",
                                         "TestPlugin TvPlugin_UnLoad",
                                         "TestPlugin Unload"};
  EXPECT_EQ(calls, want);
}

}  // namespace
