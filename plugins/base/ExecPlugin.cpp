// The plug-in runner (see ExecPlugin.h).
#include "ExecPlugin.h"

#include <memory>
#include <new>
#include <string>

#include "CmdConst.h"
#include "CmdNode.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"

namespace toollib {

CExecPlugin::CExecPlugin() {}

CExecPlugin::~CExecPlugin() {}

namespace {

std::string Text(const char* text) {
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

int CExecPlugin::Exec(cmdlib::CCmdNode* node, HWND window) {
  if (node == nullptr || window == nullptr) return -1;
  // Everything the instance needs is copied first: the texts stay valid through the creation
  // call whatever happens to the node meanwhile.
  const std::string pluginName = Text(node->GetParmString(PARM_VALUE));
  const std::string name = Text(node->GetName());
  const std::string option = Text(node->GetParmString(PARM_OPTION));
  const std::string work = Text(node->GetParmString(PARM_WORK));
  const int uno = node->GetParmInt(PARM_UNO);

  // The answer is a module handle: pointer-sized, never narrowed.
  const LRESULT answer =
      SendMessageA(window, WM_GETPLUGINMODULE, reinterpret_cast<WPARAM>(pluginName.c_str()), 0);
  HMODULE module = reinterpret_cast<HMODULE>(answer);
  if (module == nullptr) return -1;

  std::unique_ptr<CPluginInstance> instance(new (std::nothrow)
                                                CPluginInstance(name.c_str(), module));
  if (!instance) return -1;
  PluginInitBlock block;
  ZeroMemory(&block, sizeof block);
  block.hWnd = window;
  block.Index = 0;
  block.UNo = uno;
  block.Option = option.c_str();
  block.Work = work.c_str();
  instance->CreateInstance(&block);
  // What the other plug-in answers is of no use to the caller.
  instance->Execute();
  return 0;
}

}  // namespace toollib
