// The four pages of the design window: buttons, panels, caption strip, tool tips. Each puts every
// change into the window's settings copy at once and has the preview rebuilt.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "SettingsPage.h"

namespace baselib {
class CSetingMediator;
}

// Lifetime: see CSettingsPage; made by CSetingWnd::On_Create, deleted in its WM_DESTROY. The
// colour, font, file and plug-in choosers are owned by the page and run inside an
// App::CallScope, so the window cannot be torn down while one of them is open.
class CDesignPage : public CSettingsPage {
 protected:
  // A control that shows the colour of a setting.
  struct ColourSample {
    int controlId;
    int settingId;
  };

  CDesignPage(baselib::CSetingMediator* mediator, HWND parent, int templateId,
              std::initializer_list<ColourSample> samples);

  HBRUSH SampleBrush(HWND control) override;

  // Every control into the copy, then the preview.
  void MakeChange();
  // The colour dialog over `settingId` with the page's custom colours; true when one was chosen
  // (it is then in the setting and `sampleId` is repainted).
  bool ChooseColour(int settingId, int sampleId, COLORREF* customColours);
  // The bitmap-file dialog into edit `editId`; true when a file was chosen. A file the loader
  // refuses is said so (the preview paints with the colours).
  bool ChooseBitmap(int editId);
  // Whether a WM_VSCROLL comes from one of the page's up-downs and moved it (the closing
  // SB_ENDSCROLL of the same click is not a second change).
  static bool IsSpinStep(WPARAM wParam);
  void SaveText(int controlId, int settingId);

  baselib::CSetingMediator* m_mediator;

 private:
  std::vector<ColourSample> m_samples;
};

class CSetingWndButtonPanel : public CDesignPage {
 public:
  CSetingWndButtonPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) override;

 private:
  void OnColorChange();
};

class CSetingWndDirPanel : public CDesignPage {
 public:
  CSetingWndDirPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) override;
};

class CSetingWndCaptionPanel : public CDesignPage {
 public:
  CSetingWndCaptionPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) override;

 private:
  void ChoosePlugin();
};

class CSetingWndTooltipPanel : public CDesignPage {
 public:
  CSetingWndTooltipPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) override;

 private:
  void PickFont();
  void ShowFont();
};
