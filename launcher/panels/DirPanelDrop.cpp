// Files dropped on a panel: read from the shell's handle by their UTF-16 names, taken under names
// the code page holds exactly, then run with the command button under the pointer (after the
// dropped-file dialog unless the setting says to run at once) or added to the panel as command
// buttons.
#include "DirPanel.h"

#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "App.h"
#include "ButtonBase.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdNode.h"
#include "DropBlock.h"
#include "DropCtlDlg.h"
#include "DropHandle.h"
#include "DroppedFiles.h"
#include "ExecCmd.h"
#include "Parm.h"
#include "ParmId.h"
#include "PathSplit.h"
#include "SystemNames.h"
#include "UserException.h"
#include "resource.h"

static_assert(sizeof(DROPFILES) == launcherlogic::kDropHeaderSize,
              "the dropped-file header has one layout in both builds");

namespace {

const char kDropLocation[] = "CDirPanel::On_DropFiles";
// Caption of the box that names the files that cannot be stored: this source file's name.
const char kBoxCaption[] = "DirPanelDrop";

[[noreturn]] void DropFailed(UINT messageId) {
  toollib::UserException error(kDropLocation, messageId, App::Instance(), 0);
  App::FatalError(error.what());
}

// A LocalAlloc block, freed on every path.
class LocalBlock {
 public:
  explicit LocalBlock(SIZE_T size) : m_memory(LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, size)) {}
  ~LocalBlock() {
    if (m_memory) LocalFree(m_memory);
  }
  LocalBlock(const LocalBlock&) = delete;
  LocalBlock& operator=(const LocalBlock&) = delete;
  wchar_t* Text() const { return static_cast<wchar_t*>(m_memory); }

 private:
  HLOCAL m_memory;
};

// The dropped names in the shell's order, as the system gives them: in UTF-16, since the ANSI
// list would hand over a look-alike of a name the code page cannot hold.
std::vector<std::wstring> ReadDroppedNames(HDROP drop) {
  std::vector<std::wstring> names;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0 || length > kMaxDroppedPath) continue;
    const UINT bufferSize = length + 2;
    LocalBlock buffer((bufferSize + 1) * sizeof(wchar_t));
    if (!buffer.Text()) DropFailed(IDS_ERR_LOCALALLOC);
    const UINT copied = DragQueryFileW(drop, i, buffer.Text(), bufferSize);
    if (copied == 0 || copied >= bufferSize) continue;
    names.emplace_back(buffer.Text(), copied);
  }
  return names;
}

}  // namespace

void CDirPanel::On_DropFiles(HDROP drop) {
  if (!drop || !IsSoundDrop(drop)) return;
  // The dialog and the command run modal loops. A rebuild asked for meanwhile waits until this
  // handling has returned, so this panel, its buttons and its node stay alive throughout.
  App::CallScope busy;
  std::vector<std::wstring> names;
  try {
    names = ReadDroppedNames(drop);
  } catch (const std::bad_alloc&) {
    DropFailed(IDS_ERR_NEW);
  }
  // Everything is read: the handle goes now, whichever way the drop continues.
  DragFinish(drop);
  if (names.empty()) return;

  try {
    // Where the pointer is now, not where the shell saw the drop; taken before a box below moves
    // it to its button.
    POINT point = {0, 0};
    GetCursorPos(&point);
    // A file whose name cannot be stored is left out, and a box says so; the others go on.
    const std::vector<launcherlogic::TakenName> files =
        TakeSystemNames(names, GetHwnd(), kBoxCaption);
    // The box was a modal loop: settings updated meanwhile rebuild every panel once this drop has
    // been handled, possibly with another tree, and the drop has lost its place.
    if (files.size() != names.size() && g_App && g_App->RebuildPending()) return;
    if (files.empty()) return;
    std::vector<std::string> paths;
    for (const launcherlogic::TakenName& file : files) paths.push_back(file.path);
    ScreenToClient(GetHwnd(), &point);
    int index = 0;
    baselib::CButtonBase* button = HitButton(point, &index, BTNKIND_CMD);
    if (!button || RunWithDroppedFiles(button, paths)) AddDroppedFiles(files);
  } catch (const std::bad_alloc&) {
    DropFailed(IDS_ERR_NEW);
  }
}

bool CDirPanel::RunWithDroppedFiles(baselib::CButtonBase* button,
                                    const std::vector<std::string>& paths) {
  cmdlib::CCmdNode* node = button ? button->GetNode() : nullptr;
  if (!node) return false;
  App::CallScope busy;
  if (App::Setting(IDS_SONDROPFILE) == 0) {
    const CDropCtlDlg dialog(App::Instance(), GetHwnd(), button->GetTipText(), paths);
    // Settings updated while the dialog was open rebuild every panel as soon as this drop has
    // been handled, possibly with another tree: the drop has lost its place and does nothing.
    if (g_App && g_App->RebuildPending()) return false;
    if (dialog.GetResult() == DROP_ADDBUTTON) return true;
    if (dialog.GetResult() != DROP_OPEN) return false;
  }
  // The command runs once with the paths after its own option; its node stays as it is.
  std::unique_ptr<cmdlib::CCmdNode> clone(node->Clone());
  if (!clone) return false;
  const char* option = node->GetParmString(PARM_OPTION);
  clone->SetParmString(PARM_OPTION,
                       launcherlogic::OptionWithDroppedPaths(option ? option : "", paths).c_str());
  toollib::CExecCmd().Exec(clone.get(), GetHwnd());
  return false;
}

void CDirPanel::AddDroppedFiles(const std::vector<launcherlogic::TakenName>& files) {
  if (!m_node || !GetHwnd()) return;
  // A panel shrunk to its caption comes back first, so that the new buttons are seen.
  if (m_shrunk) RestoreFromCaption(0, 0);
  for (const launcherlogic::TakenName& file : files) {
    // Named after the long name as the code page shows it, not after a short name it is kept by.
    const std::string name = launcherlogic::DroppedFileButtonName(file.display);
    std::unique_ptr<cmdlib::CCmdElem> command(
        new cmdlib::CCmdElem(name.c_str(), file.path.c_str(), "", "", "", "0", ""));
    m_node->PushCNode(command.release());
    RECT window = {0, 0, 0, 0};
    GetWindowRect(GetHwnd(), &window);
    // Grows the window by one cell and builds the new button.
    Create(m_node->Size() - 1, nullptr, window.left, window.top, m_node);
  }
}
