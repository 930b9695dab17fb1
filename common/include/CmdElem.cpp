// A command node of the command tree: a file, folder, shortcut or web address to run.
#include "CmdElem.h"

#include "NodeText.h"

#include <cstdlib>
#include <cstring>

namespace cmdlib {

namespace {

[[noreturn]] void FailNode(const char* text) {
  ReportNodeError(__FILE__, text);
  std::exit(1);
}

const char* OrEmpty(const char* text) {
  return text != nullptr ? text : "";
}

int SizeFromText(const char* text) {
  if (text != nullptr && std::strcmp(text, "Min") == 0) return CMDSIZE_MIN;
  if (text != nullptr && std::strcmp(text, "Max") == 0) return CMDSIZE_MAX;
  return CMDSIZE_NORMAL;
}

}  // namespace

CCmdElem::CCmdElem(const char* name, const char* value, const char* option, const char* work,
                   const char* size, const char* icon, const char* iconFile)
    : m_value(OrEmpty(value)),
      m_option(OrEmpty(option)),
      m_work(OrEmpty(work)),
      m_iconFile(OrEmpty(iconFile)),
      m_size(SizeFromText(size)),
      m_icon(DecimalOr(icon, 0)) {
  SetName(OrEmpty(name));
  SetDirFlag(0);
}

CCmdElem::CCmdElem(const CCmdElem& other)
    : CCmdNode(other),
      m_value(other.m_value),
      m_option(other.m_option),
      m_work(other.m_work),
      m_iconFile(other.m_iconFile),
      m_size(other.m_size),
      m_icon(other.m_icon) {
  SetDirFlag(0);
}

CCmdElem::~CCmdElem() = default;

int CCmdElem::GetType() const {
  return CMDTYPE_ELEM;
}

const char* CCmdElem::GetParmString(int id) const {
  switch (id) {
    case PARM_VALUE:
      return m_value.c_str();
    case PARM_OPTION:
      return m_option.c_str();
    case PARM_WORK:
      return m_work.c_str();
    case PARM_SIZE:
      return m_size == CMDSIZE_MIN ? "Min" : m_size == CMDSIZE_MAX ? "Max" : "Normal";
    case PARM_ICONFILE:
      return m_iconFile.c_str();
    default:
      FailNode("CCmdElem::GetParmString ID Error");
  }
}

int CCmdElem::GetParmInt(int id) const {
  switch (id) {
    case PARM_SIZE:
      return m_size;
    case PARM_ICON:
      return m_icon;
    default:
      FailNode("CCmdElem::GetParmInt ID Error");
  }
}

void CCmdElem::SetParmString(int id, const char* text) {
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
    case PARM_ICONFILE:
      m_iconFile = OrEmpty(text);
      return;
    default:
      FailNode("CCmdElem::SetParmString ID Error");
  }
}

void CCmdElem::SetParmInt(int id, int value) {
  switch (id) {
    case PARM_SIZE:
      m_size = value;
      return;
    case PARM_ICON:
      m_icon = value;
      return;
    default:
      FailNode("CCmdElem::SetParmInt ID Error");
  }
}

CCmdNode* CCmdElem::Clone() const {
  return new CCmdElem(*this);
}

}  // namespace cmdlib
