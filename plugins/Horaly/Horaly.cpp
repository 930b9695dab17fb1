// The scheduled-command button (see Horaly.h) and the library's plug-in class for the skeleton.
#include "Horaly.h"

#include <map>

#include "CmdConst.h"
#include "CmdListIterator.h"
#include "CmdNode.h"
#include "ExecCmd.h"
#include "ExecPlugin.h"
#include "HoralyRes.h"
#include "ModuleHelpers.h"
#include "PluginConst.h"
#include "PluginEntry.h"
#include "PluginGuard.h"
#include "ScheduleDlg.h"
#include "ScheduleList.h"
#include "ScheduleRules.h"
#include "ScheduleSetting.h"

TAVRIN_PLUGIN_CLASS(CHoraly)

namespace {

// The minute each UNo last ran, for every instance of the library (all on the window thread).
std::map<int, long long>& LastRunMinutes() {
  static std::map<int, long long> minutes;
  return minutes;
}

}  // namespace

CHoraly::CHoraly()
    : m_module(nullptr), m_host(nullptr), m_index(0), m_uno(0), m_settings(), m_schedule() {}

CHoraly::~CHoraly() {}

void CHoraly::Init(HINSTANCE module, const PluginInitBlock* block) {
  m_module = module;
  if (block != nullptr) {
    m_host = block->hWnd;
    m_index = block->Index;
    m_uno = block->UNo;
  }
  // Exceptions reach the skeleton, which then hands out no object.
  m_settings.reset(new CScheduleSetting(m_uno, IsNT()));
  m_settings->Load();
  if (m_index != PLUGIN_INDEX_CONFIGURE) {
    m_schedule.reset(new CScheduleList());
    m_schedule->Load(*m_settings);
  }
}

void CHoraly::Release() {
  delete this;
}

void CHoraly::Draw(HDC) {}

int CHoraly::Execute() {
  return 0;
}

int CHoraly::Reserved() {
  return 1;
}

const char* CHoraly::GetIconName(int) {
  return MAKEINTRESOURCEA(IDI_HORALY);
}

int CHoraly::Configure() {
  return GuardedCall(-1, [&] {
    cmdlib::CCmdNode* root = AskRoot();
    if (root == nullptr || !m_settings) return -1;
    CScheduleDlg dialog(m_module, m_host, root, *m_settings);
    if (dialog.GetResult() != 0) return dialog.GetResult();
    for (int row = 0; row < CScheduleSetting::kRows; ++row) {
      m_settings->Set(CScheduleSetting::ScheduleKey(row), dialog.FormatSchedule(row));
      m_settings->Set(CScheduleSetting::PathKey(row), dialog.GetRowPath(row));
    }
    m_settings->Save();
    return 0;
  });
}

int CHoraly::GetString(int, char* buffer, int size) {
  if (buffer != nullptr && size >= 1) buffer[0] = '\0';
  return -1;
}

void CHoraly::OnTick() {
  GuardedCall([&] { Tick(); });
}

void CHoraly::Tick() {
  if (!m_schedule) return;
  // Read at every tick through the import, where the tests put a clock of their own.
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  const long long stamp =
      horaly::MinuteStamp(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
  // Claimed before any row runs: a row's box may run a modal loop whose ticks come back here, and
  // those of this same minute must find it taken, while a later minute's rows run inside it.
  if (!horaly::ClaimMinute(&LastRunMinutes(), m_uno, stamp)) return;
  for (int row = 0; row < CScheduleList::kRows; ++row) {
    const std::string path = m_schedule->GetDueCommand(row, now.wMonth, now.wDay, now.wHour,
                                                       now.wMinute, now.wDayOfWeek);
    if (!path.empty()) RunCommandPath(path);
  }
}

int CHoraly::RunCommandPath(const std::string& path) {
  // A fresh tree for every row: an earlier row's run may have changed it.
  cmdlib::CCmdNode* root = AskRoot();
  if (root == nullptr) return -1;
  CCmdListIterator tree;
  tree.Build(root);
  cmdlib::CCmdNode* node = tree.Find(path);
  if (node == nullptr) return -1;
  if (node->GetType() == CMDTYPE_ELEM) return RunCommand(node);
  if (node->GetType() == CMDTYPE_PLUGIN) return RunPlugin(node);
  return -1;
}

int CHoraly::RunCommand(cmdlib::CCmdNode* node) {
  toollib::CExecCmd command;
  return command.Exec(node, m_host);
}

int CHoraly::RunPlugin(cmdlib::CCmdNode* node) {
  toollib::CExecPlugin plugin;
  return plugin.Exec(node, m_host);
}

cmdlib::CCmdNode* CHoraly::AskRoot() const {
  if (m_host == nullptr) return nullptr;
  // A pointer-sized answer: never narrowed through an int.
  const LRESULT answer =
      SendMessageA(m_host, WM_GETROOTNODE, static_cast<WPARAM>(static_cast<INT_PTR>(m_index)), 0);
  return reinterpret_cast<cmdlib::CCmdNode*>(answer);
}

int CHoraly::Query(int code) {
  return code == PLUGIN_CAP_COMMAND || code == PLUGIN_CAP_TICK ? 1 : 0;
}

int CHoraly::GetTipText(char*, int) {
  return 1;
}
