// Stand-in program for end-to-end tests: records how it was started, optionally shows a
// window, and ends with a chosen exit code.
//
//   recorder.exe [--window] [--exit N] [anything...]
//
// Every start appends a record to the file named by TAVRIN_RECORD_FILE, or to "record.txt"
// beside the program: "start", "exe=", "cwd=", "cmdline=", one "arg=" per argument, "end".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kClassName[] = "TavrinRecorder";

std::string RecordPath() {
  char path[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableA("TAVRIN_RECORD_FILE", path, sizeof path);
  if (length > 0 && length < sizeof path) return path;
  length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  std::string::size_type slash = folder.rfind('\\');
  return folder.substr(0, slash + 1) + "record.txt";
}

void Record(int argc, char** argv) {
  FILE* file = std::fopen(RecordPath().c_str(), "ab");
  if (!file) return;
  char exe[MAX_PATH] = "", cwd[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  GetCurrentDirectoryA(MAX_PATH, cwd);
  std::fprintf(file, "start\nexe=%s\ncwd=%s\ncmdline=%s\n", exe, cwd, GetCommandLineA());
  for (int i = 1; i < argc; ++i) std::fprintf(file, "arg=%s\n", argv[i]);
  std::fprintf(file, "end\n");
  std::fclose(file);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(reinterpret_cast<HDC>(wParam), &client, red);
      DeleteObject(red);
      return 1;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void ShowWindowUntilClosed() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA(kClassName, "Recorder", WS_POPUP | WS_VISIBLE, 200, 150, 160, 120,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Record(argc, argv);
  int exitCode = 0;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) window = true;
    if (std::strcmp(argv[i], "--exit") == 0 && i + 1 < argc) exitCode = std::atoi(argv[i + 1]);
  }
  if (window) ShowWindowUntilClosed();
  return exitCode;
}
