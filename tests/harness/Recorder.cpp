// Stand-in program for end-to-end tests: records how it was started, optionally shows a
// window, and ends with a chosen exit code.
//
//   recorder.exe [--window] [--exit N] [anything...]
//
// Every start appends a record to the file named by TAVRIN_RECORD_FILE, or to "record.txt"
// beside the program: "start", "exe=", "image=", "cwd=", "cmdline=", one "arg=" per argument,
// "end". "exe=" is the program's name in the code page (a best-fit look-alike where the code page
// cannot hold it), "image=" the same name in UTF-8, as the system gives it.
#include <windows.h>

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

// Several recorders can start at the same moment (a combo button starts a whole panel in a row),
// and an append through the C library (seek to the end, then write) lets two of them write at the
// same offset, so one record is lost. The record is written whole by one write while this process
// alone has the file open for writing; another recorder meanwhile finds it shared out and tries
// again.
// The program's own full name in UTF-8.
std::string Image() {
  wchar_t wide[MAX_PATH] = L"";
  const DWORD length = GetModuleFileNameW(nullptr, wide, MAX_PATH);
  char utf8[MAX_PATH * 4] = "";
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), utf8, sizeof utf8 - 1, nullptr,
                      nullptr);
  return utf8;
}

void Record(int argc, char** argv) {
  char exe[MAX_PATH] = "", cwd[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  GetCurrentDirectoryA(MAX_PATH, cwd);
  std::string record = std::string("start\nexe=") + exe + "\nimage=" + Image() + "\ncwd=" + cwd +
                       "\ncmdline=" + GetCommandLineA() + "\n";
  for (int i = 1; i < argc; ++i) record += std::string("arg=") + argv[i] + "\n";
  record += "end\n";

  const std::string path = RecordPath();
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int tries = 0; tries < 3000; ++tries) {
    file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
    Sleep(10);
  }
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER) {
    WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  }
  CloseHandle(file);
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
