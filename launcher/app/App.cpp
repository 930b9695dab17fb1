// The launcher's application object: start-up, first run, saving and exit.
#include "App.h"

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "ExecCmd.h"
#include "FileReplace.h"
#include "ModuleHelpers.h"
#include "Parm.h"
#include "PathBeside.h"
#include "PluginList.h"
#include "PluginRead.h"
#include "ProgramFolderLength.h"
#include "SjisText.h"
#include "TopWnd.h"
#include "UserException.h"
#include "WndBase.h"
#include "resource.h"

#include <objbase.h>

#include <cstdio>
#include <new>
#include <string>
#include <utility>

App* g_App = nullptr;
CTopWnd* g_TopWnd = nullptr;

namespace {

// Caption of the boxes this file shows: the name of the reporting source file.
const char kBoxCaption[] = "App";

// The bare file name of a path.
std::string FileNameOf(const std::string& path) {
  const std::string::size_type cut = SjisFindLastSeparator(path);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// How many copies of one data file may stand beside it: "<name>.bak" and "<name>.1.bak" to
// "<name>.99.bak"; where such a name would pass the file system's limit for one name, the data
// file's name is cut short before it ("<start of name>~.bak", PathBeside).
constexpr int kMaxDataFileCopies = 100;

std::string DataFileCopyName(const std::string& path, int index) {
  const std::string suffix = index == 0 ? ".bak" : "." + std::to_string(index) + ".bak";
  return PathBeside(path, suffix, NameRules::kWindows);
}

// The whole content of the file at `path`, when it can be read. Data files and their copies are
// reached however long their names are, as the save writes them.
bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::FILE* file = OpenFileToRead(path);
  if (!file) return false;
  bool read = true;
  try {
    bytes->clear();
    char chunk[16384];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->append(chunk, got);
    read = std::ferror(file) == 0;
  } catch (const std::bad_alloc&) {
    read = false;
  }
  std::fclose(file);
  return read;
}

// Whether the file at `path` holds exactly `bytes` (its size is asked first, so a large file of
// another size is never read).
bool HoldsBytes(const std::string& path, const std::string& bytes) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WideFileNameOf(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return false;
  const unsigned long long size =
      (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  if (size != bytes.size()) return false;
  std::string held;
  return ReadWholeFile(path, &held) && held == bytes;
}

// Shows the string-table text `id`, formatted with two texts, as an information box owned by
// `owner`; `fallback` when the text is missing from the resources.
void ShowInfo(HWND owner, HINSTANCE instance, UINT id, const char* fallback,
              const std::string& first, const std::string& second) {
  const std::string format = LoadResourceText(instance, id, fallback);
  std::vector<char> text(format.size() + first.size() + second.size() + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), first.c_str(), second.c_str());
  MessageBoxA(owner, text.data(), kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

App::CallScope::CallScope() : m_app(g_App) {
  if (m_app) m_app->EnterCall();
}

App::CallScope::~CallScope() {
  if (m_app) m_app->LeaveCall();
}

App::App(HINSTANCE instance)
    : m_instance(instance),
      m_root(nullptr),
      m_parm(nullptr),
      m_pluginList(nullptr),
      m_exited(false),
      m_callDepth(0),
      m_resumeWanted(false),
      m_rebuildPending(false),
      m_pendingRoot(nullptr) {}

App::~App() {
  Exit();
}

bool App::Init() {
  m_root = nullptr;
  baselib::CWndBase::SetExceptionHandler(&App::FatalError);

  // A program folder whose name the code page cannot hold: any name used in its place belongs to
  // another folder or to none, whose files would be read and written as the launcher's own.
  if (!ModulePath(nullptr).IsNamed()) {
    const std::string text = LoadResourceText(
        m_instance, IDS_MSG_FOLDERNAME,
        "The name of Tavrin's folder cannot be used.\nMove Tavrin to another folder.");
    MessageBoxA(nullptr, text.c_str(), kBoxCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  // A program folder so long that a name the launcher needs below it would not fit the system's
  // calls: the hook could not be installed, the settings, a plug-in's files or the set-up program
  // could not be reached. Said now, before anything is read or written, rather than as a failure
  // at some later step.
  if (!programfolder::HasRoomForEveryName(ProgramFolderLength())) {
    const std::string text = ProgramFolderLengthText(LoadResourceText(
        m_instance, IDS_MSG_FOLDERTOOLONG,
        "The path of Tavrin's folder is too long: it may have at most %u characters, and it has "
        "%u.\nMove Tavrin to a folder with a shorter path."));
    MessageBoxA(nullptr, text.c_str(), kBoxCaption, MB_OK | MB_ICONERROR);
    return false;
  }

  // Create, then ask whether it existed: no window between a test and the creation.
  SetLastError(ERROR_SUCCESS);
  kernel::ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kMutexName));
  const DWORD mutexError = GetLastError();
  // ERROR_ACCESS_DENIED: the object exists, made by an instance running with other rights.
  if ((mutex && mutexError == ERROR_ALREADY_EXISTS) ||
      (!mutex && mutexError == ERROR_ACCESS_DENIED)) {
    mutex.Reset();
    MessageBoxA(nullptr, "Tavrinは既に起動されています。", "ss", MB_OK);
    return false;
  }
  m_mutex = std::move(mutex);

  if (FAILED(m_com.Initialize())) {
    MessageBoxA(nullptr, "CoInitialize Error", kBoxCaption, MB_OK | MB_ICONINFORMATION);
  }

  m_parm = new CParm();
  m_parm->Load();

  // The root is never stored in the data file: always "Dir1", direction Auto, linked.
  m_root = new cmdlib::CCmdDir("Dir1", "0", "0", "", "", "", "");

  // The set-up program always writes "Pelldeck.dat" and leaves the setting as it was. So when the
  // named file is missing but that one is there, it is the file to use (it becomes the setting
  // at exit); otherwise the launcher and the set-up program would hand over to each other for
  // as long as the user finishes the wizard.
  const std::string dataName = m_parm->GetParmString(IDS_SCOMDFILE);
  if (m_dataFileList.Find(dataName) < 0 && m_dataFileList.Find(kDefaultDataFile) < 0) {
    RunSetup();
    PostQuitMessage(0);
    return false;
  }
  ReadDataFile();

  m_pluginList = new pluginlib::CPluginList();
  pluginlib::CPluginRead().ReadDir(m_pluginList, "*.tvx");

  g_TopWnd = new CTopWnd();
  if (!g_TopWnd->GetHwnd()) {
    toollib::UserException error("CTopWnd::CTopWnd", IDS_ERR_CREATEWINDOW, m_instance, 0);
    FatalError(error.what());
  }
  g_TopWnd->Init();

  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
  return true;
}

void App::RunSetup() {
  // The set-up program starts the launcher again when it is done; the mutex must not be found
  // then, however quickly that happens.
  m_mutex.Reset();
  const std::string setup = GetModuleDir() + "Seting.exe";
  cmdlib::CCmdElem node("Seting", setup.c_str(), "", "", "Normal", "0", "");
  toollib::CExecCmd().Exec(&node, nullptr);
}

// A data file read only in part must never be replaced by the part that was read: neither one
// whose reading stopped early nor one with lines the tree does not hold (indented otherwise,
// nested too deep, cut off, in another encoding). A copy of the original is kept beside it
// ("<name>.bak", else "<name>.<n>.bak") before anything could write the file; the user is told
// where it is, and the launcher goes on with what was read. When the file cannot be read at all
// (another program holds it locked, a folder has its name) or no copy can be made (a full disk),
// the file is not written at all, until it is read again, whole or with a copy kept.
void App::ReadDataFile() {
  const std::string path = m_dataFileList.GetCurrentPath();
  const std::string name = m_dataFileList.GetCurrentName();
  const DataFileRead read = ReadDataFileInto(m_root, path, name, nullptr, DataFileReader::kStartUp);
  if (read == DataFileRead::kUnreadable) {
    m_protectedDataPath = path;
    ShowInfo(nullptr, m_instance, IDS_MSG_UNREADABLE,
             "The data file %s could not be read: it will not be saved at exit.", name,
             std::string());
  } else if (read == DataFileRead::kPartNoCopy) {
    m_protectedDataPath = path;
    ShowInfo(nullptr, m_instance, IDS_MSG_PARTIALREAD_NOBACKUP,
             "Part of the data file %s could not be read and no copy of it could be made: it "
             "will not be saved at exit.",
             name, std::string());
  }
}

App::DataFileRead App::ReadDataFileInto(cmdlib::CCmdDir* root, const std::string& path,
                                        const std::string& name, HWND owner,
                                        DataFileReader reader) {
  CArchive archive;
  if (archive.Read(root, path) && archive.GetDroppedLines() == 0) {
    if (path == m_protectedDataPath) m_protectedDataPath.clear();
    return DataFileRead::kWhole;
  }
  if (!archive.Opened()) return DataFileRead::kUnreadable;

  // A copy that already holds the file's present bytes (the same damaged file chosen again) is
  // the copy; otherwise a new one is made under the first free name.
  std::string backup;
  std::string present;
  if (ReadWholeFile(path, &present)) {
    for (int i = 0; i < kMaxDataFileCopies && backup.empty(); ++i) {
      const std::string candidate = DataFileCopyName(path, i);
      if (HoldsBytes(candidate, present)) backup = candidate;
    }
  }
  for (int i = 0; i < kMaxDataFileCopies && backup.empty(); ++i) {
    const std::string candidate = DataFileCopyName(path, i);
    if (CopyFileW(WideFileNameOf(path).c_str(), WideFileNameOf(candidate).c_str(), TRUE)) {
      backup = candidate;
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  if (backup.empty()) return DataFileRead::kPartNoCopy;
  if (path == m_protectedDataPath) m_protectedDataPath.clear();
  if (reader == DataFileReader::kSwitch) {
    ShowInfo(owner, m_instance, IDS_MSG_PARTIALREAD_SWITCH,
             "Part of the data file %s could not be read; what was read is shown. The original "
             "was copied to %s.",
             name, FileNameOf(backup));
  } else {
    ShowInfo(owner, m_instance, IDS_MSG_PARTIALREAD,
             "Part of the data file %s could not be read. The original was copied to %s.", name,
             FileNameOf(backup));
  }
  return DataFileRead::kPartKept;
}

bool App::Save(bool quiet) {
  if (!m_parm) return false;
  m_parm->SetParmString(IDS_SCOMDFILE, m_dataFileList.GetCurrentName());
  m_parm->Save();

  // A tree handed over while a call was active and not shown yet is still the user's latest.
  cmdlib::CCmdDir* tree = m_pendingRoot ? m_pendingRoot : m_root;
  const std::string path = m_dataFileList.GetCurrentPath();
  if (!tree || path.empty() || path == m_protectedDataPath) return false;
  CArchive archive;
  if (archive.TryWrite(tree, path)) return true;
  if (!quiet) {
    ShowInfo(nullptr, m_instance, IDS_MSG_SAVEFAILED, "The data file %s could not be saved.",
             m_dataFileList.GetCurrentName(), std::string());
  }
  return false;
}

int App::Exit() {
  if (m_exited) return 0;
  m_exited = true;
  if (g_TopWnd) {
    // Normally gone already; after WM_ENDSESSION the window is still there, and its destruction
    // finishes what the session end left.
    g_TopWnd->Destroy();
    delete g_TopWnd;
    g_TopWnd = nullptr;
  }
  delete m_root;
  m_root = nullptr;
  delete m_pendingRoot;
  m_pendingRoot = nullptr;
  delete m_pluginList;
  m_pluginList = nullptr;
  // Made without an owner, so there is nothing to release: closing the last handle removes it.
  m_mutex.Reset();
  delete m_parm;
  m_parm = nullptr;
  FreeRetiredParms();
  // Last, so that plug-in libraries unloaded above still had COM while they let go.
  m_com.Reset();
  return 0;
}

void App::SetRoot(cmdlib::CCmdDir* root) {
  if (InCall()) {
    if (root && root != m_pendingRoot) {
      delete m_pendingRoot;
      m_pendingRoot = root;
    }
    m_rebuildPending = true;
    RequestResume();
    return;
  }
  // A tree still waiting from an earlier deferred request is older than this one.
  if (m_pendingRoot) {
    if (root) {
      delete m_pendingRoot;
    } else {
      root = m_pendingRoot;
    }
    m_pendingRoot = nullptr;
  }
  m_rebuildPending = false;
  Rebuild(root);
}

void App::Rebuild(cmdlib::CCmdDir* root) {
  if (g_TopWnd) g_TopWnd->DestroyPanels();
  if (root && root != m_root) {
    delete m_root;
    m_root = root;
  }
  if (g_TopWnd) g_TopWnd->CreateRootPanel(m_root);
}

void App::SetParm(CParm* parm) {
  if (!parm) return;
  CParm* copy = parm->Clone();  // before the old one goes: `parm` may be the live object
  if (m_parm) {
    if (InCall()) {
      m_retiredParms.push_back(m_parm);
      RequestResume();
    } else {
      delete m_parm;
    }
  }
  m_parm = copy;
  // Pictures made for the old settings are not handed to buttons built from the new ones.
  if (g_TopWnd) g_TopWnd->GetIconCache().Forget();
}

void App::EnterCall() {
  ++m_callDepth;
}

void App::LeaveCall() {
  if (m_callDepth > 0) --m_callDepth;
  if (m_callDepth == 0 && m_resumeWanted) {
    m_resumeWanted = false;
    if (HWND top = GetMainHwnd()) PostMessageA(top, WM_RESUMEDEFERRED, 0, 0);
  }
}

void App::RequestResume() {
  m_resumeWanted = true;
  if (m_callDepth == 0) LeaveCall();
}

void App::RunDeferred() {
  if (InCall()) {
    RequestResume();
    return;
  }
  FreeRetiredParms();
  if (m_rebuildPending) SetRoot(nullptr);
}

void App::FreeRetiredParms() {
  for (CParm* parm : m_retiredParms) delete parm;
  m_retiredParms.clear();
}

HINSTANCE App::Instance() {
  return g_App ? g_App->GetInstance() : GetModuleHandleA(nullptr);
}

const CParm& App::Settings() {
  if (g_App && g_App->GetParm()) return *g_App->GetParm();
  static const CParm defaults;
  return defaults;
}

int App::Setting(int id) {
  return Settings().GetParmInt(id);
}

HWND App::GetMainHwnd() const {
  return g_TopWnd ? g_TopWnd->GetHwnd() : nullptr;
}

void App::FatalError(const char* text) {
  if (g_TopWnd) g_TopWnd->PrepareFatalExit();
  MessageBoxA(nullptr, text ? text : "", "Tavrin Exception", MB_OK | MB_ICONERROR);
  ExitProcess(2);
}
