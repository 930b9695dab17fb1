// The digital clock's plug-in object (see Digichime.h).
#include "Digichime.h"

#include "ClockTip.h"
#include "PluginConst.h"
#include "PluginGuard.h"

namespace {

digichime::Face FaceOf(const RECT& rect) {
  return digichime::Face{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

CDigichime::CDigichime() : m_host(nullptr), m_index(0), m_digits(nullptr), m_layout(), m_inner() {}

CDigichime::~CDigichime() {}

void CDigichime::Init(HINSTANCE module, const PluginInitBlock* block) {
  GuardedCall([&] {
    if (!block) return;
    m_host = block->hWnd;
    m_index = block->Index;
    // For this index only the host window and the index are kept: no picture is loaded and the
    // rectangle stays empty, which is why Draw checks the same index before painting.
    if (block->Index == PLUGIN_INDEX_CONFIGURE) return;
    m_digits = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(kDigitBitmapId), IMAGE_BITMAP, 0, 0, 0));
    m_inner = block->Rect;
    InflateRect(&m_inner, -2, -2);
    // The layout is taken from the shrunk rectangle, so the shrinking has to come first. PaintFace
    // later passes the same rectangle to PlacePieces, and the offsets fit no other.
    m_layout = digichime::ComputeLayout(FaceOf(m_inner));
  });
}

void CDigichime::Release() {
  GuardedCall([&] {
    if (m_digits) DeleteObject(m_digits);
    m_digits = nullptr;
  });
  // Has to be the last statement, since no member may be touched afterwards. The destructor frees
  // nothing, so the picture must already be gone by now.
  delete this;
}

void CDigichime::Draw(HDC dc) {
  GuardedCall([&] {
    if (dc && m_index != PLUGIN_INDEX_CONFIGURE) PaintFace(dc);
  });
}

void CDigichime::PaintFace(HDC dc) {
  FillRect(dc, &m_inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Without the picture the face stays black: there are no digits to copy.
  if (!m_digits) return;
  // The time is read once for all pieces, so hours, minutes and seconds belong to the same moment.
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  digichime::Piece pieces[digichime::kMaxPieces];
  const int count = digichime::PlacePieces(FaceOf(m_inner), m_layout, now.wHour, now.wMinute,
                                           now.wSecond, pieces);

  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, m_digits);
  if (old) {
    for (int i = 0; i < count; ++i) {
      const digichime::Piece& piece = pieces[i];
      BitBlt(dc, piece.x, piece.y, piece.width, piece.height, source, piece.sourceX, piece.sourceY,
             SRCCOPY);
    }
    // The picture is taken out of the memory DC before that DC goes: GDI does not delete a bitmap
    // that is still selected, and the next repaint selects the same one again.
    SelectObject(source, old);
  }
  DeleteDC(source);
}

int CDigichime::Execute() {
  return GuardedCall(0, [&] {
    // A failed start shows nothing: the clock goes on as before.
    WinExec(kControlPanelCommand, SW_SHOW);
    return 0;
  });
}

int CDigichime::Reserved() {
  return 1;
}

const char* CDigichime::GetIconName(int) {
  return nullptr;
}

int CDigichime::Configure() {
  return -1;
}

int CDigichime::GetString(int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return -1;
}

void CDigichime::OnTick() {
  GuardedCall([&] {
    // Posted, not sent, so the tick returns without waiting for the window to handle the repaint.
    if (m_host) PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(m_index), 0);
  });
}

int CDigichime::Query(int code) {
  // Answers 1 for the whole run of codes between the two constants, both included, so it depends
  // on their numeric order.
  return code >= PLUGIN_CAP_COMMAND && code <= PLUGIN_CAP_BASEFACE ? 1 : 0;
}

int CDigichime::GetTipText(char* buffer, int size) {
  return GuardedCall(1, [&] { return WriteClockTip(buffer, size); });
}
