// Formatting of the version dialog's lines.
#include "AboutText.h"

#include <cinttypes>
#include <cstdio>

#include "SjisText.h"

namespace launcherlogic {

const char kAboutSeparator[] = "-----------------------------------\r\n";

namespace {

// snprintf into a buffer of `size` bytes; the result is cut where the buffer ended, never inside
// a double-byte character.
template <typename... Args>
std::string Bounded(std::size_t size, const char* format, Args... args) {
  std::vector<char> buffer(size + 1);
  const int written = std::snprintf(buffer.data(), buffer.size(), format, args...);
  if (written < 0) return std::string();
  const std::string whole(buffer.data());
  // snprintf cuts bytes, not characters: take the full text again and cut it properly.
  if (static_cast<std::size_t>(written) <= size) return whole;
  std::vector<char> full(static_cast<std::size_t>(written) + 1);
  std::snprintf(full.data(), full.size(), format, args...);
  return SjisCut(std::string(full.data(), static_cast<std::size_t>(written)), size);
}

}  // namespace

std::string ProcessorLine(const std::string& vendor, const std::string& name, int mhz, int type,
                          int family, int model) {
  constexpr std::size_t kLimit = 255;
  if (mhz <= 0) {
    return Bounded(kLimit, "%s \r\n%s unknown \r\n Type=%d Family=%d Model=%d\r\n", vendor.c_str(),
                   name.c_str(), type, family, model);
  }
  return Bounded(kLimit, "%s \r\n%s %dMz \r\n Type=%d Family=%d Model=%d\r\n", vendor.c_str(),
                 name.c_str(), mhz, type, family, model);
}

std::string OsName(const OsVersion& v) {
  if (v.platformId == 1 && v.major >= 4) return v.minor < 90 ? "Windows98" : "WindowsMe";
  if (v.platformId == 2 && v.major == 4) return "WindowsNT4.0";
  if (v.platformId == 2 && v.major == 5) return v.minor == 0 ? "Windows2000" : "WindowsXP";
  return std::string();
}

std::string OsLine(const OsVersion& v) {
  constexpr std::size_t kLimit = 260;
  std::string name = OsName(v);
  if (name.empty()) {
    name = Bounded(32, "Windows %u.%u", v.major, v.minor);
  }
  // The build field is shown as the platform fills it, signed (on Windows 9x it carries the
  // version bytes too).
  return Bounded(kLimit, "%s %s Build %d \r\n", name.c_str(), v.servicePack.c_str(),
                 static_cast<int>(v.build));
}

std::string MemoryLines(const MemoryFigures& m) {
  constexpr std::size_t kLimit = 260;
  std::string text = Bounded(kLimit, "メモリ使用率 %u％\r\n", m.load);
  text += Bounded(kLimit, "物理メモリ量 %" PRIu64 "KB\r\n", m.totalPhys >> 10);
  text += Bounded(kLimit, "利用可能物理メモリ量 %" PRIu64 "KB\r\n", m.availPhys >> 10);
  return text;
}

std::string PluginLines(const std::vector<PluginLine>& plugins) {
  std::string text;
  for (const PluginLine& plugin : plugins) {
    text += plugin.name;
    text += " : ";
    text += plugin.comments;
    text += "\r\n";
  }
  return text;
}

}  // namespace launcherlogic
