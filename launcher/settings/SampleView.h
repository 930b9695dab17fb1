// The design window's preview: a sample root panel with its caption strip, a sample sub-panel in
// a row and a sample tool tip, painted by the launcher's own buttons and painters with the
// settings being edited.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WndBase.h"

class CBmpFile;
class CDirPanelDrawModeNormal;
class CParm;
class CPluginInstance;
class CToolTipDraw;
namespace baselib {
class CButtonBase;
}
namespace cmdlib {
class CCmdDir;
}

// Lifetime: made by the design window before its pages and destroyed by the design window's
// WM_DESTROY (Destroy, then delete). The settings are the design window's copy, which outlives
// the preview. The caption plug-in's instance lives across rebuilds until its name, the caption
// size or the cell width changes.
class CSampleView : public baselib::CWndBase {
 public:
  static constexpr const char* kClassName = "TavrinSample";

  CSampleView(HWND parent, int x, int y, int width, int height);
  ~CSampleView() override;

  // Rebuilds the sample tree, buttons, painters, bitmaps and tool tip from `settings`.
  void Rebuild(CParm* settings);
  // Repaints the whole preview.
  void Redraw();

  // Whether the last rebuild found a bitmap file named in the settings that does not load (it
  // then paints with the colours): the panel's and the caption's.
  bool PanelBitmapRefused() const { return m_panelBitmapRefused; }
  bool CaptionBitmapRefused() const { return m_captionBitmapRefused; }
  // The caption plug-in's instance, null without one (for the tests of its lifetime).
  const CPluginInstance* GetCaptionInstance() const { return m_captionInstance; }
  // How many rebuilds there were (one a change a page makes).
  int GetRebuildCount() const { return m_rebuildCount; }

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Clear();
  void LoadBitmaps();
  void On_Paint();

  int m_originX;
  int m_originY;
  CParm* m_settings;
  cmdlib::CCmdDir* m_tree;
  std::vector<baselib::CButtonBase*> m_rootButtons;
  std::vector<baselib::CButtonBase*> m_rowButtons;
  CDirPanelDrawModeNormal* m_rootPainter;
  CDirPanelDrawModeNormal* m_rowPainter;
  CBmpFile* m_panelBitmap;
  CBmpFile* m_captionBitmap;
  CPluginInstance* m_captionInstance;
  CToolTipDraw* m_toolTip;
  int m_captionSize;
  int m_cellWidth;
  std::string m_pluginName;
  bool m_panelBitmapRefused;
  bool m_captionBitmapRefused;
  int m_rebuildCount;
};
