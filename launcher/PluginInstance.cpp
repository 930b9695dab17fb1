// The host's wrapper of one plug-in object (see PluginInstance.h).
#include "PluginInstance.h"

#include <cstring>
#include <vector>

#include "PluginRules.h"

namespace {

int g_callsInProgress = 0;

// Counts a plug-in call for CPluginInstance::CallsInProgress while it runs.
class CallScope {
 public:
  CallScope() { ++g_callsInProgress; }
  ~CallScope() { --g_callsInProgress; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

}  // namespace

static_assert(sizeof(char[260]) == pluginlib::kPluginTextBufferSize, "tool tip buffer size");

CPluginInstance::CPluginInstance(const char* pluginName, HMODULE module)
    : m_module(module),
      m_tipText{},
      m_name(pluginName != nullptr ? pluginName : ""),
      m_plugin(nullptr),
      m_createStatus(kNotCreated),
      m_inTick(false) {}

CPluginInstance::~CPluginInstance() {
  if (m_plugin == nullptr) return;
  ITvPlugin* plugin = m_plugin;
  m_plugin = nullptr;
  CallScope scope;
  try {
    plugin->Release();
  } catch (...) {
    // The object is gone or half gone either way; nothing more can be done with it.
  }
}

int CPluginInstance::CallsInProgress() {
  return g_callsInProgress;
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
  CallScope scope;
  try {
    m_plugin = create(block);
    m_createStatus = m_plugin != nullptr ? kCreated : kNullObject;
  } catch (...) {
    m_plugin = nullptr;
    m_createStatus = kCreateThrew;
  }
}

int CPluginInstance::Execute() {
  if (m_plugin == nullptr) return -1;
  CallScope scope;
  try {
    return m_plugin->Execute();
  } catch (...) {
    return -1;
  }
}

int CPluginInstance::Query(int code) {
  if (m_plugin == nullptr) return -1;
  CallScope scope;
  try {
    return m_plugin->Query(code);
  } catch (...) {
    // A plug-in that fails to answer is taken to lack the capability: claiming one it cannot
    // serve (owner drawing, say) would leave its button blank.
    return 0;
  }
}

HICON CPluginInstance::GetIcon(int state) {
  if (m_plugin == nullptr) return nullptr;
  CallScope scope;
  const char* name = nullptr;
  try {
    name = m_plugin->GetIconName(state);
  } catch (...) {
    return nullptr;
  }
  if (name == nullptr) return nullptr;
  return static_cast<HICON>(LoadImageA(m_module, name, IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

void CPluginInstance::Draw(HDC dc) {
  if (m_plugin == nullptr) return;
  CallScope scope;
  try {
    m_plugin->Draw(dc);
  } catch (...) {
  }
}

const char* CPluginInstance::GetTipText() {
  if (m_plugin == nullptr) return "";
  CallScope scope;
  try {
    m_plugin->GetTipText(m_tipText, pluginlib::kPluginTextBufferSize);
  } catch (...) {
  }
  pluginlib::TerminatePluginText(m_tipText, sizeof m_tipText);
  return m_tipText;
}

int CPluginInstance::Configure() {
  if (m_plugin == nullptr) return -1;
  CallScope scope;
  try {
    return m_plugin->Configure();
  } catch (...) {
    return -1;
  }
}

const char* CPluginInstance::GetOptionString() {
  return ReadString(PLUGIN_STR_OPTION, &m_option);
}

const char* CPluginInstance::GetWorkString() {
  return ReadString(PLUGIN_STR_WORK, &m_work);
}

void CPluginInstance::OnTick() {
  // A tick that opened a box or dialog is not entered again by the ticks that arrive inside its
  // modal loop; every other instance goes on ticking.
  if (m_plugin == nullptr || m_inTick) return;
  m_inTick = true;
  CallScope scope;
  try {
    m_plugin->OnTick();
  } catch (...) {
  }
  m_inTick = false;
}

const char* CPluginInstance::ReadString(int id, std::string* copy) {
  copy->clear();
  if (m_plugin == nullptr) return copy->c_str();
  CallScope scope;
  try {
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
  } catch (...) {
    copy->clear();
  }
  return copy->c_str();
}
