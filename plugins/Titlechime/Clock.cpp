// The caption clock's plug-in object (see Clock.h).
#include "Clock.h"

#include <cstdio>

#include "PluginConst.h"
#include "PluginGuard.h"
#include "ScopedGdi.h"

namespace {

// The face text is read by the launcher's users in Japanese surroundings; the font is the one the
// rest of the launcher's captions and tips use.
constexpr const char* kFontFace = "ＭＳ明朝";
constexpr int kFontHeight = 10;

}  // namespace

CClock::CClock() : CClock(&GetLocalTime) {}

CClock::CClock(TimeSource source)
    : m_host(nullptr),
      m_module(nullptr),
      m_face(),
      m_plate(nullptr),
      m_font(nullptr),
      m_hour(kFirstHour),
      m_minute(kFirstMinute),
      m_now(source ? source : &GetLocalTime) {}

CClock::~CClock() {}

void CClock::Init(HINSTANCE module, const PluginInitBlock* block) {
  GuardedCall([&] {
    // The same for every kind of instance: the clock sets up nothing that runs on its own.
    m_module = module;
    m_hour = kFirstHour;
    m_minute = kFirstMinute;
    if (block) {
      m_host = block->hWnd;
      m_face = block->Rect;
    }
    // Neither result is checked: without the picture or the font the face is simply plainer.
    m_plate = LoadBitmapA(module, MAKEINTRESOURCEA(kPlateBitmapId));
    m_font = CreateFontA(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         FF_SWISS | DEFAULT_PITCH, kFontFace);
  });
}

void CClock::Release() {
  GuardedCall([&] {
    if (m_font) DeleteObject(m_font);
    m_font = nullptr;
    if (m_plate) DeleteObject(m_plate);
    m_plate = nullptr;
  });
  delete this;
}

void CClock::Draw(HDC dc) {
  GuardedCall([&] {
    if (dc) PaintFace(dc);
  });
}

void CClock::PaintFace(HDC dc) {
  if (m_plate) {
    gdi::ScopedMemoryDC plate(dc);
    gdi::ScopedSelect picture(plate.Get(), m_plate);
    if (picture.Selected()) {
      StretchBlt(dc, m_face.left, m_face.top, m_face.right - m_face.left,
                 m_face.bottom - m_face.top, plate.Get(), 0, 0, kPlateWidth, kPlateHeight, SRCCOPY);
    }
  }

  char text[6];
  std::snprintf(text, sizeof text, "%02d:%02d", m_hour, m_minute);

  HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  // The light copy one pixel above the black text reads as an engraved edge.
  RECT place = m_face;
  OffsetRect(&place, 1, -2);
  SetTextColor(dc, kEdgeColor);
  DrawTextA(dc, text, -1, &place, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  OffsetRect(&place, 0, 1);
  SetTextColor(dc, kTextColor);
  DrawTextA(dc, text, -1, &place, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  if (oldFont) SelectObject(dc, oldFont);
}

int CClock::Execute() {
  return 0;
}

int CClock::Reserved() {
  return 1;
}

const char* CClock::GetIconName(int) {
  return "";
}

int CClock::Configure() {
  // Nothing to set up, so nothing to store.
  return -1;
}

int CClock::GetString(int, char* buffer, int size) {
  return GuardedCall(-1, [&] {
    if (buffer && size > 0) buffer[0] = '\0';
    return -1;
  });
}

void CClock::OnTick() {
  GuardedCall([&] {
    SYSTEMTIME now = {};
    m_now(&now);
    // Only the minute is compared: the hour is taken over when the minute changes.
    if (now.wMinute == m_minute) return;
    m_hour = now.wHour;
    m_minute = now.wMinute;
    if (m_host) {
      PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(PLUGIN_INDEX_CAPTION), 0);
    }
  });
}

int CClock::Query(int) {
  return 0;
}

int CClock::GetTipText(char*, int) {
  return 1;
}
