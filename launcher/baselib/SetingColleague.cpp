// A settings page: a modeless child dialog bound to a settings copy (see the header).
#include "SetingColleague.h"

namespace baselib {

// Out of line, so that the table of virtual operations has one home.
CSetingColleague::~CSetingColleague() = default;

}  // namespace baselib
