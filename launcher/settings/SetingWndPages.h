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

  // `bitmapEditId`: the page's bitmap-file edit, whose text counts when it loses the focus (0 for
  // none).
  CDesignPage(baselib::CSetingMediator* mediator, HWND parent, int templateId,
              std::initializer_list<ColourSample> samples, int bitmapEditId = 0);

  HBRUSH SampleBrush(HWND control) override;
  // An up-down step and leaving the bitmap edit make a change; a button click goes to OnClick, a
  // static control's colours to StaticColour.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) final;
  // A click (BN_CLICKED) on control `id`.
  virtual void OnClick(int id) = 0;
  // WM_CTLCOLORSTATIC for a control the page colours itself: true with the answer in *answer.
  virtual bool StaticColour(HWND control, INT_PTR* answer) {
    (void)control;
    (void)answer;
    return false;
  }

  // Every control into the copy, then the preview.
  void MakeChange();
  // The colour dialog over `settingId` with the page's custom colours; true when one was chosen
  // (it is then in the setting and `sampleId` is repainted).
  bool ChooseColour(int settingId, int sampleId, COLORREF* customColours);
  // The bitmap-file dialog into edit `editId`; true when a file was chosen. A file the loader
  // refuses is said so (the preview paints with the colours).
  bool ChooseBitmap(int editId);
  // The edit's text into the text setting. A changed text the settings file cannot carry
  // (ProfileCarries) is refused with a box, and the edit shows the setting again.
  void SaveText(int controlId, int settingId);

  baselib::CSetingMediator* m_mediator;

 private:
  std::vector<ColourSample> m_samples;
  int m_bitmapEditId;
};

class CSetingWndButtonPanel : public CDesignPage {
 public:
  CSetingWndButtonPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  void OnClick(int id) override;

 private:
  void OnColorChange();
};

class CSetingWndDirPanel : public CDesignPage {
 public:
  CSetingWndDirPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  void OnClick(int id) override;
  bool StaticColour(HWND control, INT_PTR* answer) override;
};

class CSetingWndCaptionPanel : public CDesignPage {
 public:
  CSetingWndCaptionPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  void OnClick(int id) override;

 private:
  void ChoosePlugin();
};

class CSetingWndTooltipPanel : public CDesignPage {
 public:
  CSetingWndTooltipPanel(baselib::CSetingMediator* mediator, HWND parent);
  void Load() override;
  bool Save() override;

 protected:
  void OnClick(int id) override;
  bool StaticColour(HWND control, INT_PTR* answer) override;

 private:
  void PickFont();
  void ShowFont();
};
