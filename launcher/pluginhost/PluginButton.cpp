// A plug-in button: builds its plug-in instance and routes ticks, clicks, tips and painting to it.
#include "PluginButton.h"

#include "App.h"
#include "CmdConst.h"
#include "CmdNode.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"

namespace {

pluginlib::CPluginList* LauncherRegistry() {
  return g_App ? g_App->GetPluginList() : nullptr;
}

const char* NodeText(const cmdlib::CCmdNode* node, int id) {
  const char* text = node ? node->GetParmString(id) : nullptr;
  return text ? text : "";
}

}  // namespace

CPluginButton::CPluginButton(cmdlib::CCmdNode* node, const ButtonInitBlock& block,
                             pluginlib::CPluginList* registry)
    : CButtonBase(node, block),
      m_instance(nullptr),
      m_ownerDraw(false),
      m_tipText(false),
      m_tick(false),
      m_baseFace(false),
      m_uno(node ? node->GetParmInt(PARM_UNO) : 0) {
  SetKind(BTNKIND_PLUGIN);
  if (!registry) registry = LauncherRegistry();
  if (!registry || !node) return;
  // Without a library the button stays a plain face without icon that does nothing.
  m_instance = registry->CreatePlugin(NodeText(node, PARM_VALUE));
  if (!m_instance) return;

  // The block and the texts it points to live only during the creation call.
  const std::string option = NodeText(node, PARM_OPTION);
  const std::string work = NodeText(node, PARM_WORK);
  PluginInitBlock init = {};
  init.hWnd = block.owner;
  init.Index = block.index;
  init.Rect = GetRect();
  init.UNo = m_uno;
  init.Option = option.c_str();
  init.Work = work.c_str();
  init.ButtonColor = block.color;

  App::CallScope busy;
  m_instance->CreateInstance(&init);
  // Asked once, in this order. A wrapper without an object answers -1: every capability reads as
  // present, and its calls do nothing.
  m_ownerDraw = m_instance->Query(PLUGIN_CAP_OWNERDRAW) != 0;
  m_tipText = m_instance->Query(PLUGIN_CAP_TIPTEXT) != 0;
  m_tick = m_instance->Query(PLUGIN_CAP_TICK) != 0;
  m_baseFace = m_instance->Query(PLUGIN_CAP_BASEFACE) != 0;
  if (!m_ownerDraw) LoadPluginIcon(0);
}

CPluginButton::~CPluginButton() {
  // Releases the plug-in object, which may still run code of its own (a worker it waits for).
  App::CallScope busy;
  delete m_instance;
  m_instance = nullptr;
}

std::string CPluginButton::GetTipText() {
  if (!m_tipText || !m_instance) return CButtonBase::GetTipText();
  App::CallScope busy;
  return m_instance->GetTipText();
}

void CPluginButton::OnTick() {
  if (!m_tick || !m_instance) return;
  App::CallScope busy;
  m_instance->OnTick();
}

void CPluginButton::Draw(HDC dc, int edge, int flags) {
  if (!m_ownerDraw || !m_instance) {
    CButtonBase::Draw(dc, edge, flags);
    return;
  }
  if (m_baseFace) CButtonBase::Draw(dc, edge, flags);
  // The plug-in paints on the panel's device context; whatever it selects or changes there is put
  // back, so that the panel's own painting after it is not affected.
  const int saved = SaveDC(dc);
  {
    App::CallScope busy;
    m_instance->Draw(dc);
  }
  if (saved != 0) RestoreDC(dc, saved);
}

int CPluginButton::Execute() {
  if (!m_instance) return 0;
  App::CallScope busy;
  m_instance->Execute();
  return 0;
}

void CPluginButton::LoadPluginIcon(int state) {
  if (!m_instance) return;
  HICON icon = nullptr;
  {
    App::CallScope busy;
    icon = m_instance->GetIcon(state);
  }
  // The icon is loaded from the plug-in's library (not shared): the button owns and destroys it.
  SetIcon(icon, 32, GetSize(), GetShrink(), GetEnlarge(), true);
}
