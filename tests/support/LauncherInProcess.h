// The child side of the tests run inside a launcher: a fixture that starts it in this process.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

class CDirPanel;

namespace inlauncher {

// Starts the launcher in this process, as WinMain does, and ends it after the test. A child
// test's fixture derives from it under the name InLauncher (see RunChildIn).
class LauncherInProcess : public ::testing::Test {
 protected:
  // What SetUp does with the real pointer once the launcher is up.
  enum class Pointer {
    kLeft,              // leaves it where it is
    kMovedAway,         // moves it off the panels
    kMovedAwaySettled,  // moves it off the panels and serves the launcher's messages a while
  };

  explicit LauncherInProcess(Pointer pointer = Pointer::kMovedAwaySettled) : m_pointer(pointer) {}

  void SetUp() override;
  void TearDown() override;

  static CDirPanel* Root();
  // The screen point at the middle of button `index` of `panel`.
  static POINT ButtonCentre(CDirPanel* panel, int index);

 private:
  Pointer m_pointer;
};

}  // namespace inlauncher
