// The CD-tray button (see Traydoor.h).
#include "Traydoor.h"

#include <mmsystem.h>

#include "PluginConst.h"
#include "PluginEntry.h"
#include "PluginGuard.h"
#include "PluginText.h"

namespace {

// What the multimedia command interface is told; the drive's answer is not looked at.
constexpr const char* kOpenCommand = "set cdaudio door open ";
constexpr const char* kCloseCommand = "set cdaudio door Closed";

constexpr const char* kOpensTip = "CDトレイを開ける";
constexpr const char* kClosesTip = "CDトレイを閉める";

}  // namespace

TAVRIN_PLUGIN_CLASS(CTraydoor)

CTraydoor::CTraydoor() : m_host(nullptr), m_index(0), m_door(0) {}

CTraydoor::~CTraydoor() {}

void CTraydoor::Init(HINSTANCE, const PluginInitBlock* block) {
  m_door = 0;
  if (block) {
    m_host = block->hWnd;
    m_index = block->Index;
  }
}

void CTraydoor::Release() {
  delete this;
}

void CTraydoor::Draw(HDC) {}

int CTraydoor::Execute() {
  return GuardedCall(0, [&] {
    const bool opening = m_door == 0;
    mciSendStringA(opening ? kOpenCommand : kCloseCommand, nullptr, 0, nullptr);
    m_door = opening ? 1 : 0;
    // The panel reloads the icon from GetIconName before this call returns; the state has
    // already turned, so the new icon shows the next action.
    if (m_host) {
      SendMessageA(m_host, WM_PANELCHGICON, static_cast<WPARAM>(m_index), opening ? 0 : 1);
    }
    return 0;
  });
}

int CTraydoor::Reserved() {
  return 1;
}

const char* CTraydoor::GetIconName(int) {
  return MAKEINTRESOURCEA(m_door == 1 ? kClosesIconId : kOpensIconId);
}

int CTraydoor::Configure() {
  return -1;
}

int CTraydoor::GetString(int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return -1;
}

void CTraydoor::OnTick() {}

int CTraydoor::Query(int code) {
  return code == PLUGIN_CAP_COMMAND || code == PLUGIN_CAP_TIPTEXT ? 1 : 0;
}

int CTraydoor::GetTipText(char* buffer, int size) {
  GuardedCall([&] { CopyTextCut(m_door == 1 ? kClosesTip : kOpensTip, buffer, size); });
  return 1;
}
