// The look every button of a panel is built with, read from the settings.
#include "ButtonInitBlock.h"

#include "Parm.h"
#include "ParmId.h"

namespace {

// Clears the high byte, which in a COLORREF selects the palette forms: a stored -1 becomes
// 0xFFFFFF, plain white, instead of CLR_INVALID.
COLORREF ColorOf(const CParm& settings, int id) {
  return static_cast<COLORREF>(settings.GetParmInt(id)) & 0xFFFFFF;
}

}  // namespace

// Fills only the look; owner, index, position and size keep what they had, so the builder sets
// those itself.
void ReadButtonLook(const CParm& settings, ButtonInitBlock* block) {
  block->flat = settings.GetParmInt(IDS_SFLATBUTTON) != 0;
  block->color = ColorOf(settings, IDS_SCOLORCHG1);
  block->edgeColors[0] = ColorOf(settings, IDS_SBUTTONEDGE1);
  block->edgeColors[1] = ColorOf(settings, IDS_SBUTTONEDGE2);
  block->edgeColors[2] = ColorOf(settings, IDS_SBUTTONEDGE3);
  block->edgeColors[3] = ColorOf(settings, IDS_SBUTTONEDGE4);
  block->edgeType = settings.GetParmInt(IDS_SBUTTONEDGETYPE);
  block->shrink = settings.GetParmInt(IDS_STRANSBITMAP) != 0;
  block->enlarge = settings.GetParmInt(IDS_STRANSBITMAP2) != 0;
}
