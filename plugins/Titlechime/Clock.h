// The caption clock: paints the local time as HH:MM over a stretched metal plate on a caption
// strip, and asks its host for a repaint when the minute changes.
#pragma once

#include <windows.h>

#include "ITvPlugin.h"

// Lifetime: made by TvPlugin_CreateInstance (one per attached caption), deleted by its own
// Release, which first frees the plate bitmap and the font it owns. Every call comes on the
// launcher's window thread; the object has no thread or timer of its own.
class CClock final : public ITvPlugin {
 public:
  // Where the clock reads the local time; GetLocalTime in the library. Tests that build the class
  // into their own program give a clock they control.
  typedef void(WINAPI* TimeSource)(SYSTEMTIME* now);

  // The face shows this time until the first tick that sees another minute.
  static constexpr int kFirstHour = 12;
  static constexpr int kFirstMinute = 34;
  // The plate picture, bitmap resource 101 of the library, and its size.
  static constexpr int kPlateBitmapId = 101;
  static constexpr int kPlateWidth = 30;
  static constexpr int kPlateHeight = 17;
  // Light edge above the text, then the text itself.
  static constexpr COLORREF kEdgeColor = 0xC8C8C8;
  static constexpr COLORREF kTextColor = 0x000000;

  CClock();
  explicit CClock(TimeSource source);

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

  int GetShownHour() const { return m_hour; }
  int GetShownMinute() const { return m_minute; }

 private:
  ~CClock() override;
  void PaintFace(HDC dc);

  HWND m_host;
  HINSTANCE m_module;
  RECT m_face;
  HBITMAP m_plate;
  HFONT m_font;
  int m_hour;
  int m_minute;
  TimeSource m_now;
};
