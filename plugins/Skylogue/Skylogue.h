// The weather button: paints up to seven values of the latest hourly observation of one station,
// fetched once an hour from the station's observation page.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <string>

#include "ITvPlugin.h"
#include "SkylogueText.h"
#include "Subject.h"
#include "WeatherHtmlConv.h"
#include "WorkerHold.h"

// Lifetime: made by TvPlugin_CreateInstance, one per button (or settings) instance. The object is
// counted: the host's reference ends in Release, each fetch worker holds one more from its start
// to its end, and whoever lets go of the last deletes the object, so a worker still reading a page
// when the button goes keeps the parser and the reader alive, and the worker keeps the library
// loaded itself. Release frees the font and the bitmap at once and never waits for a worker.
//
// Threads: every ITvPlugin call on the launcher's window thread; Notify and the last Let may come
// from the fetch worker.
class CSkylogue final : public ITvPlugin, public Subject, private WorkerHold {
 public:
  static constexpr int kItemsBitmapWidth = 5;
  static constexpr int kItemHeight = 8;
  // Values are drawn cut to this many bytes.
  static constexpr std::size_t kValueLimit = 11;
  static constexpr COLORREF kEdgeColor = RGB(0, 0, 180);
  static constexpr COLORREF kTextColor = RGB(255, 255, 255);

  CSkylogue();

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

  // The parse is complete: asks the host to repaint the button.
  int Notify() override;

 private:
  ~CSkylogue() override;
  void Keep() override;
  void Let() override;
  void PaintValues(HDC dc);

  HWND m_host;
  int m_index;
  int m_uno;
  RECT m_face;
  HINSTANCE m_module;
  std::string m_option;
  std::string m_work;
  std::string m_path;
  HFONT m_font;
  WeatherHtmlConv m_parser;
  HBITMAP m_items;
  std::array<const char*, skylogue::kItemCount> m_labels;
  int m_shownHour;
  std::array<int, skylogue::kItemCount> m_flags;
  std::atomic<long> m_references;
  // Set by Release: a worker that ends later asks nobody for a repaint.
  std::atomic<bool> m_released;
};
