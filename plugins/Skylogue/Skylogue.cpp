// The weather button's plug-in object (see Skylogue.h).
#include "Skylogue.h"

#include <cstring>

#include "PluginConst.h"
#include "PluginGuard.h"
#include "SetingDlg.h"
#include "SjisText.h"
#include "SkylogueIds.h"
#include "URLParam.h"

namespace {

// The column labels of the observation table, in item order.
const char* const kItemLabels[skylogue::kItemCount] = {"気温",     "風速", "降水量", "風向",
                                                       "日照時間", "湿度", "気圧"};

// A memory device context with the item icons selected, put back and deleted on every path.
class IconDC {
 public:
  // m_old stays null when the DC, the bitmap or the selection fails, and that one member then
  // tells the rest of the class whether the icons can be used.
  IconDC(HDC compatible, HBITMAP bitmap) : m_dc(CreateCompatibleDC(compatible)), m_old(nullptr) {
    if (m_dc && bitmap) m_old = SelectObject(m_dc, bitmap);
  }
  // The bitmap is selected out before the DC goes; it belongs to the plug-in object, which deletes
  // it in Release.
  ~IconDC() {
    if (!m_dc) return;
    if (m_old) SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
  }
  IconDC(const IconDC&) = delete;
  IconDC& operator=(const IconDC&) = delete;

  HDC Get() const { return m_old ? m_dc : nullptr; }

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

}  // namespace

// The count starts at 1 for the host's reference, the one Release gives back.
CSkylogue::CSkylogue()
    : m_host(nullptr),
      m_index(0),
      m_uno(0),
      m_face(),
      m_module(nullptr),
      m_font(nullptr),
      m_items(nullptr),
      m_labels(),
      m_shownHour(0),
      m_flags(),
      m_references(1),
      m_released(false) {
  for (int i = 0; i < skylogue::kItemCount; ++i) m_labels[i] = kItemLabels[i];
}

CSkylogue::~CSkylogue() {}

void CSkylogue::Init(HINSTANCE module, const PluginInitBlock* block) {
  GuardedCall([&] {
    m_module = module;
    // The parser gets both back pointers before any request can start a worker that uses them.
    m_parser.SetSubject(this);
    m_parser.SetHold(this);
    if (!block) return;
    m_host = block->hWnd;
    m_index = block->Index;
    m_uno = block->UNo;
    CopyRect(&m_face, &block->Rect);
    m_option = block->Option ? block->Option : "";
    m_work = block->Work ? block->Work : "";
    // A settings instance needs just the two texts. Its m_path stays empty, so OnTick never starts
    // a fetch for it.
    if (m_index == PLUGIN_INDEX_CONFIGURE) return;

    URLParam stations;
    stations.Load();
    m_path = stations.GetURL(m_work);
    m_parser.SetServer(stations.GetServer());
    // An empty Option leaves all flags 0 and nothing is drawn; "1 0 0 0 0 0 1" shows items 0 and
    // 6.
    if (!m_option.empty()) m_flags = skylogue::ParseItemFlags(m_option);
    if (!m_path.empty()) m_items = LoadBitmapA(module, MAKEINTRESOURCEA(IDB_SKYLOGUE_ITEMS));
    m_font = CreateFontA(9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                         FF_SWISS | DEFAULT_PITCH, "Arial");
  });
}

void CSkylogue::Release() {
  GuardedCall([&] {
    // Set before the handles go, so a worker that finishes from here on posts nothing.
    m_released.store(true);
    if (m_font) DeleteObject(m_font);
    m_font = nullptr;
    if (m_items) DeleteObject(m_items);
    m_items = nullptr;
  });
  // Must stay last: it may delete this object, so no member can be touched after it.
  Let();
}

void CSkylogue::Keep() {
  // Relaxed is enough, because the caller already relies on a live reference.
  m_references.fetch_add(1, std::memory_order_relaxed);
}

void CSkylogue::Let() {
  // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
  // The acquire-release order makes the other thread's writes visible before the destructor runs.
  if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

int CSkylogue::Notify() {
  // Posted, never sent: this runs in the fetch worker.
  if (!m_released.load() && m_host) {
    PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(m_index), 0);
  }
  return 1;
}

void CSkylogue::Draw(HDC dc) {
  GuardedCall([&] {
    if (dc) PaintValues(dc);
  });
}

void CSkylogue::PaintValues(HDC dc) {
  RECT inner = m_face;
  InflateRect(&inner, -2, -2);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (oldBrush) SelectObject(dc, oldBrush);

  HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
  // Keeps the second text pass from erasing the first with a background box.
  SetBkMode(dc, TRANSPARENT);
  {
    IconDC icons(dc, m_items);
    int y = inner.top;
    for (int i = 0; i < skylogue::kItemCount; ++i) {
      // y moves on only for shown items, so the rows close up while the icon offset still follows
      // i.
      if (m_flags[i]) {
        if (icons.Get()) {
          BitBlt(dc, inner.left + 2, y, kItemsBitmapWidth, kItemHeight, icons.Get(), 0,
                 kItemHeight * i, SRCCOPY);
        }
        RECT text = {inner.left + 8, y, inner.left + 26, y + 9};
        // Empty while a fetch is running or before the first parse; the icon then stands alone.
        const std::string value = SjisCut(m_parser.Lookup(m_labels[i]), kValueLimit);
        SetTextColor(dc, kEdgeColor);
        DrawTextA(dc, value.c_str(), static_cast<int>(value.size()), &text,
                  DT_SINGLELINE | DT_VCENTER);
        // The white text lies one pixel right of the blue one, which leaves a blue edge on the
        // left.
        OffsetRect(&text, 1, 0);
        SetTextColor(dc, kTextColor);
        DrawTextA(dc, value.c_str(), static_cast<int>(value.size()), &text,
                  DT_SINGLELINE | DT_VCENTER);
        y += kItemHeight;
      }
      // Stops when another full row would pass the bottom. With a face from 0 to 32, y goes 2, 10,
      // 18, 26, and 26 + 8 > 32 ends it after three rows.
      if (y + kItemHeight > m_face.bottom) break;
    }
  }
  if (oldFont) SelectObject(dc, oldFont);
}

int CSkylogue::Execute() {
  return 0;
}

int CSkylogue::Reserved() {
  return 1;
}

const char* CSkylogue::GetIconName(int) {
  return nullptr;
}

int CSkylogue::Configure() {
  return GuardedCall(-1, [&] {
    CSetingDlg dialog(m_module, m_host, m_option, m_work);
    const int result = dialog.Run();
    // A cancelled dialog leaves both texts alone. An accepted one changes just the texts GetString
    // hands out and the tip's station; m_path and m_flags keep what Init gave them.
    if (result == 0) {
      m_option = dialog.GetOption();
      m_work = dialog.GetWork();
    }
    return result;
  });
}

int CSkylogue::GetString(int id, char* buffer, int size) {
  return GuardedCall(-1, [&] {
    const std::string* text = id == PLUGIN_STR_OPTION ? &m_option
                              : id == PLUGIN_STR_WORK ? &m_work
                                                      : nullptr;
    // An id this plug-in does not serve leaves the caller's buffer as it was.
    if (!text) return -1;
    const int length = static_cast<int>(text->size());
    // The length excludes the terminator, so the caller needs one byte more: a 13-byte Option with
    // size 13 returns 13 and copies nothing, with size 14 it is copied and 0 returned.
    if (!buffer || size <= length) return length;
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    return 0;
  });
}

void CSkylogue::OnTick() {
  GuardedCall([&] {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    const int hour = now.wHour;
    if (hour == m_shownHour) return;
    // Stored before the path test and the request, so each change of hour gets one attempt. At 14
    // o'clock the row asked for is 13.
    m_shownHour = hour;
    if (m_path.empty()) return;
    // Refused while a fetch of this object still runs (its error box may be open): not asked
    // again within the hour.
    m_parser.Request(m_path, skylogue::RequestedHour(hour));
  });
}

int CSkylogue::Query(int code) {
  switch (code) {
    case PLUGIN_CAP_COMMAND:
    case PLUGIN_CAP_OWNERDRAW:
    case PLUGIN_CAP_TIPTEXT:
    case PLUGIN_CAP_TICK:
    case PLUGIN_CAP_BASEFACE:
      return 1;
    default:
      return 0;
  }
}

int CSkylogue::GetTipText(char* buffer, int size) {
  return GuardedCall(1, [&] {
    if (!buffer || size < 1) return 1;
    // The station's name is only ever data, never a format.
    const std::string tip = skylogue::TipText(m_work, m_shownHour, size);
    // TipText cuts to size - 1 bytes, so the text and its terminator fit; size 1 gives an empty
    // text.
    std::memcpy(buffer, tip.c_str(), tip.size() + 1);
    return 1;
  });
}
