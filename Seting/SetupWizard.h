// The set-up wizard: welcome, design and import pages, and what Finish does.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <memory>
#include <string>

#include "DesignPage.h"
#include "ImportPage.h"
#include "WelcomePage.h"

// Lifetime: made on the stack by SetingApp::Run around one Run call. It owns the three page
// objects; the property sheet destroys the page handles it was given.
class SetupWizard {
 public:
  static constexpr int kPageCount = 3;
  // The data file the wizard always writes, whatever the settings name.
  static constexpr const char* kDataFileName = "Pelldeck.dat";
  static constexpr const char* kLauncherFileName = "Tavrin.exe";

  explicit SetupWizard(HINSTANCE instance);
  ~SetupWizard();
  SetupWizard(const SetupWizard&) = delete;
  SetupWizard& operator=(const SetupWizard&) = delete;

  // Shows the wizard; on Finish applies the design, writes the command list and starts the
  // launcher. In every case posts WM_QUIT.
  void Run();

  // Loads "Tavrin.INI", sets the keys of one DesignPreset and writes every key back.
  void ApplyDesign(int preset);
  // Builds the command list with importer 0 (desktop), 1 (Start menu) or 2 (Start menu with
  // the common one) and writes it to "Pelldeck.dat" in the program folder. False when the file
  // could not be written (any old file of that name is then left as it was).
  bool ImportCommandList(int importer);

 private:
  bool PagesMade() const;
  void StartLauncher();
  // Tells the user that the data file could not be written, so the launcher is not started.
  void ReportWriteFailure();

  std::unique_ptr<WelcomePage> m_welcome;
  std::unique_ptr<DesignPage> m_design;
  std::unique_ptr<ImportPage> m_import;
  HPROPSHEETPAGE m_pages[kPageCount];
  PROPSHEETHEADERA m_header;
  // True once PropertySheetA has taken the pages (it destroys them itself).
  bool m_pagesHandedOver;
};
