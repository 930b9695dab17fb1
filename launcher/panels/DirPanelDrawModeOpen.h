// The opening painter of a sub-panel: the panel grows in eight steps from the side where it is
// attached, with its buttons sliding along.
#pragma once

#include "DirPanelDrawBase.h"

// Lifetime: as every painter (DirPanelDrawBase.h). It keeps one off-screen bitmap of the panel's
// size from the first frame of an animation until End (the animation's end) or its deletion, so
// that no frame allocates a bitmap or flickers.
class CDirPanelDrawModeOpen : public CDirPanelDrawBase {
 public:
  CDirPanelDrawModeOpen();
  ~CDirPanelDrawModeOpen() override;

  // Draws the frame of `step` off screen and copies only the part revealed at that step; the rest
  // of the window is left as it is.
  void Draw(HDC dc, const RECT* rect, int step) override;
  void Begin() override;
  // Frees the off-screen bitmap.
  void End() override;

  bool HasOffscreenBitmap() const { return m_offscreen != nullptr; }

 protected:
  // The background in the growing colour over the part revealed at the step, then the panel
  // frame around the whole rectangle.
  void DrawGrowingBackground(HDC dc);
  // Every button raised, shifted toward the side the panel grows from.
  void DrawShiftedButtons(HDC dc);

 private:
  void FreeOffscreen();

  HBITMAP m_offscreen;
  int m_offscreenWidth;
  int m_offscreenHeight;
};
