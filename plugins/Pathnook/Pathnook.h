// The special-folder menu button: a click pops up, at the pointer, a menu of the entries of one
// of the shell's special folders and runs the one chosen like a command button.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "FolderMenuWnd.h"
#include "ITvPlugin.h"

// Lifetime: made by TvPlugin_CreateInstance, deleted by its own Release, which first deletes the
// menu window it owns (none for a settings instance). Every call comes on the launcher's window
// thread. The settings are the button's Option (the folder key) and Work (the icon flag).
class CPathnook final : public ITvPlugin {
 public:
  static constexpr int kIconId = 101;

  CPathnook();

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
  ~CPathnook() override;

  HWND m_host;
  int m_index;
  int m_uno;
  HINSTANCE m_module;
  std::string m_option;
  std::string m_work;
  std::unique_ptr<CFolderMenuWnd> m_menu;
};
