// The idle clock of the top window.
#include "IdleClock.h"

#include "SettingClamps.h"

namespace launcherlogic {

// Arming stamps one start time shared by both actions and sets a pending flag for each enabled
// one. Check measures from that stamp, turns the pending flags into ordered requests and clears
// them, so later checks stay empty until the next arming.
void CIdleClock::Arm(std::uint32_t now, bool captionOnly, bool autoAlpha) {
  if (captionOnly) {
    m_armedAt = now;
    m_shrinkPending = true;
  }
  if (autoAlpha) {
    m_armedAt = now;
    m_translucentPending = true;
  }
}

void CIdleClock::Restart(std::uint32_t now, bool captionOnly, bool autoAlpha) {
  // Arm only sets flags, so an action switched off since the last arming would stay pending
  // without this reset.
  m_shrinkPending = false;
  m_translucentPending = false;
  Arm(now, captionOnly, autoAlpha);
}

std::vector<IdleRequest> CIdleClock::Check(std::uint32_t now, int idleSeconds) {
  std::vector<IdleRequest> requests;
  const std::uint32_t threshold = IdleWaitMilliseconds(idleSeconds);
  const std::uint32_t elapsed = now - m_armedAt;
  if (elapsed < threshold) return requests;
  if (m_shrinkPending) {
    m_shrinkPending = false;
    requests.push_back(IdleRequest::HideChildPanels);
    requests.push_back(IdleRequest::ShrinkToCaption);
  }
  if (m_translucentPending) {
    m_translucentPending = false;
    requests.push_back(IdleRequest::HideChildPanels);
    requests.push_back(IdleRequest::SetTranslucent);
  }
  return requests;
}

}  // namespace launcherlogic
