// The CPU meter's plug-in object (see Gaugelet.h).
#include "Gaugelet.h"

#include <cstdio>
#include <map>

#include "GaugeDlg.h"
#include "PluginConst.h"
#include "PluginGuard.h"

namespace {

// Every running thread timer of the library and its instance: a thread timer's procedure gets
// only the timer id.
std::map<UINT_PTR, CGaugelet*>& TimerTable() {
  static std::map<UINT_PTR, CGaugelet*> table;
  return table;
}

void CALLBACK GaugeTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  GuardedCall([&] {
    // KillTimer does not take back a WM_TIMER already posted, so an id may still come in after
    // Release removed it; the lookup then finds nothing and no deleted object is called.
    auto found = TimerTable().find(id);
    if (found != TimerTable().end()) found->second->OnSampleTimer();
  });
}

}  // namespace

CGaugelet::CGaugelet()
    : m_host(nullptr),
      m_index(0),
      m_module(nullptr),
      m_timer(0),
      m_text(),
      m_setting(nullptr),
      m_meter(nullptr) {}

CGaugelet::~CGaugelet() {}

void CGaugelet::Init(HINSTANCE module, const PluginInitBlock* block) {
  GuardedCall([&] {
    m_module = module;
    if (!block) return;
    m_host = block->hWnd;
    m_index = block->Index;
    if (block->Option) m_text = block->Option;
    // An instance made for the settings dialog stops here with the text alone: without a meter,
    // Draw starts no timer and the tip shows 0.
    if (block->Index == PLUGIN_INDEX_CONFIGURE) return;
    m_setting = new gaugelet::GaugeSetting(m_text);
    const COLORREF foreground = static_cast<COLORREF>(m_setting->Get(gaugelet::kIdForeground));
    const COLORREF background = static_cast<COLORREF>(m_setting->Get(gaugelet::kIdBackground));
    CMeterBase* meter = nullptr;
    if (m_setting->Get(gaugelet::kIdStyle) != 0) {
      meter = new CFireMeter(m_host, block->Rect, foreground, background);
    } else {
      meter = new CBarMeter(m_host, block->Rect, foreground, background);
    }
    if (meter->Create()) {
      m_meter = meter;
    } else {
      // m_meter stays null, which Draw, OnSampleTimer and GetTipText each test.
      delete meter;
    }
  });
}

void CGaugelet::Release() {
  GuardedCall([&] {
    // The timer goes first, so that no tick can reach a meter being deleted.
    if (m_timer) {
      KillTimer(nullptr, m_timer);
      TimerTable().erase(m_timer);
      m_timer = 0;
    }
    delete m_meter;
    m_meter = nullptr;
    delete m_setting;
    m_setting = nullptr;
  });
  delete this;
}

void CGaugelet::Draw(HDC dc) {
  GuardedCall([&] {
    if (!m_meter) return;
    m_meter->Draw(dc);
    if (m_timer) return;
    // With no window SetTimer ignores the id passed and returns a fresh one, the key for the
    // table. The timer starts at the first Draw, so an undrawn meter is not sampled; a failure
    // returns 0 and the next Draw tries again.
    m_timer = SetTimer(nullptr, 0, kSampleMilliseconds, &GaugeTimerProc);
    if (m_timer) TimerTable()[m_timer] = this;
  });
}

void CGaugelet::OnSampleTimer() {
  if (!m_meter) return;
  m_meter->Update();
  if (m_host) PostMessageA(m_host, WM_PANELREDRAW, static_cast<WPARAM>(m_index), 0);
}

int CGaugelet::Execute() {
  return 0;
}

int CGaugelet::Reserved() {
  return 1;
}

const char* CGaugelet::GetIconName(int) {
  return nullptr;
}

int CGaugelet::Configure() {
  return GuardedCall(-1, [&] {
    CGaugeDlg dialog(m_module, m_host, m_text);
    const int result = dialog.Run();
    // Only the text changes: the running meter keeps its colours and style, and GetString hands
    // out the new text.
    if (result == 0) m_text = dialog.GetText();
    return result;
  });
}

int CGaugelet::GetString(int id, char* buffer, int size) {
  return GuardedCall(-1, [&] {
    if (id != PLUGIN_STR_OPTION) {
      if (buffer && size > 0) buffer[0] = '\0';
      return -1;
    }
    const int length = static_cast<int>(m_text.size());
    // The terminator needs a place too: nine characters fit a size of 10, while a size of 9 gets
    // the length 9 back and an unchanged buffer.
    if (!buffer || length >= size) return length;
    m_text.copy(buffer, m_text.size());
    buffer[length] = '\0';
    return 0;
  });
}

void CGaugelet::OnTick() {}

int CGaugelet::Query(int code) {
  switch (code) {
    case PLUGIN_CAP_COMMAND:
    case PLUGIN_CAP_OWNERDRAW:
    case PLUGIN_CAP_CAPTION:
    case PLUGIN_CAP_TIPTEXT:
    case PLUGIN_CAP_BASEFACE:
      return 1;
    default:
      return 0;
  }
}

int CGaugelet::GetTipText(char* buffer, int size) {
  return GuardedCall(1, [&] {
    if (!buffer || size <= 0) return 1;
    // Shows the load of the last timer step; a fresh sample here would shorten the interval the
    // next step measures.
    std::snprintf(buffer, static_cast<size_t>(size), "CPU使用率 %d%%",
                  m_meter ? m_meter->GetLastLoad() : 0);
    return 1;
  });
}
