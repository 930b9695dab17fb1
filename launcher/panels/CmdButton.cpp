// Command button: its icon, the run of its command, and the folder of its target.
#include "CmdButton.h"

#include <string>

#include "App.h"
#include "CmdElem.h"
#include "CmdNode.h"
#include "ExecCmd.h"
#include "IconCache.h"
#include "ModuleHelpers.h"
#include "PathLimit.h"
#include "PathSplit.h"
#include "SjisText.h"
#include "resource.h"

namespace {

// Caption of the box this file shows: its name.
const char kBoxCaption[] = "CmdButton";
// The characters after which a path in the box goes on in the next line, at its next separator.
constexpr std::size_t kBoxLineWidth = 60;

std::string Text(const cmdlib::CCmdNode* node, int id) {
  const char* text = node ? node->GetParmString(id) : nullptr;
  return text ? text : "";
}

}  // namespace

CCmdButton::CCmdButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block)
    : CButtonBase(node, block) {
  SetKind(BTNKIND_CMD);
  if (!node) return;
  std::string source = Text(node, PARM_ICONFILE);
  if (source.empty()) source = Text(node, PARM_VALUE);
  if (source.empty()) return;  // nothing to take an icon from: the face shows none
  // Buttons of the same program share the picture: the file is read and converted once.
  const int index = node->GetParmInt(PARM_ICON);
  const int size = block.size;
  const bool shrink = block.shrink;
  const bool enlarge = block.enlarge;
  const launcherlogic::IconKey key =
      launcherlogic::MakeIconKey(source, index, size, shrink, enlarge, IDI_CMDBUTTON);
  SetPicture(SharedButtonPicture(key, [&] {
    HICON icon = GetFileIcon(size, source.c_str(), index);
    bool owned = true;
    if (!icon) {
      HINSTANCE instance = App::Instance();
      icon = static_cast<HICON>(
          LoadImageA(instance, MAKEINTRESOURCEA(IDI_CMDBUTTON), IMAGE_ICON, 32, 32, LR_SHARED));
      owned = false;
    }
    return std::make_shared<CButtonPicture>(icon, owned, 32, size, shrink, enlarge);
  }));
}

CCmdButton::~CCmdButton() = default;

void CCmdButton::OnTick() {}

int CCmdButton::Execute() {
  if (GetKeyState(VK_LSHIFT) < 0) return OpenFolder();
  toollib::CExecCmd exec;
  return exec.Exec(GetNode(), GetOwner());
}

int CCmdButton::OpenFolder() {
  const std::string target = ResolveLink(Text(GetNode(), PARM_VALUE));
  const std::string folder = launcherlogic::FolderToOpen(target);
  // No drive and no folder (a bare file name, a web address without one): nothing to open.
  if (folder.empty()) return -1;
  // The shell takes a name of at most kMaxPathLength characters (UTF-16 units: a Japanese
  // character counts one). A longer folder is never cut into another one: the box says why
  // nothing opens.
  if (SjisUtf16Length(folder) > kMaxPathLength) {
    const std::string text = "フォルダのパスが長すぎるため、開けません。\nパスは" +
                             std::to_string(kMaxPathLength) + "文字までです。\n\n" +
                             SjisPathInLines(folder, kBoxLineWidth);
    MessageBoxA(nullptr, text.c_str(), kBoxCaption, MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  cmdlib::CCmdElem opener("Folder", folder.c_str(), "", "", "Normal", "0", "");
  toollib::CExecCmd exec;
  return exec.Exec(&opener, GetOwner());
}
