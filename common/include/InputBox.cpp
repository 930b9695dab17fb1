// The modal one-line box "Input Parm" that supplies the text for "%InputBox%" in a command.
#include "InputBox.h"

#include "PathLimit.h"
#include "SjisText.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kProperty[] = "CPP_CLASS";
const wchar_t kTitle[] = L"Input Parm";
// The box's template: a DLGTEMPLATE, no menu, the system class, the title. It fits easily.
constexpr SIZE_T kTemplateSize = 128;
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

static_assert(kBoxStyle == 0x80C00080, "the box's style");
static_assert(sizeof(DLGTEMPLATE) + 2 * sizeof(WORD) + sizeof(kTitle) <= kTemplateSize,
              "the template fits its block");

// A movable global block holding the box's template, freed on every path.
class TemplateBlock {
 public:
  TemplateBlock() : m_block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kTemplateSize)) {}
  ~TemplateBlock() {
    if (m_block) GlobalFree(m_block);
  }
  TemplateBlock(const TemplateBlock&) = delete;
  TemplateBlock& operator=(const TemplateBlock&) = delete;
  HGLOBAL Get() const { return m_block; }

 private:
  HGLOBAL m_block;
};

// Fills the block: 162 x 26 pixels at 10, 10 dialog units, as dialog units of the system font.
bool BuildTemplate(HGLOBAL block) {
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  if (!bytes) return false;
  const LONG baseUnits = GetDialogBaseUnits();
  const int horizontal = LOWORD(baseUnits) ? LOWORD(baseUnits) : 1;
  const int vertical = HIWORD(baseUnits) ? HIWORD(baseUnits) : 1;

  DLGTEMPLATE dialog = {};
  dialog.style = kBoxStyle;
  dialog.cdit = 0;
  dialog.x = 10;
  dialog.y = 10;
  dialog.cx = static_cast<short>(648 / horizontal);
  dialog.cy = static_cast<short>(208 / vertical);
  std::memcpy(bytes, &dialog, sizeof dialog);
  // Menu and class words stay 0 (none, the system dialog class); then the UTF-16 title.
  std::memcpy(bytes + sizeof dialog + 2 * sizeof(WORD), kTitle, sizeof kTitle);
  GlobalUnlock(block);
  return true;
}

}  // namespace

CInputBox::CInputBox(HWND owner)
    : m_edit(nullptr), m_owner(owner), m_dialog(nullptr), m_previous(nullptr) {
  HINSTANCE instance =
      owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
  if (!instance) instance = GetModuleHandleA(nullptr);

  TemplateBlock block;
  if (!block.Get() || !BuildTemplate(block.Get())) return;
  const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEA>(GlobalLock(block.Get()));
  if (!dialogTemplate) return;
  DialogBoxIndirectParamA(instance, dialogTemplate, owner, StaticDlgProc,
                          reinterpret_cast<LPARAM>(this));
  GlobalUnlock(block.Get());
}

CInputBox::~CInputBox() {
  if (m_dialog) {
    HWND dialog = m_dialog;
    Detach();
    DestroyWindow(dialog);
  }
}

INT_PTR CALLBACK CInputBox::StaticDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing may leave a dialog procedure: a failure inside the box closes nothing and answers
  // "not handled".
  try {
    auto* box = static_cast<CInputBox*>(GetPropA(window, kProperty));
    if (!box) {
      if (message == WM_INITDIALOG && lParam != 0) {
        box = reinterpret_cast<CInputBox*>(lParam);
        if (!box->Attach(window)) return FALSE;
      } else {
        if (GetWindowLongPtrA(window, DWLP_DLGPROC) != 0) return FALSE;
        return DefWindowProcA(window, message, wParam, lParam);
      }
    }
    const INT_PTR result = box->DlgProc(window, message, wParam, lParam);
    if (message == WM_DESTROY) box->Detach();
    return result;
  } catch (...) {
    return FALSE;
  }
}

bool CInputBox::Attach(HWND dialog) {
  if (!dialog) return false;
  m_dialog = dialog;
  SetPropA(dialog, kProperty, this);
  const auto current = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (current != &CInputBox::StaticDlgProc) {
    m_previous = current;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&CInputBox::StaticDlgProc));
  }
  return true;
}

void CInputBox::Detach() {
  if (!m_dialog) return;
  if (m_previous) {
    SetWindowLongPtrA(m_dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(m_previous));
    m_previous = nullptr;
  }
  RemovePropA(m_dialog, kProperty);
  m_dialog = nullptr;
  m_edit = nullptr;
}

INT_PTR CInputBox::DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
      m_edit =
          CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL, 1,
                          1, 160, 24, window, reinterpret_cast<HMENU>(kEditId), instance, nullptr);
      SetFocus(m_edit);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        if (m_edit) {
          const int length = GetWindowTextLengthA(m_edit);
          std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
          const int got = GetWindowTextA(m_edit, buffer.data(), static_cast<int>(buffer.size()));
          const std::size_t size = got > 0 ? static_cast<std::size_t>(got) : 0;
          // A reply cut short by the conversion would end in half a character: that half goes.
          const std::string typed(buffer.data(), SjisCutLength(buffer.data(), size, size));
          // Counted as the system counts the text it is handed (UTF-16 units: a Japanese
          // character counts one). A longer text is never cut: the box says so, and the whole
          // text stays in the edit control to be shortened.
          const std::size_t characters = SjisUtf16Length(typed);
          if (characters > kMaxPathLength) {
            const std::string text = "入力できるのは" + std::to_string(kMaxPathLength) +
                                     "文字までです。\nこの入力は" + std::to_string(characters) +
                                     "文字です。";
            MessageBoxA(window, text.c_str(), __FILE__, MB_OK | MB_ICONINFORMATION);
            if (m_edit) SetFocus(m_edit);
            return TRUE;
          }
          m_text = typed;
        }
        EndDialog(window, 1);
        return TRUE;
      }
      break;
    default:
      break;
  }
  if (m_previous)
    return CallWindowProcA(reinterpret_cast<WNDPROC>(m_previous), window, message, wParam, lParam);
  return FALSE;
}
