// The values a panel builds every one of its buttons from (the design preview builds its sample
// buttons the same way).
#pragma once

#include <windows.h>

class CParm;

// Filled by the builder on its stack and read once by a button's constructor; the button keeps
// copies, never the block.
struct ButtonInitBlock {
  HWND owner = nullptr;  // the panel that holds the button
  int index = 0;         // position among the panel's buttons = child index of its node
  int x = 0;             // top-left corner of the square in the panel's client area
  int y = 0;
  int size = 0;                 // side of the square: the button-size setting plus 4
  bool flat = false;            // draw neither background nor frame
  COLORREF color = 0;           // background of the square
  COLORREF edgeColors[4] = {};  // IDS_SBUTTONEDGE1..4, for the coloured frame styles
  int edgeType = 0;             // BTNEDGE_NORMAL..BTNEDGE_COLORTHIN; any other value: no frame
  bool shrink = false;          // smooth icons drawn smaller than 32 pixels
  bool enlarge = false;         // smooth icons drawn larger than 40 pixels
};

// Sets the look of the block (flat, colour, frame colours and style, icon smoothing) from
// `settings`, colours without their high byte, as the panels draw.
void ReadButtonLook(const CParm& settings, ButtonInitBlock* block);
