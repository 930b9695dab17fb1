// The normal painter of a panel: caption strip, background, frame and every button raised.
#pragma once

#include "DirPanelDrawBase.h"

// Lifetime: as every painter (DirPanelDrawBase.h).
class CDirPanelDrawModeNormal : public CDirPanelDrawBase {
 public:
  CDirPanelDrawModeNormal();
  ~CDirPanelDrawModeNormal() override;

  // The step is kept but not used.
  void Draw(HDC dc, const RECT* rect, int step) override;
  void Begin() override;
  void End() override;
};
