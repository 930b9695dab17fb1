// The NTP clock: the local time on a panel button as an analog clock or as HH:MM digits (a click
// switches between them), in a colour that follows the button colour. Each instance made for a
// panel also asks an NTP server once for the time and sets the computer's clock from it.
#pragma once

#include <windows.h>

#include <string>

#include "ITvPlugin.h"

class CTimeSyncJob;

// Lifetime: made by TvPlugin_CreateInstance, deleted by its own Release, which drops its hold on
// the time job without waiting for the job's worker. Every call comes on the launcher's window
// thread.
class CChimewell final : public ITvPlugin {
 public:
  // The server setting: a small INI beside the library, section [Server], keys Host and Port.
  static constexpr const char* kSettingsFile = "Chimewell.INI";
  static constexpr const char* kDefaultServer = "pool.ntp.org";
  static constexpr COLORREF kShadowColour = 0x9B9B9B;
  static constexpr COLORREF kDigitShadowColour = 0x969696;

  CChimewell();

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

  // Where the server setting is read: the INI's path beside `module`; empty when the module's
  // own file cannot be named (ModulePath), and then no file is read.
  static std::string SettingsPath(HINSTANCE module);

 private:
  ~CChimewell() override;
  void DrawAnalog(HDC dc);
  void DrawDigital(HDC dc);

  HWND m_host;
  int m_index;
  int m_size;
  int m_left;
  int m_top;
  int m_shownMinute;
  COLORREF m_colour;
  int m_digital;
  CTimeSyncJob* m_job;
};
