// The digital clock: the local time as digit pictures (hours and minutes, with a seconds bar on
// faces of at least 32 x 32 pixels) on a panel button or the caption strip, repainted every
// second; a click opens the system's date-and-time panel.
#pragma once

#include <windows.h>

#include "DigitLayout.h"
#include "ITvPlugin.h"

// Lifetime: made by TvPlugin_CreateInstance, deleted by its own Release, which first deletes the
// digit picture. Every call comes on the launcher's window thread; the clock has no thread or
// timer of its own and repaints on the host's tick.
class CDigichime final : public ITvPlugin {
 public:
  static constexpr int kDigitBitmapId = 102;
  // What a click runs: the date-and-time control panel.
  static constexpr const char* kControlPanelCommand =
      "RUNDLL32.EXE SHELL32.DLL,Control_RunDLL Timedate.cpl";

  CDigichime();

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
  ~CDigichime() override;
  void PaintFace(HDC dc);

  HWND m_host;
  int m_index;
  HBITMAP m_digits;
  digichime::Layout m_layout;
  RECT m_inner;
};
