// A small program for the end-to-end registry test: copied into a program folder with a Plugin
// subfolder, it registers the plug-ins found below its own folder, as the launcher does, runs one
// of them once, deletes the registry and writes what it saw to "probe.txt" beside itself.
//   plugin_probe.exe <plug-in name>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ModuleHelpers.h"
#include "PluginConst.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "PluginRead.h"

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "TestPlugin";
  std::string report;
  {
    pluginlib::CPluginList list;
    const bool found = pluginlib::CPluginRead().ReadDir(&list, "*.tvx");
    report += std::string("ReadDir ") + (found ? "1" : "0") + "\r\n";
    std::vector<std::string> names;
    list.ListNames(names, PLUGIN_KIND_COMMAND | PLUGIN_KIND_CAPTION);
    for (const std::string& listed : names) report += "Name " + listed + "\r\n";
    std::unique_ptr<CPluginInstance> instance(list.CreatePlugin(name));
    if (instance) {
      PluginInitBlock block = {};
      block.Option = "";
      block.Work = "";
      instance->CreateInstance(&block);
      report += "Execute " + std::to_string(instance->Execute()) + "\r\n";
    } else {
      report += "CreatePlugin null\r\n";
    }
  }
  const std::string path = GetModuleDir() + "probe.txt";
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
