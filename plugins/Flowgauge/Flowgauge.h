// The network meter: the traffic of all network interfaces as a scrolling bar graph on a panel
// button or the caption strip, read once a second from the system's performance data on the
// host's tick, with the largest value in view in its tool tip.
#pragma once

#include <windows.h>

#include <vector>

#include "FlowLogic.h"
#include "ITvPlugin.h"

// Lifetime: made by TvPlugin_CreateInstance, deleted by its own Release, which frees the buffers
// and the picture and closes the performance-data key. Every call comes on the launcher's window
// thread; the meter has no thread or timer of its own.
class CFlowgauge final : public ITvPlugin {
 public:
  static constexpr DWORD kBufferStep = 40960;
  // A performance-data answer larger than this is taken as broken rather than grown into.
  static constexpr DWORD kBufferLimit = 64u * 1024 * 1024;

  CFlowgauge();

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
  ~CFlowgauge() override;
  // The current total, or 0 after a failed sample, which turns the meter off for good.
  double Sample();
  void Render();
  void TurnOff();

  HWND m_host;
  int m_index;
  flowgauge::Geometry m_geometry;
  double m_previousTotal;
  double m_currentTotal;
  HBITMAP m_picture;
  std::vector<std::uint16_t> m_pixels;
  flowgauge::FlowHistory m_history;
  int m_maximum;
  std::vector<BYTE> m_buffer;
  HKEY m_key;
};
