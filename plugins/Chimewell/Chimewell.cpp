// The NTP clock's plug-in object (see Chimewell.h).
#include "Chimewell.h"

#include <cstdio>
#include <string>

#include "ClockTip.h"
#include "ModulePath.h"
#include "PluginConst.h"
#include "PluginGuard.h"
#include "ProfileFile.h"
#include "SntpCodec.h"
#include "TimeSyncJob.h"

namespace {

// Lies outside the 0 to 59 that wMinute can hold, so the first OnTick after construction or Init
// finds a difference and asks for a redraw.
constexpr int kFirstMinute = 999;

// Holds a pen and puts back the one it replaced.
class PenSelection {
 public:
  // With a null pen nothing is selected and m_old stays null, which tells the destructor that
  // there is nothing to put back.
  PenSelection(HDC dc, HPEN pen) : m_dc(dc), m_old(pen ? SelectObject(dc, pen) : nullptr) {}
  ~PenSelection() {
    if (m_old) SelectObject(m_dc, m_old);
  }
  PenSelection(const PenSelection&) = delete;
  PenSelection& operator=(const PenSelection&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

void Line(HDC dc, int fromX, int fromY, int toX, int toY) {
  MoveToEx(dc, fromX, fromY, nullptr);
  LineTo(dc, toX, toY);
}

}  // namespace

CChimewell::CChimewell()
    : m_host(nullptr),
      m_index(0),
      m_size(0),
      m_left(0),
      m_top(0),
      m_shownMinute(kFirstMinute),
      m_colour(0),
      m_digital(0),
      m_job(nullptr) {}

CChimewell::~CChimewell() {}

// The file name is appended without a separator, so the folder has to bring its own trailing one.
// An empty result tells Init to stay with the defaults.
std::string CChimewell::SettingsPath(HINSTANCE module) {
  const std::string folder = ModulePath(module).Folder();
  return folder.empty() ? std::string() : folder + kSettingsFile;
}

// Only the width of the rectangle is kept, because both faces are laid out in a square of m_size.
// Drawing coordinates are offset by m_left and m_top.
void CChimewell::Init(HINSTANCE module, const PluginInitBlock* block) {
  GuardedCall([&] {
    if (!block) return;
    m_host = block->hWnd;
    m_index = block->Index;
    m_size = block->Rect.right - block->Rect.left;
    m_left = block->Rect.left;
    m_top = block->Rect.top;
    m_shownMinute = kFirstMinute;
    m_digital = 0;
    // An instance made for configuration stops here: it starts no time job, so m_job stays null,
    // and its colour stays 0.
    if (block->Index == PLUGIN_INDEX_CONFIGURE) return;

    // Without a path of its own the library reads no file (a bare name would be looked up in the
    // Windows folder) and asks the default server.
    const std::string settings = SettingsPath(module);
    std::string server;
    int port = chimewell::kDefaultPort;
    if (!settings.empty()) {
      // Whole: a name cut short would ask another server.
      server = CProfileFile(settings).Read("Server", "Host", kDefaultServer);
      port = static_cast<int>(
          GetPrivateProfileIntA("Server", "Port", chimewell::kDefaultPort, settings.c_str()));
    }
    // An INI value outside the valid port range, such as 0 or 70000, falls back to the default
    // port.
    if (port < 1 || port > 65535) port = chimewell::kDefaultPort;
    if (server.empty()) server = kDefaultServer;
    m_job = new CTimeSyncJob(module, server, port);
    // A worker that cannot start leaves the clock as it is; the face works all the same.
    m_job->Start();

    m_colour = static_cast<COLORREF>(chimewell::DrawingColour(block->ButtonColor));
  });
}

// Clearing m_job matters less than the order here: the job reference is dropped first, and the
// delete comes last because no member may be touched after it.
void CChimewell::Release() {
  GuardedCall([&] {
    if (m_job) m_job->Release();
    m_job = nullptr;
  });
  delete this;
}

void CChimewell::Draw(HDC dc) {
  GuardedCall([&] {
    if (!dc) return;
    if (m_digital) {
      DrawDigital(dc);
    } else {
      DrawAnalog(dc);
    }
  });
}

void CChimewell::DrawAnalog(HDC dc) {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  const chimewell::AnalogFace face = chimewell::ComputeAnalogFace(m_size, m_left, m_top);
  HPEN pen = CreatePen(PS_SOLID, 1, m_colour);
  HPEN shadow = CreatePen(PS_SOLID, 1, kShadowColour);
  // If either pen is missing the face is not drawn, and the one that was created is freed before
  // leaving.
  if (!pen || !shadow) {
    if (pen) DeleteObject(pen);
    if (shadow) DeleteObject(shadow);
    return;
  }
  {
    // The inner block ends before the pens are deleted, so the device context has its old pen back
    // by then; a GDI object must not be deleted while selected.
    PenSelection selected(dc, pen);
    // Mark 0 is at twelve o'clock and the rest follow clockwise, so mark 3 is at the right. The
    // computed point is the top left corner of the mark, not its middle.
    for (int i = 0; i < 12; ++i) {
      const chimewell::Point mark = chimewell::MarkAt(face, i);
      RECT square = {mark.x, mark.y, mark.x + face.markSize, mark.y + face.markSize};
      DrawEdge(dc, &square, EDGE_BUMP, BF_LEFT | BF_TOP);
    }
    const chimewell::Point hands[2] = {chimewell::HourHandEnd(face, now.wHour, now.wMinute),
                                       chimewell::MinuteHandEnd(face, now.wMinute)};
    for (const chimewell::Point& end : hands) {
      // Marks are wider than 1 from a size of 33 pixels, where the radius reaches 14; smaller
      // faces get no shadow. The shadow is drawn one pixel right and one pixel down, before the
      // hand, so that the hand covers it.
      if (face.markSize > 1) {
        SelectObject(dc, shadow);
        Line(dc, face.centreX + 1, face.centreY, end.x + 1, end.y);
        Line(dc, face.centreX, face.centreY + 1, end.x, end.y + 1);
      }
      SelectObject(dc, pen);
      Line(dc, face.centreX, face.centreY, end.x, end.y);
    }
  }
  DeleteObject(pen);
  DeleteObject(shadow);
}

void CChimewell::DrawDigital(HDC dc) {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  // The text height is a third of the button, for example 16 for a size of 48. If no font can be
  // made, the text is drawn in the font already selected.
  HFONT font = CreateFontA(m_size / 3, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           FF_SWISS | DEFAULT_PITCH, "MS UI Gothic");
  char text[15];
  std::snprintf(text, sizeof text, "%02d:%02d", now.wHour, now.wMinute);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  RECT measured = {0, 0, 0, 0};
  // DT_CALCRECT only measures. It must run after the font is selected, or the centring below would
  // use another font's width.
  DrawTextA(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  const int x = (m_size - (measured.right - measured.left)) / 2 + m_left + 1;
  const int y = m_top + (m_size - (measured.bottom - measured.top)) / 2;
  // The shadow needs a font height of at least 10, that is a button of 30 pixels or more. It goes
  // first so the digits lie on top.
  if (m_size / 3 > 9) {
    SetTextColor(dc, kDigitShadowColour);
    TextOutA(dc, x + 1, y, text, lstrlenA(text));
  }
  SetTextColor(dc, m_colour);
  TextOutA(dc, x, y, text, lstrlenA(text));
  if (oldFont) SelectObject(dc, oldFont);
  if (font) DeleteObject(font);
}

// Flips the face and posts the redraw request instead of drawing here; the next Draw picks the
// face from m_digital.
int CChimewell::Execute() {
  return GuardedCall(0, [&] {
    m_digital = m_digital ? 0 : 1;
    if (m_host) PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(m_index), 0);
    return 0;
  });
}

int CChimewell::Reserved() {
  return 1;
}

const char* CChimewell::GetIconName(int) {
  return nullptr;
}

int CChimewell::Configure() {
  return -1;
}

int CChimewell::GetString(int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return -1;
}

// Only the minute is compared, so many ticks within one minute cause a single redraw request. From
// 10:59 to 11:00 the value goes from 59 to 0, which counts as a change too.
void CChimewell::OnTick() {
  GuardedCall([&] {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    if (now.wMinute == m_shownMinute) return;
    if (m_host) PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(m_index), 0);
    m_shownMinute = now.wMinute;
  });
}

// The test is a range, so it relies on the numeric order of the capability constants: a code
// between the two bounds is answered with 1.
int CChimewell::Query(int code) {
  return code >= PLUGIN_CAP_COMMAND && code <= PLUGIN_CAP_BASEFACE ? 1 : 0;
}

int CChimewell::GetTipText(char* buffer, int size) {
  return GuardedCall(1, [&] { return WriteClockTip(buffer, size); });
}
