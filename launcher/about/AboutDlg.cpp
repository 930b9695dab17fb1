// The version dialog's text and its two buttons.
#include "AboutDlg.h"

#include <vector>

#include "AboutDlgRes.h"
#include "AboutText.h"
#include "App.h"
#include "CmdElem.h"
#include "CpuInfo.h"
#include "ExecCmd.h"
#include "ModuleHelpers.h"
#include "PluginConst.h"
#include "PluginList.h"
#include "UserException.h"
#include "VersionBlock.h"
#include "resource.h"

CAboutDlg::CAboutDlg(HINSTANCE instance, HWND parent) {
  Create(instance, MAKEINTRESOURCEA(IDD_ABOUT), parent, true);
}

INT_PTR CAboutDlg::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      // The focus goes to "閉じる", so the text is not shown all selected.
      if (HWND close = GetDlgItem(dialog, IDOK)) SetFocus(close);
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 0);
      } else if (LOWORD(wParam) == IDCANCEL) {
        // "Pluginの取得" carries the cancel id, which Esc sends too: only the button itself opens
        // the page; Esc and a cancel from anywhere else close the dialog.
        if (IsPluginButtonClick(dialog, reinterpret_cast<HWND>(lParam))) {
          OpenPluginPage();
        } else {
          EndDialog(dialog, 0);
        }
      }
      break;
    case WM_CLOSE:
      // The close box and Alt+F4 close the dialog. Left to the dialog manager, they would come
      // back as the cancel command with the button's handle, and open the page.
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      EndDialog(dialog, 0);
      break;
    default:
      break;
  }
  return 0;
}

bool CAboutDlg::IsPluginButtonClick(HWND dialog, HWND control) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  if (button == nullptr || control != button) return false;
  // The dialog manager sends Esc as the cancel command with this button's handle as well. A click
  // or the space bar gives the button the focus first; Esc leaves the focus where it was, and is
  // down while its command comes.
  return GetFocus() == button && GetKeyState(VK_ESCAPE) >= 0;
}

void CAboutDlg::OnInitDialog(HWND dialog) {
  CCpuInfo cpu;
  cpu.Detect();
  std::string text = GetVersionString();
  text += launcherlogic::kAboutSeparator;
  text += launcherlogic::ProcessorLine(cpu.GetVendor(), cpu.GetName(), cpu.GetMhz(), cpu.GetType(),
                                       cpu.GetFamily(), cpu.GetModel());
  text += GetOSVersionString();
  text += launcherlogic::kAboutSeparator;
  text += GetMemoryStatusString();
  text += launcherlogic::kAboutSeparator;
  text += GetPluginListString();
  SetDlgItemTextA(dialog, IDC_ABOUTTEXT, text.c_str());

  // Centred on the screen.
  RECT rect;
  if (GetWindowRect(dialog, &rect)) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CAboutDlg::OpenPluginPage() {
  const std::string address =
      LoadResourceText(App::Instance(), IDS_PLUGINURL, "https://example.org/tavrin/plugins/");
  cmdlib::CCmdElem node("Plugin", address.c_str(), "", "", "Normal", "0", "");
  // The shell's error box is a nested loop: a rebuild asked for meanwhile waits.
  App::CallScope busy;
  toollib::CExecCmd().Exec(&node, nullptr);
}

std::string CAboutDlg::GetVersionString() {
  HINSTANCE instance = App::Instance();
  try {
    // The program's own file, never a best-fit name that may be another program's.
    const ModulePath program(nullptr);
    if (!program.IsNamed()) {
      throw toollib::UserException("GetModuleFileName", IDS_ERR_PROCESS, instance,
                                   ERROR_NO_UNICODE_TRANSLATION);
    }
    CVersionBlock block;
    switch (block.Load(program.File().c_str())) {
      case CVersionBlock::kLoaded:
        break;
      case CVersionBlock::kNoBlock:
        throw toollib::UserException("GetFileVersionInfoSize", IDS_ERR_PROCESS, instance,
                                     block.LastError());
      case CVersionBlock::kNoMemory:
        throw toollib::UserException("malloc( VInfoSize )", IDS_ERR_PROCESS, instance,
                                     GetLastError());
      case CVersionBlock::kReadFailed:
        return std::string();
    }
    std::string text;
    for (const char* key : {"ProductName", "ProductVersion", "LegalCopyright"}) {
      const std::string value = block.Value(key);
      if (value.empty()) continue;
      text += value;
      text += "\r\n";
    }
    return text;
  } catch (const toollib::UserException& error) {
    MessageBoxA(nullptr, error.what(), "Tavrin Exception", MB_OK | MB_ICONERROR);
    return std::string();
  }
}

std::string CAboutDlg::GetOSVersionString() {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&info)) return std::string();
#pragma GCC diagnostic pop
  launcherlogic::OsVersion version;
  version.platformId = info.dwPlatformId;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  version.servicePack.assign(info.szCSDVersion,
                             strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
  return launcherlogic::OsLine(version);
}

std::string CAboutDlg::GetMemoryStatusString() {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) {
    MessageBoxA(nullptr, "Err CAboutDlg::GetMemoryStatusString", "CAboutDlg",
                MB_OK | MB_ICONINFORMATION);
    return std::string();
  }
  return launcherlogic::MemoryLines(
      {static_cast<unsigned>(status.dwMemoryLoad), status.ullTotalPhys, status.ullAvailPhys});
}

std::string CAboutDlg::GetPluginListString() {
  pluginlib::CPluginList* list = g_App ? g_App->GetPluginList() : nullptr;
  if (list == nullptr) return std::string();
  std::vector<std::string> names;
  list->ListNames(names, PLUGIN_KIND_COMMAND | PLUGIN_KIND_CAPTION);
  std::vector<launcherlogic::PluginLine> lines;
  for (const std::string& name : names) lines.push_back({name, list->GetComments(name)});
  return launcherlogic::PluginLines(lines);
}
