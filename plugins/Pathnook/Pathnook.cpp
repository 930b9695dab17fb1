// The special-folder menu button (see Pathnook.h).
#include "Pathnook.h"

#include "FolderSelectDlg.h"
#include "PluginConst.h"
#include "PluginEntry.h"
#include "PluginGuard.h"
#include "PluginText.h"

// Holds the button's two settings and the menu window made from them. Init has to come first: it
// stores the handles that Configure passes to its dialog and builds the menu that Execute shows.
// Configure replaces the stored texts and GetString hands them back; neither touches a menu that
// already exists.
TAVRIN_PLUGIN_CLASS(CPathnook)

CPathnook::CPathnook() : m_host(nullptr), m_index(0), m_uno(0), m_module(nullptr) {}

CPathnook::~CPathnook() {}

// Without a block just the module is kept: no menu is made and both settings stay empty.
void CPathnook::Init(HINSTANCE module, const PluginInitBlock* block) {
  m_module = module;
  if (!block) return;
  m_host = block->hWnd;
  m_index = block->Index;
  m_uno = block->UNo;
  m_option = block->Option ? block->Option : "";
  m_work = block->Work ? block->Work : "";
  // A settings instance only configures: no window.
  if (m_index == PLUGIN_INDEX_CONFIGURE) return;
  m_menu.reset(new CFolderMenuWnd(m_host, 10, 10, module, m_option, m_work));
  // Without its window the button does nothing when clicked.
  if (!m_menu->IsCreated()) m_menu.reset();
}

void CPathnook::Release() {
  GuardedCall([&] { m_menu.reset(); });
  delete this;
}

void CPathnook::Draw(HDC) {}

int CPathnook::Execute() {
  GuardedCall([&] {
    if (!m_menu) return;
    POINT at = {};
    if (!GetCursorPos(&at)) return;
    m_menu->ShowMenu(at.x, at.y);
  });
  return 0;
}

int CPathnook::Reserved() {
  return 1;
}

// The returned pointer is a resource number, not the address of a text, so it must go to a
// resource function and never be read as a string.
const char* CPathnook::GetIconName(int) {
  return MAKEINTRESOURCEA(kIconId);
}

int CPathnook::Configure() {
  return GuardedCall(-1, [&] {
    CFolderSelectDlg dialog(m_module, m_host, m_option, m_work);
    const int result = dialog.Run();
    // After any other result both settings stay as they were.
    if (result == 0) {
      m_option = dialog.GetOption();
      m_work = dialog.GetWork();
    }
    return result;
  });
}

int CPathnook::GetString(int id, char* buffer, int size) {
  return GuardedCall(-1, [&] {
    if (id == PLUGIN_STR_OPTION) return CopyTextIfFits(m_option, buffer, size);
    if (id == PLUGIN_STR_WORK) return CopyTextIfFits(m_work, buffer, size);
    return -1;
  });
}

void CPathnook::OnTick() {}

int CPathnook::Query(int code) {
  return code == PLUGIN_CAP_COMMAND ? 1 : 0;
}

int CPathnook::GetTipText(char*, int) {
  return 1;
}
