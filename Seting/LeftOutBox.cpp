// The box that names the entries an import left out for the length of their paths.
#include "LeftOutBox.h"

#include <windows.h>

#include "ImportPath.h"

namespace {

// Under Wine a message box breaks its text at 176 dialog units of its font (264 pixels in the
// Japanese locale: 22 Japanese characters), between any two Japanese characters; Windows takes
// wider lines. Lines no wider are shown as they are, so the box is as tall as they count.
constexpr int kBoxTextDialogUnits = 176;
// The share of the work area's height the text may take: the rest is for the box's caption,
// frame, margins and button (75 pixels under Wine).
constexpr int kTextHeightPercent = 75;

// The screen's device context with the message boxes' font selected, given back on every path.
class MessageFontDc {
 public:
  MessageFontDc() : m_dc(GetDC(nullptr)) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
      m_font = CreateFontIndirectA(&metrics.lfMessageFont);
    if (m_dc && m_font) m_previous = SelectObject(m_dc, m_font);
  }
  ~MessageFontDc() {
    if (m_previous) SelectObject(m_dc, m_previous);
    if (m_font) DeleteObject(m_font);
    if (m_dc) ReleaseDC(nullptr, m_dc);
  }
  MessageFontDc(const MessageFontDc&) = delete;
  MessageFontDc& operator=(const MessageFontDc&) = delete;

  // The drawn width of `text`, 0 when it cannot be measured.
  long Width(const std::string& text) const {
    SIZE size = {};
    if (!m_dc || !GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size))
      return 0;
    return size.cx;
  }
  // The width of four horizontal dialog units, as the dialog manager takes it from the font.
  long DialogBaseWidth() const {
    return (Width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  }
  // The height of a line of the box's text, 0 when it cannot be told.
  long LineHeight() const {
    TEXTMETRICA metrics = {};
    if (!m_dc || !GetTextMetricsA(m_dc, &metrics) || metrics.tmHeight <= 0) return 0;
    return metrics.tmHeight;
  }

 private:
  HDC m_dc;
  HFONT m_font = nullptr;
  HGDIOBJ m_previous = nullptr;
};

}  // namespace

void ShowLeftOutBox(const char* caption, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  std::string text;
  {
    const MessageFontDc dc;
    seting::LeftOutLayout layout;
    layout.measure = [&dc](const std::string& line) { return dc.Width(line); };
    layout.width = MulDiv(kBoxTextDialogUnits, dc.DialogBaseWidth(), 4);
    // Unmeasured, the box names the first path only.
    const long height = (work.bottom - work.top) * kTextHeightPercent / 100;
    const long lineHeight = dc.LineHeight();
    layout.lines = static_cast<std::size_t>(height > 0 && lineHeight > 0 ? height / lineHeight : 0);
    text = seting::LeftOutText(paths, layout);
  }
  MessageBoxA(nullptr, text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}
