// The painter interface of a panel and what both painters share: the caption strip, the
// background with its tiled bitmap and the panel frame.
#pragma once

#include <windows.h>

#include <vector>

#include "PanelLayout.h"

class CBmpFile;
class CParm;
namespace baselib {
class CButtonBase;
}

// Lifetime: the panel (or the design preview) makes its painters with its window, hands them its
// layout, button list and bitmaps right after, and deletes them in its WM_DESTROY handling. The
// button list and bitmaps are not owned; the bitmaps outlive every panel built with them.
//
// Settings: the painters read the colours and frame styles at each paint, from the live settings
// (App::GetParm, fetched anew every time, since a settings update replaces the object) unless
// given a settings object of their own (the design preview's copy, which outlives its painters).
// The layout is the panel's own: it hands it over when it makes its painters and again when
// dropped files add buttons to it (SetLayout).
class CDirPanelDrawBase {
 public:
  CDirPanelDrawBase();
  virtual ~CDirPanelDrawBase();
  CDirPanelDrawBase(const CDirPanelDrawBase&) = delete;
  CDirPanelDrawBase& operator=(const CDirPanelDrawBase&) = delete;

  // Paints the panel on dc: rect is its client rectangle, step the animation step.
  virtual void Draw(HDC dc, const RECT* rect, int step) = 0;
  // Called when the painter is selected (Begin) and when it is replaced (End).
  virtual void Begin() = 0;
  virtual void End() = 0;

  // The panel's layout: caption size (0 for a sub-panel), direction, button size and margins.
  void SetLayout(const launcherlogic::PanelMetrics& metrics) { m_metrics = metrics; }
  void SetButtons(const std::vector<baselib::CButtonBase*>* buttons) { m_buttons = buttons; }
  // Null: the live settings.
  void SetSettings(const CParm* settings) { m_settings = settings; }
  // The panel has a caption plug-in, which paints the caption strip itself.
  void SetCaptionByPlugin(bool byPlugin) { m_captionByPlugin = byPlugin; }
  void SetBitmaps(const CBmpFile* panelBitmap, const CBmpFile* captionBitmap) {
    m_panelBitmap = panelBitmap;
    m_captionBitmap = captionBitmap;
  }

  const launcherlogic::PanelMetrics& GetLayout() const { return m_metrics; }

 protected:
  // The caption strip: its colour, then the caption bitmap's top-left part over it; nothing when
  // a caption plug-in paints it. Only for a panel with a caption.
  void DrawCaption(HDC dc);
  // The background left of the caption strip, tiled with the panel bitmap or filled with the
  // panel colour, then the panel frame around the whole rectangle; answers that background part.
  RECT DrawBackground(HDC dc);
  // The frame of IDS_SPANELEDGE1 around `rect`.
  void DrawPanelFrame(HDC dc, const RECT& rect) const;
  // Every button raised, in list order.
  void DrawButtons(HDC dc) const;
  // The settings to paint with now.
  const CParm& Settings() const;
  int CaptionSize() const { return m_metrics.captionSize; }
  int Direction() const { return m_metrics.direction; }

  HDC m_dc;
  int m_step;
  RECT m_rect;
  const std::vector<baselib::CButtonBase*>* m_buttons;

 private:
  launcherlogic::PanelMetrics m_metrics;
  const CParm* m_settings;
  bool m_captionByPlugin;
  const CBmpFile* m_panelBitmap;
  const CBmpFile* m_captionBitmap;
};
