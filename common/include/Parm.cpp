// The settings store: every setting of the launcher's look and behaviour, kept in "Tavrin.INI".
// This part holds the values; ParmFile.cpp reads and writes the file.
#include "Parm.h"

#include <utility>

CParm::CParm() : m_posX(100), m_posY(100), m_textsUnread() {
  for (std::size_t i = 0; i < kParmIntCount; ++i) m_ints[i] = kParmTable[i].intDefault;
}

CParm::~CParm() = default;

CParm* CParm::Clone() const {
  return new CParm(*this);
}

int CParm::GetParmInt(int id) const {
  const int index = ParmIntIndex(id);
  return index < 0 ? 0 : m_ints[index];
}

void CParm::SetParmInt(int id, int value) {
  const int index = ParmIntIndex(id);
  if (index >= 0) m_ints[index] = value;
}

std::string CParm::GetParmString(int id) const {
  const int index = ParmTextIndex(id);
  return index < 0 ? std::string() : m_texts[index];
}

void CParm::SetParmString(int id, std::string value) {
  const int index = ParmTextIndex(id);
  if (index < 0) return;
  m_texts[index] = std::move(value);
  m_textsUnread[index] = false;
}
