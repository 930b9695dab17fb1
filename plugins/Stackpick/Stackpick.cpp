// The combo button (see Stackpick.h) and the library's plug-in class for the skeleton.
#include "Stackpick.h"

#include <cstring>

#include "CmdConst.h"
#include "CmdListIterator.h"
#include "CmdNode.h"
#include "ComboRunList.h"
#include "ComboSelectDlg.h"
#include "ExecCmd.h"
#include "ExecPlugin.h"
#include "PluginConst.h"
#include "PluginEntry.h"
#include "PluginGuard.h"
#include "StackpickRes.h"

TAVRIN_PLUGIN_CLASS(CStackpick)

namespace {

// The shared list's handle and view, released on every path.
class SharedRunList {
 public:
  SharedRunList() : m_mapping(nullptr), m_view(nullptr), m_existed(false) {}
  ~SharedRunList() {
    Unmap();
    if (m_mapping) CloseHandle(m_mapping);
  }
  SharedRunList(const SharedRunList&) = delete;
  SharedRunList& operator=(const SharedRunList&) = delete;

  // Backed by the paging file: INVALID_HANDLE_VALUE, which a 32-bit constant is not on x86_64.
  bool Open(const char* name) {
    // Only an existing mapping sets the last error on success: clear what an earlier call left.
    SetLastError(ERROR_SUCCESS);
    m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                   static_cast<DWORD>(stackpick::kRunListSize), name);
    m_existed = GetLastError() == ERROR_ALREADY_EXISTS;
    return m_mapping != nullptr;
  }
  // Exactly the list's size: a smaller mapping of that name made by someone else fails here.
  bool Map() {
    m_view = MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, stackpick::kRunListSize);
    return m_view != nullptr;
  }
  bool Unmap() {
    if (!m_view) return true;
    void* view = m_view;
    m_view = nullptr;
    return UnmapViewOfFile(view) != FALSE;
  }
  char* Text() const { return static_cast<char*>(m_view); }
  bool Existed() const { return m_existed; }

 private:
  HANDLE m_mapping;
  void* m_view;
  bool m_existed;
};

void ShowRunError(const char* text) {
  MessageBoxA(nullptr, text, CStackpick::kErrorCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

CStackpick::CStackpick() : m_host(nullptr), m_index(0), m_uno(0), m_path(), m_module(nullptr) {}

CStackpick::~CStackpick() {}

void CStackpick::Init(HINSTANCE module, const PluginInitBlock* block) {
  GuardedCall([&] {
    m_module = module;
    if (block == nullptr) return;
    m_host = block->hWnd;
    m_index = block->Index;
    m_uno = block->UNo;
    m_path = block->Option != nullptr ? block->Option : "";
  });
}

void CStackpick::Release() {
  delete this;
}

void CStackpick::Draw(HDC) {}

int CStackpick::Execute() {
  return GuardedCall(-1, [&] { return Run(); });
}

int CStackpick::Run() {
  const char* error = nullptr;
  bool listed = false;
  {
    SharedRunList list;
    if (!list.Open(kRunListName)) {
      error = "CreateFileMapping";
    } else if (!list.Map()) {
      error = "LocalShared";
    } else {
      switch (
          stackpick::AddToRunList(list.Text(), stackpick::kRunListSize, m_path, list.Existed())) {
        case stackpick::AddResult::kFull:
          error = "Max File Size";
          break;
        case stackpick::AddResult::kListed:
          listed = true;
          break;
        case stackpick::AddResult::kAdded:
          break;
      }
      if (!error && !list.Unmap()) error = "UnmapViewOfFile(LocalShared)";
    }
    if (!error && !listed) {
      // The handle stays open while the nodes run: it keeps the list alive for the runs nested
      // in this one.
      cmdlib::CCmdNode* root = AskRoot();
      if (root == nullptr) return -1;
      CCmdListIterator tree;
      tree.Build(root);
      cmdlib::CCmdNode* start = tree.Find(m_path);
      if (start == nullptr) return -1;
      RunNodes(start);
      return 0;
    }
  }
  // Shown once the list is closed again, so a failed run leaves nothing listed behind its box.
  if (error) {
    ShowRunError(error);
    return -1;
  }
  return 0;
}

void CStackpick::RunNodes(cmdlib::CCmdNode* start) {
  // The launcher does not replace its tree while a plug-in call is in progress, so the nodes
  // stay valid through the modal loops the runs open (the "Input Parm" box, a plug-in's menu).
  CCmdListIterator entries;
  entries.Build(start);
  for (cmdlib::CCmdNode* node = entries.Current(); node != nullptr;
       entries.Advance(), node = entries.Current()) {
    if (node->GetType() == CMDTYPE_ELEM) {
      toollib::CExecCmd command;
      command.Exec(node, m_host);
    } else if (node->GetType() == CMDTYPE_PLUGIN) {
      toollib::CExecPlugin plugin;
      plugin.Exec(node, m_host);
    }
  }
}

cmdlib::CCmdNode* CStackpick::AskRoot() const {
  if (m_host == nullptr) return nullptr;
  // A pointer-sized answer: never narrowed through an int.
  const LRESULT answer =
      SendMessageA(m_host, WM_GETROOTNODE, static_cast<WPARAM>(static_cast<INT_PTR>(m_index)), 0);
  return reinterpret_cast<cmdlib::CCmdNode*>(answer);
}

int CStackpick::Reserved() {
  return 1;
}

const char* CStackpick::GetIconName(int) {
  return MAKEINTRESOURCEA(IDI_STACKPICK);
}

int CStackpick::Configure() {
  return GuardedCall(-1, [&] {
    cmdlib::CCmdNode* root = AskRoot();
    if (root == nullptr) return -1;
    CComboSelectDlg dialog(m_module, m_host, root, m_path);
    if (dialog.GetResult() == 0) m_path = dialog.GetSelectedPath();
    return dialog.GetResult();
  });
}

int CStackpick::GetString(int id, char* buffer, int size) {
  return GuardedCall(-1, [&] {
    if (id != PLUGIN_STR_OPTION) {
      if (buffer != nullptr && size > 0) buffer[0] = '\0';
      return -1;
    }
    const int length = static_cast<int>(m_path.size());
    if (buffer == nullptr || size <= length) return length;
    std::memcpy(buffer, m_path.c_str(), m_path.size() + 1);
    return 0;
  });
}

void CStackpick::OnTick() {}

int CStackpick::Query(int code) {
  return code == PLUGIN_CAP_COMMAND ? 1 : 0;
}

int CStackpick::GetTipText(char*, int) {
  return 1;
}
