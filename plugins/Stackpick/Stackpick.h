// The combo button: one click runs every command and plug-in button of a chosen panel and of all
// the panels below it, in tree order, or one chosen button. The choice is a path stored as the
// button's Option.
#pragma once

#include <windows.h>

#include <string>

#include "ITvPlugin.h"

namespace cmdlib {
class CCmdNode;
}

// Lifetime: made by TvPlugin_CreateInstance (one per button, per Configure, or per run by another
// plug-in), deleted by its own Release. Every call comes on the launcher's window thread.
//
// The shared memory "_Tavrin_DLL_Stackpick" lists the panels being run: every run opens it at its
// start and closes it at its end, so it lives exactly while a chain of nested runs is in
// progress, and a run whose path is listed runs nothing. A combo button inside the panel it runs,
// combo buttons that run each other, and plug-ins that run a combo button again all end there.
class CStackpick final : public ITvPlugin {
 public:
  static constexpr const char* kRunListName = "_Tavrin_DLL_Stackpick";
  static constexpr const char* kErrorCaption = "CStackpick";

  CStackpick();

  void Init(HINSTANCE module, const PluginInitBlock* block) override;
  void Release() override;
  void Draw(HDC dc) override;
  int Execute() override;
  int Reserved() override;
  const char* GetIconName(int state) override;
  int Configure() override;
  int GetString(int id, char* buffer, int size) override;
  void OnTick() override;
  int Query(int code) override;
  int GetTipText(char* buffer, int size) override;

 private:
  ~CStackpick() override;
  int Run();
  // Runs every command and plug-in node under `start` (or `start` itself) in tree order.
  void RunNodes(cmdlib::CCmdNode* start);
  cmdlib::CCmdNode* AskRoot() const;

  HWND m_host;
  int m_index;
  int m_uno;
  std::string m_path;
  HINSTANCE m_module;
};
