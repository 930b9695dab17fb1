// Application object of the set-up program: runs the wizard once.
#include "SetingApp.h"

#include "ModuleHelpers.h"
#include "ProgramFolderLength.h"
#include "SetupWizard.h"
#include "resource.h"

#include <commctrl.h>
#include <objbase.h>

#include <string>

void SetingApp::Run() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // Any name used in place of the folder's own belongs to another folder or to none.
  if (!ModulePath(nullptr).IsNamed()) {
    const std::string text = LoadResourceText(
        m_instance, IDS_MSG_FOLDERNAME,
        "The name of Tavrin's folder cannot be used.\nMove Tavrin to another folder.");
    MessageBoxA(nullptr, text.c_str(), "SetingApp", MB_OK | MB_ICONERROR);
    PostQuitMessage(1);
    return;
  }
  // The launcher refuses a folder whose path leaves no room for the names it needs below it; a
  // set-up made there would write files for a launcher that cannot start.
  if (!programfolder::HasRoomForEveryName(ProgramFolderLength())) {
    const std::string text = ProgramFolderLengthText(LoadResourceText(
        m_instance, IDS_MSG_FOLDERTOOLONG,
        "The path of Tavrin's folder is too long: it may have at most %u characters, and it has "
        "%u.\nMove Tavrin to a folder with a shorter path."));
    MessageBoxA(nullptr, text.c_str(), "SetingApp", MB_OK | MB_ICONERROR);
    PostQuitMessage(1);
    return;
  }
  // The shell may hand the launcher's start to an extension that needs COM on this thread.
  HRESULT com = CoInitialize(nullptr);
  {
    SetupWizard wizard(m_instance);
    wizard.Run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
}
