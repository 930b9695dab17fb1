// The shutdown button (see Dusklever.h).
#include "Dusklever.h"

#include <objbase.h>
#include <ole2.h>
#include <shldisp.h>

#include <cstdio>

#include "PluginConst.h"
#include "PluginEntry.h"
#include "PluginGuard.h"

namespace {

// The shell's application object and the interface whose ShutdownWindows shows the dialog.
constexpr GUID kShellObject = {
    0x13709620, 0xC279, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID kShellDispatch = {
    0xD8F015C0, 0xC278, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID kUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// In-process server, in-process handler and local server.
constexpr DWORD kClassContext = 7;

constexpr const char* kBoxCaption = "Dusklever";

// Owns one COM interface pointer; released on every path.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { Reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  Interface* operator->() const { return m_pointer; }
  Interface* Get() const { return m_pointer; }
  void** Out() { return reinterpret_cast<void**>(&m_pointer); }
  void Reset() {
    if (m_pointer) m_pointer->Release();
    m_pointer = nullptr;
  }

 private:
  Interface* m_pointer = nullptr;
};

// The user asked for the dialog and gets nothing: say so, with the system's code for whoever
// looks into it. The launcher goes on, so the box carries the information icon, as every failure
// the program survives does.
void ReportNoDialog(HWND owner, const char* step, HRESULT result) {
  char text[200];
  std::snprintf(text, sizeof text, "シャットダウンのダイアログを開けません。\r\n(%s: 0x%08lX)",
                step, static_cast<unsigned long>(result));
  MessageBoxA(IsWindow(owner) ? owner : nullptr, text, kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

TAVRIN_PLUGIN_CLASS(CDusklever)

CDusklever::CDusklever() : m_host(nullptr), m_index(0), m_module(nullptr), m_face() {}

CDusklever::~CDusklever() {}

void CDusklever::Init(HINSTANCE module, const PluginInitBlock* block) {
  m_module = module;
  if (block) {
    m_host = block->hWnd;
    m_index = block->Index;
    CopyRect(&m_face, &block->Rect);
  }
}

void CDusklever::Release() {
  delete this;
}

void CDusklever::Draw(HDC) {}

int CDusklever::Execute() {
  GuardedCall([&] { OpenShutdownDialog(); });
  return 0;
}

void CDusklever::OpenShutdownDialog() {
  ComRef<IUnknown> shell;
  HRESULT result = CoCreateInstance(kShellObject, nullptr, kClassContext, kUnknown, shell.Out());
  if (FAILED(result) || !shell.Get()) {
    ReportNoDialog(m_host, "CoCreateInstance", FAILED(result) ? result : E_POINTER);
    return;
  }
  result = OleRun(shell.Get());
  if (FAILED(result)) {
    ReportNoDialog(m_host, "OleRun", result);
    return;
  }
  ComRef<IShellDispatch> dispatch;
  result = shell->QueryInterface(kShellDispatch, dispatch.Out());
  shell.Reset();
  if (FAILED(result) || !dispatch.Get()) {
    ReportNoDialog(m_host, "IShellDispatch", FAILED(result) ? result : E_NOINTERFACE);
    return;
  }
  // What the user chooses there is the shell's business, and so is a shell that cannot show it.
  dispatch->ShutdownWindows();
}

int CDusklever::Reserved() {
  return 1;
}

const char* CDusklever::GetIconName(int) {
  return MAKEINTRESOURCEA(kIconId);
}

int CDusklever::Configure() {
  return -1;
}

int CDusklever::GetString(int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return -1;
}

void CDusklever::OnTick() {}

int CDusklever::Query(int code) {
  return code == PLUGIN_CAP_COMMAND ? 1 : 0;
}

int CDusklever::GetTipText(char*, int) {
  return 0;
}
