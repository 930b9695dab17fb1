// Drives a modal box that the test's main thread is showing, from a thread of its own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

// Waits (on its own thread) for a top-level window of this process with the given class and
// title, then runs `action` on it. The main thread meanwhile runs the code that shows the box
// modally, so the box's messages are served. Joined by the destructor.
class DialogDriver {
 public:
  DialogDriver(const char* className, const char* title, std::function<void(HWND)> action,
               DWORD timeoutMs = 15000);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // Waits for the thread; true when the box appeared and the action ran.
  bool Join();

 private:
  std::thread m_thread;
  bool m_found = false;
  bool m_joined = false;
};

// The texts of the box's static controls (a message box's text is one of them), in Z order.
std::vector<std::string> StaticTexts(HWND box);

// Sends text to the box's control `id` and presses Enter in it as the keyboard would, through
// the box's own message loop.
void TypeAndEnter(HWND box, int id, const std::string& text);
