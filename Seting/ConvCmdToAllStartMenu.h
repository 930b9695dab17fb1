// Importer of the first command list from the Programs folder of the user's Start menu and, on the
// NT family, the one of all users.
#pragma once

#include "ConvCmdBase.h"

// Lifetime: as ConvCmdBase.
class ConvCmdToAllStartMenu : public ConvCmdBase {
 public:
  cmdlib::CCmdDir* Convert() override;
};
