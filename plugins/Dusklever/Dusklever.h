// The shutdown button: opens the system's own shut-down dialog through the shell's automation
// object.
#pragma once

#include <windows.h>

#include "ITvPlugin.h"

// Lifetime: made by TvPlugin_CreateInstance (one per button, or a short-lived one for another
// plug-in's run), deleted by its own Release. Owns nothing between calls: every click makes and
// releases its own shell object. COM is the launcher's: it initialised it on the window thread,
// where every call comes.
class CDusklever final : public ITvPlugin {
 public:
  static constexpr int kIconId = 101;

  CDusklever();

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
  ~CDusklever() override;
  void OpenShutdownDialog();

  HWND m_host;
  int m_index;
  HINSTANCE m_module;
  RECT m_face;
};
