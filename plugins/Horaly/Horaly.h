// The scheduled-command button: up to six rows, each naming a command or plug-in button of the
// launcher's tree by its path and a month, day, hour, minute and weekday; once a minute the rows
// that match the local time run. The button's own click does nothing.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ITvPlugin.h"

class CScheduleList;
class CScheduleSetting;

namespace cmdlib {
class CCmdNode;
}

// Lifetime: made by TvPlugin_CreateInstance (one per button, per Configure, or per run by another
// plug-in), deleted by its own Release. Every call comes on the launcher's window thread.
//
// A row runs at most once per minute per button (UNo), kept for the whole library: the panels'
// rebuild at a settings update makes new instances, which must not run the same minute again. A
// row's run may open a modal loop (the "Input Parm" box) in which ticks go on and come to this
// same instance: the minute is claimed before the rows run, so the ticks of that minute do
// nothing, and the rows of the next minute run inside the box's loop.
class CHoraly final : public ITvPlugin {
 public:
  CHoraly();

  void Init(HINSTANCE module, const PluginInitBlock* block) override;
  void Release() override;
  void Draw(HDC dc) override;
  int Execute() override;
  int Reserved() override;
  const char* GetIconName(int state) override;
  int Configure() override;
  int GetString(int id, char* buffer, int size) override;
  void OnTick() override;
  int Query(int code) override;
  int GetTipText(char* buffer, int size) override;

  // Runs the button at `path` of the tree the host window answers: the runner's result, or -1
  // when there is no tree, no such button, or it is a panel.
  int RunCommandPath(const std::string& path);

 private:
  ~CHoraly() override;
  void Tick();
  int RunCommand(cmdlib::CCmdNode* node);
  int RunPlugin(cmdlib::CCmdNode* node);
  cmdlib::CCmdNode* AskRoot() const;

  HINSTANCE m_module;
  HWND m_host;
  int m_index;
  int m_uno;
  std::unique_ptr<CScheduleSetting> m_settings;
  std::unique_ptr<CScheduleList> m_schedule;
};
