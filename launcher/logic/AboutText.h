// The lines of the version dialog: processor, Windows version, memory status and plug-ins, each
// formatted from plain values and bounded as the dialog's buffers are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcherlogic {

// The line between the dialog's groups: 35 dashes and CR LF.
extern const char kAboutSeparator[];

// "<vendor> \r\n<name> <mhz>Mz \r\n Type=<type> Family=<family> Model=<model>\r\n", at most 255
// bytes; a clock of 0 (not measured) reads "unknown" in place of the figure.
std::string ProcessorLine(const std::string& vendor, const std::string& name, int mhz, int type,
                          int family, int model);

struct OsVersion {
  unsigned platformId;  // 1 Windows 9x, 2 NT
  unsigned major;
  unsigned minor;
  unsigned build;
  std::string servicePack;  // szCSDVersion
};

// The name of a Windows version the table knows ("Windows98" ... "WindowsXP"), or "" for
// another one.
std::string OsName(const OsVersion& version);

// "<name> <service pack> Build <build> \r\n" for a known version; for one the table does not
// know, the same line with "Windows <major>.<minor>" as the name. At most 260 bytes.
std::string OsLine(const OsVersion& version);

struct MemoryFigures {
  unsigned load;  // percent
  std::uint64_t totalPhys;
  std::uint64_t availPhys;
};

// The three memory lines: use in percent, physical memory and available physical memory in KB.
std::string MemoryLines(const MemoryFigures& memory);

struct PluginLine {
  std::string name;
  std::string comments;
};

// "<name> : <comments>\r\n" for each plug-in, in the given order.
std::string PluginLines(const std::vector<PluginLine>& plugins);

}  // namespace launcherlogic
