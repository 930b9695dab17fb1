// The CPU meter: the processor load as a small animated picture on a panel button or the caption
// strip (a level bar with a falling peak, or a fire), sampled every 500 ms on a timer of its own,
// with the load in its tool tip and a settings dialog for the style and two colours.
#pragma once

#include <windows.h>

#include <string>

#include "ITvPlugin.h"
#include "MeterBase.h"

// Lifetime: made by TvPlugin_CreateInstance, deleted by its own Release, which first kills its
// timer (taking it out of the library's timer table) and deletes its meter and settings. Every
// call, the timer procedure included, comes on the launcher's window thread.
class CGaugelet final : public ITvPlugin {
 public:
  static constexpr UINT kSampleMilliseconds = 500;

  CGaugelet();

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

  // The timer procedure's step: the meter moves on and the host repaints it.
  void OnSampleTimer();

 private:
  ~CGaugelet() override;

  HWND m_host;
  int m_index;
  HINSTANCE m_module;
  UINT_PTR m_timer;
  std::string m_text;
  gaugelet::GaugeSetting* m_setting;
  CMeterBase* m_meter;
};
