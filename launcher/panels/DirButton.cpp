// Panel button: its icon, the request to open its sub-panel, and the sub-panel's lifetime.
#include "DirButton.h"

#include <string>

#include "App.h"
#include "CmdNode.h"
#include "DirPanel.h"
#include "IconCache.h"
#include "ModuleHelpers.h"
#include "resource.h"

// Gives a panel button its shared icon and manages the sub-panel it owns. A click only posts a
// request to the owner window; the sub-panel arrives later through SetPanel, and from then on
// ticks are passed to it.
CDirButton::CDirButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block)
    : CButtonBase(node, block), m_panel(nullptr) {
  SetKind(BTNKIND_DIR);
  const char* iconFile = node ? node->GetParmString(PARM_ICONFILE) : nullptr;
  const std::string source = iconFile ? iconFile : "";
  // Only a non-null node can give a non-empty source, so a null node is not dereferenced.
  const int index = source.empty() ? 0 : node->GetParmInt(PARM_ICON);
  const int size = block.size;
  const bool shrink = block.shrink;
  const bool enlarge = block.enlarge;
  // Without an icon file every panel button shows the program's panel icon, never smoothed.
  const launcherlogic::IconKey key =
      source.empty()
          ? launcherlogic::MakeIconKey(source, 0, size, false, false, IDI_DIRBUTTON)
          : launcherlogic::MakeIconKey(source, index, size, shrink, enlarge, IDI_DIRBUTTON);
  SetPicture(SharedButtonPicture(key, [&] {
    if (!source.empty()) {
      if (HICON icon = GetFileIcon(size, source.c_str(), index)) {
        return std::make_shared<CButtonPicture>(icon, true, 32, size, shrink, enlarge);
      }
    }
    HINSTANCE instance = App::Instance();
    HICON shared = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(IDI_DIRBUTTON), IMAGE_ICON, 32, 32, LR_SHARED));
    // Also reached when the icon file yields no icon. The false marks the handle as not owned,
    // since an LR_SHARED icon must not be destroyed.
    return std::make_shared<CButtonPicture>(shared, false, 32, size, false, false);
  }));
}

CDirButton::~CDirButton() {
  DestroyPanel();
}

void CDirButton::DestroyPanel() {
  CDirPanel* panel = m_panel;
  // Cleared first, so that code run by the destruction finds no panel here.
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
  // Without this check, setting the same panel again would delete it and keep a dangling pointer.
  if (panel == m_panel) return;
  DestroyPanel();
  m_panel = panel;
}
