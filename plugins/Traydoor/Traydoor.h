// The CD-tray button: opens and closes the tray of the CD drive in turn, through the multimedia
// command strings; its icon and tip always show what the next click does.
#pragma once

#include <windows.h>

#include "ITvPlugin.h"

// Lifetime: made by TvPlugin_CreateInstance (one per button, or a short-lived one for another
// plug-in's run), deleted by its own Release. Owns nothing; no window, timer or thread. Every call
// comes on the launcher's window thread.
class CTraydoor final : public ITvPlugin {
 public:
  // The icon shown while the tray is closed (a click opens) and while it is open (a click closes).
  static constexpr int kOpensIconId = 103;
  static constexpr int kClosesIconId = 104;

  CTraydoor();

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
  ~CTraydoor() override;

  HWND m_host;
  int m_index;
  // 0: closed, 1: open, as far as this object knows. The drive is never asked: a new object
  // starts closed, and a command the drive refused still turns the state.
  int m_door;
};
