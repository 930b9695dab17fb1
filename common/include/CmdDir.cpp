// A panel node of the command tree: holds child nodes and the panel's own settings.
#include "CmdDir.h"

#include "NodeError.h"
#include "NodeText.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace cmdlib {

namespace {

// Null matches nothing, and the comparison is exact down to letter case, so "up" is not "Up".
bool SameText(const char* text, const char* expected) {
  return text != nullptr && std::strcmp(text, expected) == 0;
}

// Panels keep at most six characters of their number texts.
constexpr std::size_t kPanelNumberChars = 6;

// `value` starts as the fallback, so a null or empty text gives the fallback without any parsing.
int PanelNumber(const char* text, int fallback) {
  int value = fallback;
  if (text != nullptr && text[0] != '\0') ReadDecimal(text, kPanelNumberChars, value);
  return value;
}

// Null and unknown texts end as DIRECTION_AUTO, the same answer "Auto" gets, so a caller that must
// tell them apart has to check the text first, as SetParmString does.
int DirectionFromText(const char* text) {
  if (SameText(text, "Up")) return DIRECTION_UP;
  if (SameText(text, "Down")) return DIRECTION_DOWN;
  if (SameText(text, "Right")) return DIRECTION_RIGHT;
  if (SameText(text, "Left")) return DIRECTION_LEFT;
  return DIRECTION_AUTO;
}

}  // namespace

// A missing position becomes -1 and a missing icon 0. Any `hideLink` other than "Standalone", null
// included, gives linkage, whereas SetParmString falls back to standalone.
CCmdDir::CCmdDir(const char* name, const char* direction, const char* icon, const char* iconFile,
                 const char* posX, const char* posY, const char* hideLink)
    : m_children(nullptr),
      m_capacity(0),
      m_count(0),
      m_direction(DirectionFromText(direction)),
      m_icon(PanelNumber(icon, 0)),
      m_posX(PanelNumber(posX, -1)),
      m_posY(PanelNumber(posY, -1)),
      m_hideLink(SameText(hideLink, "Standalone") ? HIDELINK_STANDALONE : HIDELINK_LINKAGE),
      m_iconFile(OrEmpty(iconFile)) {
  SetName(OrEmpty(name));
  SetDirFlag(1);
  AllocateChildren();
}

// Deep copy: the child array starts empty rather than sharing the other's pointers, since each
// directory deletes its own children. Cloning a child directory comes back here, so the recursion
// goes as deep as the tree.
CCmdDir::CCmdDir(const CCmdDir& other)
    : CCmdNode(other),
      m_children(nullptr),
      m_capacity(0),
      m_count(0),
      m_direction(other.m_direction),
      m_icon(other.m_icon),
      m_posX(other.m_posX),
      m_posY(other.m_posY),
      m_hideLink(other.m_hideLink),
      m_iconFile(other.m_iconFile) {
  SetDirFlag(1);
  AllocateChildren();
  try {
    // Size() is asked anew after each child, as a walk over a live tree must.
    for (int i = 0; i < other.Size(); ++i) {
      const CCmdNode* child = other.GetCNode(i);
      // Null entries are skipped, so the copy can hold fewer children than the source and later
      // ones move up.
      if (child != nullptr) PushCNode(child->Clone());
    }
  } catch (...) {
    // A half-made copy has no destructor run for it: free what it holds so far.
    for (int i = 0; i < m_count; ++i) delete m_children[i];
    std::free(m_children);
    throw;
  }
}

CCmdDir::~CCmdDir() {
  for (int i = 0; i < m_count; ++i) delete m_children[i];
  std::free(m_children);
}

// The block comes from malloc because PushCNode grows it with realloc; it must be released with
// free, not delete[].
void CCmdDir::AllocateChildren() {
  m_children = static_cast<CCmdNode**>(std::malloc(kFirstCapacity * sizeof(CCmdNode*)));
  if (m_children == nullptr) FailNode(__FILE__, "CCmdDir::CCmdDir malloc");
  m_capacity = kFirstCapacity;
}

// Takes ownership of `child`, which the destructor deletes. A null is stored and counted like any
// other entry.
void CCmdDir::PushCNode(CCmdNode* child) {
  if (m_count == m_capacity) {
    // Tested before the addition, because overflowing a signed int is undefined.
    if (m_capacity > INT_MAX - kGrowth) FailNode(__FILE__, "CCmdDir::PushCNode malloc");
    const int capacity = m_capacity + kGrowth;
    // The result goes into a separate pointer: when realloc fails the old block stays valid, and
    // m_children must still point to it.
    void* grown = std::realloc(m_children, static_cast<std::size_t>(capacity) * sizeof(CCmdNode*));
    if (grown == nullptr) FailNode(__FILE__, "CCmdDir::PushCNode malloc");
    m_children = static_cast<CCmdNode**>(grown);
    m_capacity = capacity;
  }
  m_children[m_count++] = child;
}

int CCmdDir::Size() const {
  return m_count;
}

// The directory keeps ownership of the node returned. Null means an index out of range or a null
// entry.
CCmdNode* CCmdDir::GetCNode(int i) const {
  if (i < 0 || i >= m_count) return nullptr;
  return m_children[i];
}

int CCmdDir::GetType() const {
  return CMDTYPE_DIR;
}

// The icon file pointer refers to the member's own buffer, so it is good only until that text
// changes or the node is destroyed.
const char* CCmdDir::GetParmString(int id) const {
  switch (id) {
    case PARM_ICONFILE:
      return m_iconFile.c_str();
    case PARM_DIRECTION:
      switch (m_direction) {
        case DIRECTION_UP:
          return "Up";
        case DIRECTION_DOWN:
          return "Down";
        case DIRECTION_RIGHT:
          return "Right";
        case DIRECTION_LEFT:
          return "Left";
        // SetParmInt stores numbers unchecked, so a direction of 9 reads as "Auto" here while
        // GetParmInt still answers 9.
        default:
          return "Auto";
      }
    case PARM_HIDELINK:
      return m_hideLink == HIDELINK_LINKAGE ? "Linkage" : "Standalone";
    default:
      FailNode(__FILE__, "CCmdDir::GetParmString ID Error");
  }
}

int CCmdDir::GetParmInt(int id) const {
  switch (id) {
    case PARM_ICON:
      return m_icon;
    case PARM_DIRECTION:
      return m_direction;
    case PARM_POSX:
      return m_posX;
    case PARM_POSY:
      return m_posY;
    case PARM_HIDELINK:
      return m_hideLink;
    default:
      FailNode(__FILE__, "CCmdDir::GetParmInt ID Error");
  }
}

// Null clears the icon file. The other two settings are turned into their codes and stored through
// SetParmInt.
void CCmdDir::SetParmString(int id, const char* text) {
  switch (id) {
    case PARM_ICONFILE:
      m_iconFile = OrEmpty(text);
      return;
    case PARM_DIRECTION:
      // Only the five names change the direction; any other text leaves it as it is.
      if (SameText(text, "Auto") || SameText(text, "Up") || SameText(text, "Down") ||
          SameText(text, "Right") || SameText(text, "Left"))
        SetParmInt(PARM_DIRECTION, DirectionFromText(text));
      return;
    case PARM_HIDELINK:
      SetParmInt(PARM_HIDELINK, SameText(text, "Linkage") ? HIDELINK_LINKAGE : HIDELINK_STANDALONE);
      return;
    default:
      FailNode(__FILE__, "CCmdDir::SetParm ID Error");
  }
}

void CCmdDir::SetParmInt(int id, int value) {
  switch (id) {
    case PARM_ICON:
      m_icon = value;
      return;
    case PARM_DIRECTION:
      m_direction = value;
      return;
    case PARM_POSX:
      m_posX = value;
      return;
    case PARM_POSY:
      m_posY = value;
      return;
    case PARM_HIDELINK:
      m_hideLink = value;
      return;
    default:
      FailNode(__FILE__, "CCmdDir::SetParmInt ID Error");
  }
}

CCmdNode* CCmdDir::Clone() const {
  return new CCmdDir(*this);
}

}  // namespace cmdlib
