// What every page of the design and behaviour windows shares: a modeless child dialog over the
// window's settings copy, the blue labels on the window's button-face fill, and the reading and
// writing of check boxes and numeric edits.
#pragma once

#include <windows.h>

#include <string>

#include "SetingColleague.h"

class CParm;

// Lifetime: made and deleted by its settings window (in that window's WM_DESTROY); the dialog
// goes with the object. The settings copy is the window's and outlives the page.
class CSettingsPage : public baselib::CSetingColleague {
 public:
  ~CSettingsPage() override;

  void Show(int showCommand) override;
  // Makes the page's dialog, hidden, as a child of the parent given at construction; the page
  // loads its controls at WM_INITDIALOG. Called by the window once the page object is complete,
  // so that the page's own Load runs. False when the dialog could not be made.
  bool Open();

 protected:
  // Keeps the parent, the template and the copy; Open makes the dialog.
  CSettingsPage(HWND parent, int templateId, CParm* settings);

  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
  // A page's own messages: true when handled, with the answer in *answer. A page that only
  // loads and saves handles none.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) {
    (void)message;
    (void)wParam;
    (void)lParam;
    (void)answer;
    return false;
  }
  // The brush of a control that shows a colour, or null for a plain label.
  virtual HBRUSH SampleBrush(HWND control) {
    (void)control;
    return nullptr;
  }

  // Ticked exactly when the setting is 1; stores 1 or 0.
  void LoadCheck(int controlId, int settingId);
  void SaveCheck(int controlId, int settingId);
  bool IsChecked(int controlId) const;
  // A numeric edit with its up-down: the range it offers, and the setting in decimal.
  void LoadNumber(int controlId, int spinId, int settingId);
  // The edit read with bounds and held to the setting's stored range; empty gives the minimum.
  void SaveNumber(int controlId, int settingId);
  std::string ControlText(int controlId) const;
  HWND Item(int controlId) const { return GetDlgItem(GetHwnd(), controlId); }

  // A solid brush for a colour sample, replacing (and deleting) the one made before.
  HBRUSH SampleBrushOf(COLORREF colour);

  CParm* m_settings;

 private:
  HWND m_parent;
  int m_templateId;
  HBRUSH m_sampleBrush;
};
