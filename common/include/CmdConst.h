// Type codes, parameter ids and value codes shared by the command-tree nodes and their callers.
#pragma once

// Answers of CCmdNode::GetType.
constexpr int CMDTYPE_NODE = 1000;
constexpr int CMDTYPE_ELEM = 2000;
constexpr int CMDTYPE_DIR = 3000;
constexpr int CMDTYPE_PLUGIN = 4000;

// Parameter ids of GetParmString/GetParmInt/SetParmString/SetParmInt; the data file stores exactly
// these, so the numbers are fixed.
constexpr int PARM_VALUE = 100;
constexpr int PARM_OPTION = 101;
constexpr int PARM_WORK = 102;
constexpr int PARM_SIZE = 103;
constexpr int PARM_ICON = 104;
constexpr int PARM_UNO = 105;
constexpr int PARM_ICONFILE = 106;
constexpr int PARM_DIRECTION = 110;
constexpr int PARM_POSX = 111;
constexpr int PARM_POSY = 112;
constexpr int PARM_HIDELINK = 113;

// Direction of a panel ("Auto", "Up", "Down", "Right", "Left" in the data file).
constexpr int DIRECTION_AUTO = 0;
constexpr int DIRECTION_UP = 1;
constexpr int DIRECTION_DOWN = 2;
constexpr int DIRECTION_RIGHT = 3;
constexpr int DIRECTION_LEFT = 4;

// Window state of a command run ("Normal", "Min", "Max").
constexpr int CMDSIZE_NORMAL = 0;
constexpr int CMDSIZE_MIN = 1;
constexpr int CMDSIZE_MAX = 2;

// Link mode of a sub-panel: a standalone one keeps its own place, a linked one opens by its button.
constexpr int HIDELINK_STANDALONE = 0;
constexpr int HIDELINK_LINKAGE = 1;
