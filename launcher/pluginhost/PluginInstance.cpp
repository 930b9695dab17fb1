// The host's wrapper of one plug-in object (see PluginInstance.h).
#include "PluginInstance.h"

#include <cstring>
#include <utility>
#include <vector>

#include "PluginGuard.h"
#include "PluginRules.h"

static_assert(sizeof(char[260]) == pluginlib::kPluginTextBufferSize, "tool tip buffer size");

CPluginInstance::CPluginInstance(const char* pluginName, HMODULE module)
    : m_module(module),
      m_tipText{},
      m_name(pluginName != nullptr ? pluginName : ""),
      m_plugin(nullptr),
      m_createStatus(kNotCreated) {}

CPluginInstance::~CPluginInstance() {
  if (m_plugin == nullptr) return;
  ITvPlugin* plugin = std::exchange(m_plugin, nullptr);
  // The object is gone or half gone either way if Release throws; nothing more can be done.
  GuardedCall([&] { plugin->Release(); });
}

void CPluginInstance::CreateInstance(const PluginInitBlock* block) {
  if (m_module == nullptr) {
    m_createStatus = kNoModule;
    return;
  }
  if (m_plugin != nullptr) return;
  FARPROC found = GetProcAddress(m_module, TVPLUGIN_CREATE_EXPORT);
  if (found == nullptr) {
    m_createStatus = kNoCreateExport;
    return;
  }
  // Through a generic function pointer type: the export's own type is known only by contract.
  auto create = reinterpret_cast<TvPluginCreateInstanceProc>(reinterpret_cast<void (*)()>(found));
  bool threw = true;
  m_plugin = GuardedCall(static_cast<ITvPlugin*>(nullptr), [&] {
    ITvPlugin* made = create(block);
    threw = false;
    return made;
  });
  m_createStatus = threw ? kCreateThrew : m_plugin != nullptr ? kCreated : kNullObject;
}

int CPluginInstance::Execute() {
  if (m_plugin == nullptr) return -1;
  return GuardedCall(-1, [&] { return m_plugin->Execute(); });
}

int CPluginInstance::Query(int code) {
  if (m_plugin == nullptr) return -1;
  // A plug-in that fails to answer is taken to lack the capability: claiming one it cannot
  // serve (owner drawing, say) would leave its button blank.
  return GuardedCall(0, [&] { return m_plugin->Query(code); });
}

HICON CPluginInstance::GetIcon(int state) {
  if (m_plugin == nullptr) return nullptr;
  const char* name =
      GuardedCall(static_cast<const char*>(nullptr), [&] { return m_plugin->GetIconName(state); });
  if (name == nullptr) return nullptr;
  return static_cast<HICON>(LoadImageA(m_module, name, IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

void CPluginInstance::Draw(HDC dc) {
  if (m_plugin == nullptr) return;
  GuardedCall([&] { m_plugin->Draw(dc); });
}

const char* CPluginInstance::GetTipText() {
  if (m_plugin == nullptr) return "";
  GuardedCall([&] { m_plugin->GetTipText(m_tipText, pluginlib::kPluginTextBufferSize); });
  pluginlib::TerminatePluginText(m_tipText, sizeof m_tipText);
  return m_tipText;
}

int CPluginInstance::Configure() {
  if (m_plugin == nullptr) return -1;
  return GuardedCall(-1, [&] { return m_plugin->Configure(); });
}

const char* CPluginInstance::GetOptionString() {
  return ReadString(PLUGIN_STR_OPTION, &m_option);
}

const char* CPluginInstance::GetWorkString() {
  return ReadString(PLUGIN_STR_WORK, &m_work);
}

void CPluginInstance::OnTick() {
  // Also while this instance's own tick is inside a modal loop (a box its tick opened): the ticks
  // of that loop come here too, and the plug-in keeps itself from starting its work twice.
  if (m_plugin == nullptr) return;
  GuardedCall([&] { m_plugin->OnTick(); });
}

const char* CPluginInstance::ReadString(int id, std::string* copy) {
  copy->clear();
  if (m_plugin == nullptr) return copy->c_str();
  const bool read = GuardedCall(false, [&] {
    // A text too long for the usual buffer is asked again with a buffer that holds it: storing
    // "" instead would wipe the node's Option or Work after an accepted Configure.
    int size = pluginlib::kPluginTextBufferSize;
    std::vector<char> buffer;
    for (int call = 0; call < pluginlib::kMaxPluginStringCalls; ++call) {
      buffer.assign(static_cast<std::size_t>(size), '\0');
      const int answer = m_plugin->GetString(id, buffer.data(), size);
      pluginlib::TerminatePluginText(buffer.data(), buffer.size());
      const pluginlib::PluginStringStep step = pluginlib::NextPluginStringStep(answer, size);
      if (step.action == pluginlib::PluginStringStep::kAccept) {
        copy->assign(buffer.data());
        break;
      }
      if (step.action == pluginlib::PluginStringStep::kEmpty) break;
      size = step.nextBufferSize;
    }
    return true;
  });
  if (!read) copy->clear();
  return copy->c_str();
}
