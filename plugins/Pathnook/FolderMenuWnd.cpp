// The special-folder menu's hidden window (see FolderMenuWnd.h).
#include "FolderMenuWnd.h"

#include "CmdElem.h"
#include "ExecCmd.h"
#include "FolderKeyTable.h"

namespace {

constexpr const char* kClassName = "Pathnook";
constexpr int kIconId = 101;
constexpr const char* kFontFace = "ＭＳ明朝";

// Menu command ids are the entry's index plus one: TrackPopupMenu answers 0 for "nothing chosen".
constexpr UINT kFirstCommand = 1;

std::unique_ptr<CFolderSource> MakeSource(int folder, bool iconOn) {
  switch (folder) {
    case CFolderKeyTable::kRecent:
      return std::unique_ptr<CFolderSource>(new CRecentFilesSource(iconOn, false));
    case CFolderKeyTable::kRecentWithoutFolders:
      return std::unique_ptr<CFolderSource>(new CRecentFilesSource(iconOn, true));
    case CFolderKeyTable::kStartMenu:
      return std::unique_ptr<CFolderSource>(new CStartProgramsSource(iconOn));
    default:
      return std::unique_ptr<CFolderSource>(new CPlainFolderSource(iconOn));
  }
}

// Destroys the popup menu on every path.
class PopupMenu {
 public:
  PopupMenu() : m_menu(CreatePopupMenu()) {}
  ~PopupMenu() {
    if (m_menu) DestroyMenu(m_menu);
  }
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  HMENU Get() const { return m_menu; }

 private:
  HMENU m_menu;
};

}  // namespace

CFolderMenuWnd::CFolderMenuWnd(HWND owner, int x, int y, HINSTANCE module,
                               const std::string& option, const std::string& work)
    : m_option(option), m_work(work), m_font(nullptr) {
  int folder = CFolderKeyTable::FolderNumber(CFolderKeyTable::IndexOf(option));
  m_source = MakeSource(folder, IsIconOn(work));
  if (folder == CFolderKeyTable::kRecentWithoutFolders) folder = CFolderKeyTable::kRecent;
  m_source->SetFolder(folder);
  m_font =
      CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, kFontFace);
  Create(kClassName, kClassName, 0, WS_EX_TOOLWINDOW, x, y, 8, 8, owner, module, kIconId);
}

CFolderMenuWnd::~CFolderMenuWnd() {
  Destroy();
  if (m_source) m_source->Clear();
  if (m_font) DeleteObject(m_font);
}

void CFolderMenuWnd::ShowMenu(int x, int y) {
  HWND window = GetHwnd();
  if (!window) return;
  PopupMenu menu;
  if (!menu.Get()) return;
  BuildMenu(menu.Get());
  // On the right half of the primary screen the menu opens to the left of the pointer.
  const int half = GetSystemMetrics(SM_CXSCREEN) / 2;
  const bool right = x > half;
  const UINT flags = TPM_RETURNCMD | (right ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu.Get(), flags, right ? x + 5 : x - 5, y - 5, 0, window, nullptr));
  // The entry runs here, inside the plug-in's call, where the launcher keeps this object alive
  // through whatever the command's boxes let happen.
  if (chosen >= kFirstCommand && chosen - kFirstCommand < static_cast<UINT>(m_source->GetCount())) {
    RunItem(static_cast<int>(chosen - kFirstCommand));
  }
}

void CFolderMenuWnd::BuildMenu(HMENU menu) {
  m_source->Build();
  const int count = m_source->GetCount();
  for (int i = 0; i < count; ++i) {
    AppendMenuA(menu, MF_OWNERDRAW, kFirstCommand + static_cast<UINT>(i), nullptr);
  }
}

LRESULT CFolderMenuWnd::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!draw || draw->CtlType != ODT_MENU) break;
      DrawItem(draw->hDC, draw->rcItem, static_cast<int>(draw->itemID - kFirstCommand));
      if (draw->itemState & ODS_SELECTED) InvertRect(draw->hDC, &draw->rcItem);
      return TRUE;
    }
  }
  return CFolderWndBase::WndProc(message, wParam, lParam);
}

void CFolderMenuWnd::MeasureItem(MEASUREITEMSTRUCT* measure) {
  if (!measure || measure->CtlType != ODT_MENU) return;
  const FolderItem* item = m_source->GetItem(static_cast<int>(measure->itemID - kFirstCommand));
  SIZE extent = {};
  HDC dc = GetDC(GetHwnd());
  if (dc) {
    HGDIOBJ old = m_font ? SelectObject(dc, m_font) : nullptr;
    // The full name is measured, ".lnk" included.
    if (item) {
      GetTextExtentPoint32A(dc, item->name.c_str(), static_cast<int>(item->name.size()), &extent);
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(GetHwnd(), dc);
  }
  measure->itemWidth = static_cast<UINT>(extent.cx + kItemExtraWidth);
  measure->itemHeight = kItemHeight;
}

void CFolderMenuWnd::DrawItem(HDC dc, const RECT& rect, int index) {
  const FolderItem* item = m_source->GetItem(index);
  HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  if (item) {
    if (item->icon) {
      DrawIconEx(dc, rect.left + 2, rect.top + 2, item->icon, 16, 16, 0, nullptr, DI_NORMAL);
    }
    RECT text = {rect.left + 20, rect.top + 2, rect.right - 2, rect.bottom};
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const std::string shown = MenuText(item->name);
    // A file name is shown as it is: "R&D" keeps its "&" and underlines nothing.
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

void CFolderMenuWnd::RunItem(int index) {
  const std::string path = m_source->GetPath(index);
  if (path.empty()) return;
  // Run like a command button: a shortcut is followed, the folder is "C:\", the show mode normal.
  cmdlib::CCmdElem node(path.c_str(), path.c_str(), "", "", "Normal", "0", "");
  toollib::CExecCmd runner;
  runner.Exec(&node, GetHwnd());
}
