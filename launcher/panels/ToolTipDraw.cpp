// The painter of a tool tip: font, measuring and drawing.
#include "ToolTipDraw.h"

#include "CodePagePath.h"
#include "SjisText.h"
#include "TooltipPlacement.h"

namespace {

// A device context of a window, released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : m_window(window), m_dc(GetDC(window)) {}
  ~WindowDc() {
    if (m_dc) ReleaseDC(m_window, m_dc);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HWND m_window;
  HDC m_dc;
};

// A font selected into a device context for as long as the object lives; nothing is selected
// for a null font, so the context's own font serves.
class SelectedFont {
 public:
  SelectedFont(HDC dc, HFONT font)
      : m_dc(dc), m_previous(font ? SelectObject(dc, font) : nullptr) {}
  ~SelectedFont() {
    if (m_previous) SelectObject(m_dc, m_previous);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_previous;
};

}  // namespace

CToolTipDraw::CToolTipDraw() : m_font(nullptr), m_color(RGB(255, 255, 255)), m_frame(1) {}

CToolTipDraw::~CToolTipDraw() {
  if (m_font) DeleteObject(m_font);
}

bool CToolTipDraw::Init(const char* face, int height, COLORREF color, int frame) {
  m_color = color;
  m_frame = frame;
  if (m_font) {
    DeleteObject(m_font);
    m_font = nullptr;
  }
  // A font's face is named in at most LF_FACESIZE - 1 UTF-16 units, counted as the system counts
  // them (the ANSI calls would count bytes: 15 Japanese characters). The face comes from the
  // settings file and may be longer: then it names no font, and rather than a cut name that
  // may be another font's, none is asked for: the system's own face for the character set.
  const std::string faceText = face ? face : "";
  const std::wstring faceName =
      SjisUtf16Length(faceText) < LF_FACESIZE ? WideFromCodePage(faceText) : std::wstring();
  m_font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FF_SWISS | DEFAULT_PITCH, faceName.c_str());
  return m_font != nullptr;
}

RECT CToolTipDraw::Measure(HWND window, const char* text) {
  m_text = text ? text : "";
  RECT answer = {0, 0, 0, 0};
  WindowDc dc(window);
  if (!dc.Get()) return answer;
  SelectedFont font(dc.Get(), m_font);
  RECT calculated = {0, 0, 0, 0};
  // A button's name, often a file's, is shown as it is: "&" is no mark for underlining.
  DrawTextA(dc.Get(), m_text.c_str(), -1, &calculated, DT_CALCRECT | DT_NOPREFIX);
  const launcherlogic::Size extent = launcherlogic::TooltipExtent(
      {calculated.left, calculated.top, calculated.right, calculated.bottom});
  answer.right = extent.cx;
  answer.bottom = extent.cy;
  return answer;
}

void CToolTipDraw::Paint(HDC dc, const RECT* rect) const {
  if (!dc || !rect) return;
  RECT textRect = *rect;
  textRect.left += 2;
  textRect.top += 2;
  textRect.bottom += 1;

  HBRUSH background = CreateSolidBrush(m_color);
  if (background) {
    FillRect(dc, rect, background);
    DeleteObject(background);
  }

  SelectedFont font(dc, m_font);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, m_text.c_str(), -1, &textRect, DT_CENTER | DT_NOPREFIX);
  if (previousMode) SetBkMode(dc, previousMode);
  if (m_frame) {
    RECT frame = *rect;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  }
}
