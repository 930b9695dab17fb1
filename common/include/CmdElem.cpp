// A command node of the command tree: a file, folder, shortcut or web address to run.
#include "CmdElem.h"

#include "NodeText.h"

#include <cstring>

namespace cmdlib {

namespace {

int SizeFromText(const char* text) {
  if (text != nullptr && std::strcmp(text, "Min") == 0) return CMDSIZE_MIN;
  if (text != nullptr && std::strcmp(text, "Max") == 0) return CMDSIZE_MAX;
  return CMDSIZE_NORMAL;
}

}  // namespace

CCmdElem::CCmdElem(const char* name, const char* value, const char* option, const char* work,
                   const char* size, const char* icon, const char* iconFile)
    : m_texts(value, option, work),
      m_iconFile(OrEmpty(iconFile)),
      m_size(SizeFromText(size)),
      m_icon(DecimalOr(icon, 0)) {
  SetName(OrEmpty(name));
  SetDirFlag(0);
}

CCmdElem::CCmdElem(const CCmdElem& other)
    : CCmdNode(other),
      m_texts(other.m_texts),
      m_iconFile(other.m_iconFile),
      m_size(other.m_size),
      m_icon(other.m_icon) {
  SetDirFlag(0);
}

CCmdElem::~CCmdElem() = default;

int CCmdElem::GetType() const {
  return CMDTYPE_ELEM;
}

// Ids a node kind does not answer are programming errors in the caller: report and end.
const char* CCmdElem::GetParmString(int id) const {
  if (const char* text = m_texts.Get(id)) return text;
  switch (id) {
    case PARM_SIZE:
      return m_size == CMDSIZE_MIN ? "Min" : m_size == CMDSIZE_MAX ? "Max" : "Normal";
    case PARM_ICONFILE:
      return m_iconFile.c_str();
    default:
      FailNode(__FILE__, "CCmdElem::GetParmString ID Error");
  }
}

int CCmdElem::GetParmInt(int id) const {
  switch (id) {
    case PARM_SIZE:
      return m_size;
    case PARM_ICON:
      return m_icon;
    default:
      FailNode(__FILE__, "CCmdElem::GetParmInt ID Error");
  }
}

void CCmdElem::SetParmString(int id, const char* text) {
  if (m_texts.Set(id, text)) return;
  if (id != PARM_ICONFILE) FailNode(__FILE__, "CCmdElem::SetParmString ID Error");
  m_iconFile = OrEmpty(text);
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
      FailNode(__FILE__, "CCmdElem::SetParmInt ID Error");
  }
}

CCmdNode* CCmdElem::Clone() const {
  return new CCmdElem(*this);
}

}  // namespace cmdlib
