// A command button: runs its command node through the shell on a click.
#pragma once

#include "ButtonBase.h"

// Lifetime: as every button (ButtonBase.h).
class CCmdButton : public baselib::CButtonBase {
 public:
  // The icon is the node's icon file (or else its Value) at its icon index; the shell's icon, or
  // the program's shared command icon when the file gives none; no icon when both texts are empty.
  CCmdButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block);
  ~CCmdButton() override;

  void OnTick() override;
  // With the left Shift key held the folder of the target opens (OpenFolder); otherwise the node
  // runs with the panel as owner. May run the "Input Parm" box's modal loop.
  int Execute() override;
  // Opens the folder that holds the command's target (a shortcut's target): 0 when the shell took
  // it, -1 when it failed or there is no folder in the path (then nothing opens). A folder longer
  // than the shell takes is named in a box and not opened.
  int OpenFolder();
};
