// Importer of the first command list from the user's desktop and, on the NT family, the desktop of
// all users.
#pragma once

#include "ConvCmdBase.h"

// Lifetime: as ConvCmdBase.
class ConvCmdToDesktop : public ConvCmdBase {
 public:
  cmdlib::CCmdDir* Convert() override;
};
