// A plug-in button: one square on a panel served by an instance of a plug-in library, which may
// paint the face, decides what a click does, and can ask for ticks and its own tool tip text.
#pragma once

#include <windows.h>

#include <string>

#include "ButtonBase.h"

class CPluginInstance;
namespace pluginlib {
class CPluginList;
}

// Lifetime: as every button (ButtonBase.h); the button owns its CPluginInstance and deletes it
// first in its destructor, which releases the plug-in object. The registry keeps the library
// loaded meanwhile.
//
// Every call into the plug-in runs inside an App::CallScope: a plug-in may run a modal loop, and a
// settings update asked for meanwhile must not free this button under the call. The wrapper
// already keeps what the plug-in throws inside.
class CPluginButton : public baselib::CButtonBase {
 public:
  // Builds the button and its plug-in object from the node (Value = the plug-in's name, Option,
  // Work, UNo) and the block. `registry` is the one to take the library from; null means the
  // launcher's own (App::GetPluginList). A name that is not registered, or a library that cannot
  // be loaded, leaves the button without instance: a plain face that does nothing.
  CPluginButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block,
                pluginlib::CPluginList* registry = nullptr);
  ~CPluginButton() override;

  // The plug-in's text when it asked to give its own tips (asked anew at every hover), otherwise
  // the node's name.
  std::string GetTipText() override;
  // The plug-in's tick, only when it asked for ticks.
  void OnTick() override;
  // With owner drawing the plug-in paints its square (after the host's face when it asked for
  // that); otherwise the host's face with the plug-in's icon.
  void Draw(HDC dc, int edge, int flags) override;
  // The plug-in's click; its answer is not used. Always 0.
  int Execute() override;

  // Replaces the icon by the plug-in's icon for `state` (WM_PANELCHGICON); nothing without an
  // instance.
  void LoadPluginIcon(int state);

  CPluginInstance* GetInstance() const { return m_instance; }
  bool IsOwnerDraw() const { return m_ownerDraw; }
  bool HasTipText() const { return m_tipText; }
  bool WantsTick() const { return m_tick; }
  bool HasBaseFace() const { return m_baseFace; }
  int GetUNo() const { return m_uno; }

 private:
  CPluginInstance* m_instance;
  bool m_ownerDraw;
  bool m_tipText;
  bool m_tick;
  bool m_baseFace;
  int m_uno;
};
