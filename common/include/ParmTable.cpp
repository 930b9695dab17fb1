// The one table of every setting in "Tavrin.INI": id, key, type and default, in file order.
#include "ParmTable.h"

#include "ParmId.h"

// Holds the fixed list of settings that CParm is built around, and two searches that turn a
// setting's id into a position. CParm's constructor takes its integer defaults from the rows, Load
// and Save walk them in order, and its get and set methods go through the searches. The root
// panel's position has no id and no row, so it is read and written by its own two keys.
const char kParmWindowSection[] = "WINDOW";
const char kParmOptionSection[] = "OPTION";
const char kParmPosXKey[] = "PosX";
const char kParmPosYKey[] = "PosY";

// The key is the id's own name, so the two can never drift apart.
#define PARM_INT(name, def) \
  { name, #name, ParmType::Int, def, nullptr }
// The # operator takes the argument unexpanded while the bare name becomes its number:
// PARM_INT(IDS_SNOCLOSE, 0) gives 5244 with the key "IDS_SNOCLOSE". Renaming an id therefore
// renames its key, and a value saved under the old key is no longer found.
#define PARM_TEXT(name, def) \
  { name, #name, ParmType::Text, 0, def }

// Integer rows must stay ahead of text rows, because the searches and CParm split the table by
// position, not by type. Adding or removing a row needs its count changed too: too few rows would
// leave zeroed ones with a null key.
const ParmEntry kParmTable[kParmCount] = {
    PARM_INT(IDS_SBUTTONDISP, 1),
    PARM_INT(IDS_STOPWINDOW, 1),
    PARM_INT(IDS_STASKBAR, 0),
    PARM_INT(IDS_STASKTRY, 1),
    PARM_INT(IDS_SPOINTOPEN, 1),
    PARM_INT(IDS_SSICON, 0),
    PARM_INT(IDS_SAJST, 1),
    PARM_INT(IDS_SMICON, 0),
    PARM_INT(IDS_SMAINSICON, 0),
    PARM_INT(IDS_SFLATBUTTON, 0),
    PARM_INT(IDS_SROOTSIZE, 34),
    PARM_INT(IDS_SOTHERSIZE, 34),
    PARM_INT(IDS_SCOLORCHG1, 0xC0C0C0),
    PARM_INT(IDS_SPANELCOLOR, 0xC08000),
    PARM_INT(IDS_SCAPTIONCOLOR, 0x808040),
    PARM_INT(IDS_SCAPTIONSIZE, 10),
    PARM_INT(IDS_STRANSBITMAP, 0),
    PARM_INT(IDS_SPANELSPACEW, 0),
    PARM_INT(IDS_SPANELSPACEH, 0),
    PARM_INT(IDS_STRANSBITMAP2, 0),
    PARM_INT(IDS_SPANELALPHA, 255),
    PARM_INT(IDS_SPANELEDGE1, 0),
    PARM_INT(IDS_SPANELEDGE2, 1),
    PARM_INT(IDS_SCOLORKEY, 0x0000FF),
    PARM_INT(IDS_SCOLORKEYFLG, 0),
    PARM_INT(IDS_SCAPTIONONLY, 0),
    PARM_INT(IDS_SSEQUENCENO, 0),
    PARM_INT(IDS_SAUTOALPHA, 1),
    PARM_INT(IDS_SSUBPANELCREATE, 0),
    PARM_INT(IDS_SPANELCHGTIMER, 4),
    PARM_INT(IDS_SNOCLOSE, 0),
    PARM_INT(IDS_SBUTTONEDGETYPE, 0),
    PARM_INT(IDS_SBUTTONEDGE1, 0xDFDFDF),
    PARM_INT(IDS_SBUTTONEDGE2, 0xEEEEEE),
    PARM_INT(IDS_SBUTTONEDGE3, 0x606060),
    PARM_INT(IDS_SBUTTONEDGE4, 0x303030),
    PARM_INT(IDS_STOOLTIPCOLOR, 0xFFFFFF),
    PARM_INT(IDS_STOOLTIPEDGE, 1),
    PARM_INT(IDS_STOOLTIPFONTSIZE, 11),
    PARM_INT(IDS_SPANELANIM, 1),
    PARM_INT(IDS_SREVBUTTON, 1),
    PARM_INT(IDS_SMOVECUR, 1),
    PARM_INT(IDS_SMOUSETOP, 0),
    PARM_INT(IDS_SMOUSETOPLEFT, 0),
    PARM_INT(IDS_SMOUSETOPRIGHT, 0),
    PARM_INT(IDS_SMOUSERIGHT, 0),
    PARM_INT(IDS_SMOUSELEFT, 0),
    PARM_INT(IDS_SMOUSEBOTMLEFT, 0),
    PARM_INT(IDS_SMOUSEBOTMRIGHT, 0),
    PARM_INT(IDS_SMOUSEBOTM, 0),
    PARM_INT(IDS_SMOVEPANEL, 0),
    PARM_INT(IDS_SONDROPFILE, 0),
    PARM_INT(IDS_SF1DIS, 0),
    PARM_TEXT(IDS_SPANELBITMAP, ""),
    PARM_TEXT(IDS_SCAPTIONBITMAP, ""),
    PARM_TEXT(IDS_SCAPTIONPLUGIN, ""),
    PARM_TEXT(IDS_STOOLTIPFONT, "ＭＳ明朝"),
    PARM_TEXT(IDS_SCOMDFILE, "Pelldeck.dat"),
};

#undef PARM_INT
#undef PARM_TEXT

int ParmIntIndex(int id) {
  for (std::size_t i = 0; i < kParmIntCount; ++i) {
    // Ids are not in ascending order (5178 stands before 5177), so the rows are tried one by one.
    if (kParmTable[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int ParmTextIndex(int id) {
  for (std::size_t i = 0; i < kParmTextCount; ++i) {
    // The position counts from the first text row, as m_texts does: IDS_SCOMDFILE in row 57 gives
    // 4.
    if (kParmTable[kParmIntCount + i].id == id) return static_cast<int>(i);
  }
  return -1;
}
