// A plug-in button node of the command tree: which plug-in serves it and its two setting strings.
#include "CmdPlugin.h"

#include "NodeText.h"

namespace cmdlib {

CCmdPlugin::CCmdPlugin(const char* name, const char* value, const char* option, const char* work,
                       const char* size, const char* uno)
    : m_texts(value, option, work), m_size(DecimalOr(size, 0)), m_uno(DecimalOr(uno, 0)) {
  SetName(OrEmpty(name));
  SetDirFlag(0);
}

CCmdPlugin::CCmdPlugin(const CCmdPlugin& other)
    : CCmdNode(other), m_texts(other.m_texts), m_size(other.m_size), m_uno(other.m_uno) {
  SetDirFlag(0);
}

CCmdPlugin::~CCmdPlugin() = default;

int CCmdPlugin::GetType() const {
  return CMDTYPE_PLUGIN;
}

// Ids a node kind does not answer are programming errors in the caller: report and end.
const char* CCmdPlugin::GetParmString(int id) const {
  if (const char* text = m_texts.Get(id)) return text;
  if (id != PARM_SIZE) FailNode(__FILE__, "CCmdPlugin::GetParmString ID Error");
  return "";
}

int CCmdPlugin::GetParmInt(int id) const {
  switch (id) {
    case PARM_SIZE:
      return m_size;
    // A plug-in button has no icon index of its own: both ids read its instance number.
    case PARM_ICON:
    case PARM_UNO:
      return m_uno;
    default:
      FailNode(__FILE__, "CCmdPlugin::GetParmInt ID Error");
  }
}

void CCmdPlugin::SetParmString(int id, const char* text) {
  if (!m_texts.Set(id, text)) FailNode(__FILE__, "CCmdPlugin::SetParmString ID Error");
}

void CCmdPlugin::SetParmInt(int id, int value) {
  switch (id) {
    case PARM_SIZE:
      m_size = value;
      return;
    case PARM_ICON:
      m_uno = value;
      return;
    default:
      FailNode(__FILE__, "CCmdPlugin::SetParmInt ID Error");
  }
}

CCmdNode* CCmdPlugin::Clone() const {
  return new CCmdPlugin(*this);
}

}  // namespace cmdlib
