// Drives a modal box that the test's main thread is showing, from a thread of its own.
#include "DialogDriver.h"

#include <cstdio>

#include "Harness.h"

DialogDriver::DialogDriver(const char* className, const char* title,
                           std::function<void(HWND)> action, DWORD timeoutMs)
    : m_thread([this, className, title, action, timeoutMs] {
        HWND box = harness::WaitForWindow(className, GetCurrentProcessId(), timeoutMs, title);
        if (!box) {
          // The main thread is held by the box that did come up, under another title: closed, it
          // lets the test fail now with what it found instead of hanging until its time limit.
          for (HWND other : harness::FindWindows(className, GetCurrentProcessId())) {
            std::fprintf(stderr, "DialogDriver: closing \"%s\", not the awaited \"%s\"\n",
                         harness::WindowText(other).c_str(), title ? title : "");
            PostMessageA(other, WM_CLOSE, 0, 0);
          }
          return;
        }
        m_found = true;
        action(box);
      }) {}

DialogDriver::~DialogDriver() {
  Join();
}

bool DialogDriver::Join() {
  if (!m_joined) {
    m_thread.join();
    m_joined = true;
  }
  return m_found;
}

namespace {
BOOL CALLBACK CollectStatic(HWND child, LPARAM param) {
  if (harness::ClassName(child) == "Static") {
    reinterpret_cast<std::vector<std::string>*>(param)->push_back(harness::WindowText(child));
  }
  return TRUE;
}
}  // namespace

std::vector<std::string> StaticTexts(HWND box) {
  std::vector<std::string> texts;
  EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

void TypeAndEnter(HWND box, int id, const std::string& text) {
  HWND edit = GetDlgItem(box, id);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Posted, not sent: the box's message loop must see the key to turn it into IDOK.
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
}
