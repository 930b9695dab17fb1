// The smallest plug-in built on the skeleton the way the real ones are (TAVRIN_PLUGIN_CLASS,
// every operation through GuardedCall), for the tests of the skeleton itself.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "PluginEntry.h"
#include "PluginGuard.h"

namespace {

// Execute answers the Index it was made with (999 for PLUGIN_INDEX_CONFIGURE), or -2 when its
// Option is "throw" (the exception stays inside); GetTipText writes the library's module handle
// as the skeleton keeps it; GetString serves the Option by the fit rule.
class CMinimal final : public ITvPlugin {
 public:
  CMinimal() : m_index(0) {}

  void Init(HINSTANCE, const PluginInitBlock* block) override {
    GuardedCall([&] {
      m_index = block->Index;
      m_option = block->Option != nullptr ? block->Option : "";
    });
  }
  void Release() override { delete this; }
  void Draw(HDC) override {}
  int Execute() override {
    return GuardedCall(-2, [&]() -> int {
      if (m_option == "throw") throw std::runtime_error("kept inside the plug-in");
      return m_index == PLUGIN_INDEX_CONFIGURE ? 999 : m_index;
    });
  }
  int Reserved() override { return 1; }
  const char* GetIconName(int) override { return MAKEINTRESOURCEA(101); }
  int Configure() override { return -1; }
  int GetString(int id, char* buffer, int size) override {
    return GuardedCall(-1, [&]() -> int {
      if (id != PLUGIN_STR_OPTION) {
        if (size > 0) buffer[0] = '\0';
        return -1;
      }
      if (static_cast<long long>(m_option.size()) >= size) return static_cast<int>(m_option.size());
      std::memcpy(buffer, m_option.c_str(), m_option.size() + 1);
      return 0;
    });
  }
  void OnTick() override {}
  int Query(int) override { return 0; }
  int GetTipText(char* buffer, int size) override {
    return GuardedCall(0, [&] {
      std::snprintf(buffer, static_cast<std::size_t>(size), "%p",
                    static_cast<void*>(GetPluginModule()));
      return 0;
    });
  }

 private:
  int m_index;
  std::string m_option;
};

}  // namespace

TAVRIN_PLUGIN_CLASS(CMinimal)
