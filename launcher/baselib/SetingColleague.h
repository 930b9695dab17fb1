// A settings page: a modeless child dialog that shows part of a settings copy in its controls and
// writes the controls back.
#pragma once

#include "DlgBase.h"

namespace baselib {

// Lifetime: made and deleted by the settings window that shows it (the dialog goes with the
// object, CDlgBase). A page calls its own Load at WM_INITDIALOG; the window calls Save on update.
class CSetingColleague : public CDlgBase {
 public:
  CSetingColleague() = default;
  ~CSetingColleague() override;

  // Settings copy to controls.
  virtual void Load() = 0;
  // Controls to settings copy; true when the page accepted its values.
  virtual bool Save() = 0;
  // ShowWindow of the page's dialog.
  virtual void Show(int showCommand) = 0;
};

}  // namespace baselib
