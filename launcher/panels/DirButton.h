// A panel button: opens the sub-panel of its panel node on a click.
#pragma once

#include "ButtonBase.h"

class CDirPanel;

// Lifetime: as every button (ButtonBase.h). The button owns the sub-panel it opened: it is built on
// first use (or with the panel when sub-panels are built at start), only hidden when closed, and
// destroyed and deleted with the button, that is with the panel that holds the button.
class CDirButton : public baselib::CButtonBase {
 public:
  // The icon is the node's icon file when it gives one, else the program's shared panel icon,
  // which is never smoothed.
  CDirButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block);
  ~CDirButton() override;

  // Passes the tick to the sub-panel once it exists.
  void OnTick() override;
  // Posts WM_NEWPANEL (lParam = index) to the panel, which opens the sub-panel when it takes the
  // message from its queue, after the click's own handling; answers 0.
  int Execute() override;

  // The button takes the sub-panel over; one it held before is destroyed first.
  void SetPanel(CDirPanel* panel);
  CDirPanel* GetPanel() const { return m_panel; }
  bool HasPanel() const { return m_panel != nullptr; }

 private:
  void DestroyPanel();

  CDirPanel* m_panel;
};
