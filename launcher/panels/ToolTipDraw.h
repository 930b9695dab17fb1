// The painter of a tool tip: its font, background colour and frame, measuring and drawing one text.
#pragma once

#include <windows.h>

#include <string>

// Lifetime: owned by the window that shows its tips (the tool tip window, the design preview);
// the destructor deletes the font. Not copyable. Used on the window thread only.
class CToolTipDraw {
 public:
  CToolTipDraw();
  virtual ~CToolTipDraw();
  CToolTipDraw(const CToolTipDraw&) = delete;
  CToolTipDraw& operator=(const CToolTipDraw&) = delete;

  // Keeps the colour and the frame flag (non-zero draws an etched frame) and makes the font:
  // `face` at `height`, normal weight, Shift_JIS; a face longer than a font's name can be (31
  // UTF-16 units) names no font, and the system's own face serves. A font made before is
  // deleted. False when the font could not be made; the tip is then drawn in the device
  // context's font.
  bool Init(const char* face, int height, COLORREF color, int frame);

  // Keeps `text` (null reads as "") as the text to paint and answers its extent on a device
  // context of `window` with the font selected: the DT_CALCRECT rectangle from (0, 0) with
  // right and bottom each one pixel larger. An empty rectangle when no device context is had.
  RECT Measure(HWND window, const char* text);

  // Fills `rect` with the background colour and draws the kept text centred in it, 2 pixels in
  // from the left and the top, then the frame when it is on.
  void Paint(HDC dc, const RECT* rect) const;

  HFONT GetFont() const { return m_font; }
  const std::string& GetText() const { return m_text; }
  COLORREF GetColor() const { return m_color; }
  int GetFrame() const { return m_frame; }

 private:
  HFONT m_font;
  std::string m_text;
  COLORREF m_color;
  int m_frame;
};
