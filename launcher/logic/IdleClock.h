// The idle clock of the top window: after the pointer has stayed away from the panels for the set
// seconds, the root panel shrinks to its caption and/or turns translucent, once per arming.
#pragma once

#include <cstdint>
#include <vector>

namespace launcherlogic {

// What the top window does to the root panel, in the order given.
enum class IdleRequest {
  HideChildPanels,  // SendMessage WM_HIDECHILDPANELS (wParam 0, lParam 0) to the root panel
  ShrinkToCaption,  // CDirPanel::ShrinkToCaption of the root panel
  SetTranslucent,   // CDirPanel::SetTranslucent(true) of the root panel
};

// Lifetime: a member of the top window. The clock is injected: every call takes the tick count
// (GetTickCount, milliseconds) as `now`.
class CIdleClock {
 public:
  // ArmIdle: with captionOnly (IDS_SCAPTIONONLY) the clock restarts and a shrink is pending; with
  // autoAlpha (IDS_SAUTOALPHA) the clock restarts and translucency is pending. With both off
  // nothing changes, the clock is not even restarted.
  void Arm(std::uint32_t now, bool captionOnly, bool autoAlpha);

  // A fresh idle period for a rebuilt root panel: both pending actions are dropped, then Arm.
  void Restart(std::uint32_t now, bool captionOnly, bool autoAlpha);

  // IdleCheck, once a second: when at least 1000 x idleSeconds milliseconds have passed since the
  // last arming (an unsigned 32-bit difference, right across the tick counter's wrap), every
  // pending action fires once and is cleared, each preceded by its own HideChildPanels:
  // [HideChildPanels, ShrinkToCaption] then [HideChildPanels, SetTranslucent]. Otherwise, or with
  // nothing pending, the answer is empty. idleSeconds is IDS_SPANELCHGTIMER as read from the
  // settings (IdleWaitMilliseconds: 0 and negative values count as 2, any positive value is
  // kept as far as 32-bit milliseconds reach).
  std::vector<IdleRequest> Check(std::uint32_t now, int idleSeconds);

  bool ShrinkPending() const { return m_shrinkPending; }
  bool TranslucentPending() const { return m_translucentPending; }
  std::uint32_t ArmedAt() const { return m_armedAt; }

 private:
  std::uint32_t m_armedAt = 0;
  bool m_shrinkPending = false;
  bool m_translucentPending = false;
};

}  // namespace launcherlogic
