// Panel button: its icon, the request to open its sub-panel, and the sub-panel's lifetime.
#include "DirButton.h"

#include "App.h"
#include "CmdNode.h"
#include "DirPanel.h"
#include "ModuleHelpers.h"
#include "resource.h"

// A panel button that owns at most one sub-panel. Execute opens nothing itself: it posts
// WM_NEWPANEL with the button's index to the owner window and returns. SetPanel takes ownership of
// a panel and destroys the earlier one, OnTick passes the tick down to it, and the destructor
// destroys it with the button.
CDirButton::CDirButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block)
    : CButtonBase(node, block), m_panel(nullptr) {
  SetKind(BTNKIND_DIR);
  const char* iconFile = node ? node->GetParmString(PARM_ICONFILE) : nullptr;
  if (iconFile && *iconFile) {
    HICON icon = GetFileIcon(block.size, iconFile, node->GetParmInt(PARM_ICON));
    if (icon) {
      SetIcon(icon, 32, block.size, block.shrink, block.enlarge);
      return;
    }
  }
  HINSTANCE instance = App::Instance();
  HICON shared = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(IDI_DIRBUTTON), IMAGE_ICON, 32, 32, LR_SHARED));
  SetIcon(shared, 32, block.size, false, false, false);
}

CDirButton::~CDirButton() {
  DestroyPanel();
}

void CDirButton::DestroyPanel() {
  CDirPanel* panel = m_panel;
  // Cleared before Destroy, so a call that comes back here while the window is going finds null
  // and cannot delete the panel twice.
  m_panel = nullptr;
  if (!panel) return;
  panel->Destroy();
  delete panel;
}

void CDirButton::OnTick() {
  if (m_panel) m_panel->OnTick();
}

int CDirButton::Execute() {
  PostMessageA(GetOwner(), WM_NEWPANEL, 0, static_cast<LPARAM>(GetIndex()));
  return 0;
}

void CDirButton::SetPanel(CDirPanel* panel) {
  if (panel == m_panel) return;
  DestroyPanel();
  m_panel = panel;
}
