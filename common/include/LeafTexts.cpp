// The three texts a leaf of the command tree keeps (see LeafTexts.h).
#include "LeafTexts.h"

#include "CmdConst.h"
#include "NodeText.h"

namespace cmdlib {

// Inside the parentheses each name means the parameter, not the member of the same name.
LeafTexts::LeafTexts(const char* value, const char* option, const char* work)
    : value(OrEmpty(value)), option(OrEmpty(option)), work(OrEmpty(work)) {}

// The pointer leads into the member string itself, so it must not be kept past a Set of that id or
// the object's end.
const char* LeafTexts::Get(int id) const {
  switch (id) {
    case PARM_VALUE:
      return value.c_str();
    case PARM_OPTION:
      return option.c_str();
    case PARM_WORK:
      return work.c_str();
  }
  // Only an unknown id gives null; an empty text gives "".
  return nullptr;
}

bool LeafTexts::Set(int id, const char* text) {
  switch (id) {
    case PARM_VALUE:
      value = OrEmpty(text);
      return true;
    case PARM_OPTION:
      option = OrEmpty(text);
      return true;
    case PARM_WORK:
      work = OrEmpty(text);
      return true;
  }
  return false;
}

}  // namespace cmdlib
