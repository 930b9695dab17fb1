// The launcher's application object: start-up, first run, saving and exit, and the shared objects
// (tree, settings, plug-in registry, data-file list) that every window reaches through g_App.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "DataFileList.h"
#include "ScopedHandle.h"

class CParm;
class CTopWnd;
namespace cmdlib {
class CCmdDir;
}
namespace pluginlib {
class CPluginList;
}

// Lifetime: WinMain makes the one object, runs Init, the message loop and Exit, and deletes it.
// Everything runs on the one window thread.
//
// Deferred rebuilds. App::SetRoot destroys every panel, button and plug-in instance and builds them
// anew; App::SetParm deletes the live settings object. Neither may happen while code of a panel, a
// button or a plug-in is still on the stack, for it would return into freed objects. Such code
// runs inside a nested message loop (a modal box or dialog, a popup menu, a plug-in's dialog) or
// calls into a plug-in, and meanwhile a settings window's Update can be pressed. So every such
// call is bracketed:
//
//     {
//       App::CallScope busy;   // around a button's click, a plug-in call, a popup menu,
//       button->Click();       // a modal dialog or box opened from a window of the launcher
//     }
//
// While a scope is open (App::InCall), SetRoot only records the request (a new tree replaces an
// older pending one, which is deleted; a request without a tree keeps a pending tree), SetParm
// keeps the replaced settings object alive until no scope is open, and the top window's exit
// command waits. When the last scope closes with work waiting, WM_RESUMEDEFERRED is posted to
// the top window, which runs the work (App::RunDeferred, then the exit) once the stack has
// unwound. Code that holds a tree node or the settings object across a scope re-fetches it.
class App {
 public:
  // Opens and closes one call that a rebuild must not run under. Only on the window thread.
  class CallScope {
   public:
    CallScope();
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    App* m_app;
  };

  // The named mutex that keeps the launcher single.
  static constexpr const char* kMutexName = "Tavrin Panel";
  // The data file the set-up program writes.
  static constexpr const char* kDefaultDataFile = "Pelldeck.dat";

  // Keeps the instance; builds the data-file list (the program folder's "*.dat" files).
  explicit App(HINSTANCE instance);
  // Frees whatever Exit has not (after a failed Init).
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up. True when the launcher runs; false when the program must end with exit code 1
  // (another instance runs, or the set-up program was started for a missing data file).
  bool Init();
  // Shutdown after the message loop; answers 0.
  int Exit();
  // Writes the settings file and the data file (the top window's shutdown calls it); answers
  // whether the data file now holds the tree. With `quiet`, a failure to write it is not shown
  // (the session is ending, or the caller tells the user itself).
  bool Save(bool quiet = false);

  // Whether the current data file is never written (start-up could neither read it whole nor
  // keep a copy of it, and it has not been read since): a save that skips it loses nothing that
  // a later save would keep.
  bool CurrentDataFileProtected() const {
    return !m_protectedDataPath.empty() && m_dataFileList.GetCurrentPath() == m_protectedDataPath;
  }

  // How a data file that a tree will be written back to came in.
  enum class DataFileRead {
    kWhole,       // every line of it is in the tree
    kUnreadable,  // it could not be opened: nothing of it was read
    kPartKept,    // read in part; a copy of the original was kept and the user told where
    kPartNoCopy,  // read in part, and no copy of it could be made (nothing shown yet)
  };
  // Who reads a data file, which decides what the box about a partial read says.
  enum class DataFileReader {
    kStartUp,  // the launcher goes on with what was read
    kSwitch,   // the button-settings window shows what was read
  };
  // Reads the data file `name` at `path` into `root`. A file read only in part is copied beside
  // itself before anything could write it: to the first of "<name>.bak", "<name>.<n>.bak" (cut
  // short where a name would be too long) that already holds its present bytes, else to the
  // first free one of those names; the box saying where is shown, owned by `owner`. Start-up and
  // the button-settings window both read through here, so neither writes a half-read file over
  // the original. A file read whole, or in part with its copy kept, is no longer protected from
  // saves.
  DataFileRead ReadDataFileInto(cmdlib::CCmdDir* root, const std::string& path,
                                const std::string& name, HWND owner, DataFileReader reader);

  // Rebuilds every panel, with `root` as the new tree when it is not null (App takes it over and
  // deletes the old tree). Deferred while a CallScope is open (see above).
  void SetRoot(cmdlib::CCmdDir* root);
  // The live settings become a copy of `parm` (the caller keeps `parm`; it may be the live object
  // itself). The replaced object is deleted, later when a CallScope is open.
  void SetParm(CParm* parm);

  void EnterCall();
  void LeaveCall();
  bool InCall() const { return m_callDepth > 0; }
  // Asks for WM_RESUMEDEFERRED to the top window: at once when no scope is open, else when the
  // last one closes.
  void RequestResume();
  // The top window's WM_RESUMEDEFERRED: runs the rebuild that waits and frees replaced settings,
  // unless a scope is open again (then it asks to be resumed later).
  void RunDeferred();
  bool RebuildPending() const { return m_rebuildPending; }

  // The live settings; replaced by SetParm, so fetch it anew at each use.
  CParm* GetParm() const { return m_parm; }
  cmdlib::CCmdDir* GetRoot() const { return m_root; }
  HINSTANCE GetInstance() const { return m_instance; }
  pluginlib::CPluginList* GetPluginList() const { return m_pluginList; }
  CDataFileList* GetDataFileList() { return &m_dataFileList; }
  HWND GetMainHwnd() const;

  // What panels, buttons, painters and the top window look up, answered alike whether or not the
  // application object and its settings exist (before start-up ends, or a window under test):
  // the program's instance (this module without an application object), the live settings (the
  // built-in defaults without them; fetched anew at each use) and one integer setting of them.
  static HINSTANCE Instance();
  static const CParm& Settings();
  static int Setting(int id);

  // Ends the program after a fatal error of the window code: the tray icon is removed, `text` is
  // shown in the box "Tavrin Exception" (error icon, no owner) and the process ends with exit
  // code 2. Also the last resort for an exception that reached a window procedure.
  [[noreturn]] static void FatalError(const char* text);

 private:
  // The first-run hand-over: starts "Seting.exe" of the program folder (working folder "C:\").
  void RunSetup();
  // Reads the current data file into the root; a partial read keeps the original (see App.cpp).
  void ReadDataFile();
  // Destroys the panels, swaps in `root` when given, builds the root panel.
  void Rebuild(cmdlib::CCmdDir* root);
  void FreeRetiredParms();

  HINSTANCE m_instance;
  cmdlib::CCmdDir* m_root;
  CParm* m_parm;
  kernel::ScopedHandle m_mutex;
  pluginlib::CPluginList* m_pluginList;
  CDataFileList m_dataFileList;

  kernel::ScopedCom m_com;
  bool m_exited;
  int m_callDepth;
  bool m_resumeWanted;
  bool m_rebuildPending;
  cmdlib::CCmdDir* m_pendingRoot;
  std::vector<CParm*> m_retiredParms;
  // The data file that must not be written: start-up could not read it, or read it only in part
  // and could keep no copy of it. Empty when every file may be written; emptied as soon as the
  // file is read whole, or in part with a copy kept.
  std::string m_protectedDataPath;
};

// The one application object (set by WinMain before App::Init) and the one top window (set by
// App::Init). Neither is replaced while the program runs.
extern App* g_App;
extern CTopWnd* g_TopWnd;
