// A plug-in button node of the command tree: which plug-in serves it and its two setting strings.
#include "CmdPlugin.h"

#include "NodeText.h"

#include <cstdlib>

namespace cmdlib {

namespace {

[[noreturn]] void FailNode(const char* text) {
  ReportNodeError(__FILE__, text);
  std::exit(1);
}

const char* OrEmpty(const char* text) {
  return text != nullptr ? text : "";
}

}  // namespace

CCmdPlugin::CCmdPlugin(const char* name, const char* value, const char* option, const char* work,
                       const char* size, const char* uno)
    : m_value(OrEmpty(value)),
      m_option(OrEmpty(option)),
      m_work(OrEmpty(work)),
      m_size(DecimalOr(size, 0)),
      m_uno(DecimalOr(uno, 0)) {
  SetName(OrEmpty(name));
  SetDirFlag(0);
}

CCmdPlugin::CCmdPlugin(const CCmdPlugin& other)
    : CCmdNode(other),
      m_value(other.m_value),
      m_option(other.m_option),
      m_work(other.m_work),
      m_size(other.m_size),
      m_uno(other.m_uno) {
  SetDirFlag(0);
}

CCmdPlugin::~CCmdPlugin() = default;

int CCmdPlugin::GetType() const {
  return CMDTYPE_PLUGIN;
}

const char* CCmdPlugin::GetParmString(int id) const {
  switch (id) {
    case PARM_VALUE:
      return m_value.c_str();
    case PARM_OPTION:
      return m_option.c_str();
    case PARM_WORK:
      return m_work.c_str();
    case PARM_SIZE:
      return "";
    default:
      FailNode("CCmdPlugin::GetParmString ID Error");
  }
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
      FailNode("CCmdPlugin::GetParmInt ID Error");
  }
}

void CCmdPlugin::SetParmString(int id, const char* text) {
  switch (id) {
    case PARM_VALUE:
      m_value = OrEmpty(text);
      return;
    case PARM_OPTION:
      m_option = OrEmpty(text);
      return;
    case PARM_WORK:
      m_work = OrEmpty(text);
      return;
    default:
      FailNode("CCmdPlugin::SetParmString ID Error");
  }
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
      FailNode("CCmdPlugin::SetParmInt ID Error");
  }
}

CCmdNode* CCmdPlugin::Clone() const {
  return new CCmdPlugin(*this);
}

}  // namespace cmdlib
