// Importer of the first command list from the Programs folder of the user's Start menu.
#pragma once

#include "ConvCmdBase.h"

// Lifetime: as ConvCmdBase.
class ConvCmdToStartMenu : public ConvCmdBase {
 public:
  cmdlib::CCmdDir* Convert() override;
};
