// The window of one panel (class "TavrinPanel").
//
// STAND-IN: this body is a plain window sized for its buttons, enough for the top window to own,
// show, move, tick and destroy a root panel. The panel window itself (buttons, painting, hover,
// clicks, sub-panels, snapping, shrinking, translucency) replaces it, keeping this interface.
#pragma once

#include <windows.h>

#include "WndBase.h"

namespace cmdlib {
class CCmdDir;
}

// Lifetime: the owner (the top window for the root panel, the opening button for a sub-panel)
// calls Destroy and then deletes the object.
class CDirPanel : public baselib::CWndBase {
 public:
  static constexpr const char* kClassName = "TavrinPanel";

  // The panel over `node` (the root panel when `root`), owned by `parent` at (x, y); with a
  // non-null node the window is created at once. A window that cannot be created ends the
  // program through the "Tavrin Exception" box.
  CDirPanel(HWND parent, int x, int y, cmdlib::CCmdDir* node, bool root);
  ~CDirPanel() override;

  // With start 0 makes the window; in every case sizes it for all the node's children.
  void Create(int start, HWND parent, int x, int y, cmdlib::CCmdDir* node);
  // The one-second tick, passed down to every panel, button and plug-in instance.
  void OnTick();
  // Closes the linked sub-panels of this panel.
  void HideChildPanels();
  // Shrinks the panel to its caption strip (the idle action); WM_SETCURSOR brings it back.
  void ShrinkToCaption();
  void SetTranslucent(bool translucent);

  int GetCaptionSize() const { return m_captionSize; }
  cmdlib::CCmdDir* GetNode() const { return m_node; }
  bool IsShrunk() const { return m_shrunk; }

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Window size for the node's children: one column of cells under the caption strip, or one row
  // beside it.
  SIZE PanelSize() const;
  void RestoreFromCaption(WPARAM wParam, LPARAM lParam);

  cmdlib::CCmdDir* m_node;
  int m_captionSize;
  bool m_root;
  bool m_shrunk;
  bool m_translucent;
  RECT m_savedRect;
};
