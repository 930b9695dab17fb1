// The settings window's role towards its pages: owner of the settings copy they edit.
#include "SetingMediator.h"

#include "Parm.h"

namespace baselib {

CSetingMediator::CSetingMediator(CParm* parm) : m_parm(parm) {}

CSetingMediator::~CSetingMediator() {
  delete m_parm;
}

void CSetingMediator::SetParm(CParm* parm) {
  if (parm == m_parm) return;
  delete m_parm;
  m_parm = parm;
}

}  // namespace baselib
