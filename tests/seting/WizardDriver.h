// Drives the set-up wizard of another process with property-sheet and button messages.
#pragma once

#include <windows.h>

#include <string>

#include "Harness.h"

namespace setingtest {

constexpr DWORD kWaitMs = 20000;

// Buttons of a wizard-style property sheet.
constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;
constexpr int kFinishButton = 0x3025;

// The wizard's sheet: started here (Start) or found after another program started it (Find).
class Wizard {
 public:
  // Starts Seting.exe of `program` and waits for its sheet.
  bool Start(const harness::ProgramFolder& program);
  // The same for a program whose full name the ANSI calls cannot take.
  bool Start(const std::wstring& exe);
  // Waits for a sheet of the wizard of any process.
  bool Find();

  HWND Sheet() const { return m_sheet; }
  harness::Process& Process() { return m_process; }

  HWND Page() const;
  int PageIndex() const;
  bool ButtonOffered(int id) const;
  // Waits until page `index` shows with exactly the wizard buttons it offers.
  bool WaitForPage(int index, bool back, bool next, bool finish);
  void Press(int button);
  // From the first page, on to the import page with the design page's default choice; true when
  // it shows with Back and Finish.
  bool NextToImportPage();
  // Clicks a radio button of the current page, as the user would; true when it is checked.
  bool Choose(int id);
  // The checked radio button among first..last of the current page, or -1.
  int CheckedRadio(int first, int last) const;
  // The sheet as it shows now, as an artefact.
  bool Screenshot(const std::string& name);
  // For a wizard started here.
  bool WaitExit(DWORD* code);

 private:
  harness::Process m_process;
  HWND m_sheet = nullptr;
};

}  // namespace setingtest
