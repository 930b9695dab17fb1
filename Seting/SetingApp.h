// Application object of the set-up program: runs the wizard once.
#pragma once

#include <windows.h>

// Lifetime: made by WinMain, deleted by WinMain after its message loop has seen WM_QUIT.
class SetingApp {
 public:
  explicit SetingApp(HINSTANCE instance) : m_instance(instance) {}
  SetingApp(const SetingApp&) = delete;
  SetingApp& operator=(const SetingApp&) = delete;

  // Shows the wizard and, on Finish, writes the two files and starts the launcher. In a folder
  // whose name the code page cannot hold it only says so (exit code 1): it can neither write the
  // launcher's files nor start it there. Always posts WM_QUIT before it returns, so WinMain's
  // loop ends.
  void Run();

  HINSTANCE GetInstance() const { return m_instance; }

 private:
  HINSTANCE m_instance;
};
