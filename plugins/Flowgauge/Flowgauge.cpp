// The network meter's plug-in object (see Flowgauge.h).
#include "Flowgauge.h"

#include <cstdio>
#include <new>

#include "PluginConst.h"
#include "PluginGuard.h"

// Turns the byte total of the network interfaces into a scrolling graph picture. Each OnTick
// samples the total, pushes it with the one before into the history, draws the graph into a pixel
// buffer and makes a new bitmap of it; Draw only copies the latest bitmap. An open m_key is the on
// switch: Init opens it last, once the geometry and buffers are ready, so Sample and Render need
// test nothing else. After TurnOff ticks still ask for a repaint, but no new picture is made.
CFlowgauge::CFlowgauge()
    : m_host(nullptr),
      m_index(0),
      m_geometry(),
      m_previousTotal(0),
      m_currentTotal(0),
      m_picture(nullptr),
      m_pixels(),
      m_history(0),
      m_maximum(0),
      m_buffer(),
      m_key(nullptr) {}

CFlowgauge::~CFlowgauge() {}

void CFlowgauge::Init(HINSTANCE, const PluginInitBlock* block) {
  GuardedCall([&] {
    if (!block) return;
    m_host = block->hWnd;
    m_index = block->Index;
    m_geometry = flowgauge::ComputeGeometry(block->Rect.left, block->Rect.top, block->Rect.right,
                                            block->Rect.bottom);
    // A face too small for a graph keeps the meter off.
    if (!m_geometry.Drawable()) return;
    try {
      m_history = flowgauge::FlowHistory(m_geometry.columns);
      m_pixels.assign(static_cast<std::size_t>(m_geometry.columns) *
                          static_cast<std::size_t>(m_geometry.height),
                      0);
      m_buffer.assign(kBufferStep, 0);
    } catch (const std::bad_alloc&) {
      return;
    }
    HKEY key = nullptr;
    if (RegConnectRegistryA(nullptr, HKEY_PERFORMANCE_DATA, &key) == ERROR_SUCCESS) m_key = key;
  });
}

void CFlowgauge::TurnOff() {
  if (m_key) RegCloseKey(m_key);
  m_key = nullptr;
}

void CFlowgauge::Release() {
  GuardedCall([&] {
    TurnOff();
    if (m_picture) DeleteObject(m_picture);
    m_picture = nullptr;
  });
  // Nothing may touch a member after this, so it stands last, outside the lambda that uses them.
  delete this;
}

double CFlowgauge::Sample() {
  if (!m_key) return 0;
  for (;;) {
    // The registry call overwrites size and, for performance data, leaves it undefined on
    // ERROR_MORE_DATA, so each try sets it afresh and the buffer grows by a fixed step: 40960,
    // then 81920. The grown buffer is kept for later samples.
    DWORD size = static_cast<DWORD>(m_buffer.size());
    const LONG result = RegQueryValueExW(m_key, L"510", nullptr, nullptr, m_buffer.data(), &size);
    if (result == ERROR_MORE_DATA && m_buffer.size() + kBufferStep <= kBufferLimit) {
      m_buffer.assign(m_buffer.size() + kBufferStep, 0);
      continue;
    }
    double total = 0;
    if (result != ERROR_SUCCESS || size > m_buffer.size() ||
        !flowgauge::SumInterfaceBytes(m_buffer.data(), size, &total)) {
      TurnOff();
      return 0;
    }
    return total;
  }
}

void CFlowgauge::Render() {
  // After a failed sample the key is closed, so the false total of 0 reaches neither the history
  // nor the picture.
  if (!m_key) return;
  if (m_picture) DeleteObject(m_picture);
  m_picture = nullptr;
  m_maximum = m_history.Push(m_previousTotal, m_currentTotal);
  m_previousTotal = m_currentTotal;
  flowgauge::RenderGraph(m_pixels.data(), m_geometry.columns, m_geometry.height, m_history.Values(),
                         m_maximum);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = m_geometry.columns;
  // A positive height means bottom-up rows. DIB rows are padded to four bytes, so the packed
  // buffer fits only an even column count.
  info.bmiHeader.biHeight = m_geometry.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(m_host);
  if (screen) {
    m_picture =
        CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, m_pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(m_host, screen);
  }
  if (!m_picture) TurnOff();
}

void CFlowgauge::Draw(HDC dc) {
  GuardedCall([&] {
    if (!m_picture || !dc) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, m_picture);
    if (old) {
      BitBlt(dc, m_geometry.left, m_geometry.top, m_geometry.columns, m_geometry.height, memory, 0,
             0, SRCCOPY);
      // A bitmap still selected in a device context cannot be deleted, and the next Render deletes
      // this one.
      SelectObject(memory, old);
    }
    DeleteDC(memory);
  });
}

int CFlowgauge::Execute() {
  return -1;
}

int CFlowgauge::Reserved() {
  return 1;
}

const char* CFlowgauge::GetIconName(int) {
  return nullptr;
}

int CFlowgauge::Configure() {
  return -1;
}

int CFlowgauge::GetString(int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return -1;
}

void CFlowgauge::OnTick() {
  GuardedCall([&] {
    m_currentTotal = Sample();
    Render();
    if (m_host) PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(m_index), 0);
  });
}

int CFlowgauge::Query(int code) {
  return code >= PLUGIN_CAP_COMMAND && code <= PLUGIN_CAP_BASEFACE ? 1 : 0;
}

int CFlowgauge::GetTipText(char* buffer, int size) {
  return GuardedCall(1, [&] {
    if (buffer && size > 0) std::snprintf(buffer, static_cast<size_t>(size), "Max %d", m_maximum);
    return 1;
  });
}
