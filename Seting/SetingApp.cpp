// Application object of the set-up program: runs the wizard once.
#include "SetingApp.h"

#include "SetupWizard.h"

#include <commctrl.h>
#include <objbase.h>

void SetingApp::Run() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // The shell may hand the launcher's start to an extension that needs COM on this thread.
  HRESULT com = CoInitialize(nullptr);
  {
    SetupWizard wizard(m_instance);
    wizard.Run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
}
