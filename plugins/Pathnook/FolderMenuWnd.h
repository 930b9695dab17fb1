// The special-folder menu's hidden window: owns the popup menu of the folder's entries, draws
// its items and runs the one chosen.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "FolderSource.h"
#include "FolderWndBase.h"

// Lifetime: owned by its CPathnook (one per button instance, none for a settings instance) and
// deleted by its Release. Owns the menu font and the folder source. The window is never shown;
// its owner is the panel, whose destruction may take the window first (see CFolderWndBase).
class CFolderMenuWnd final : public CFolderWndBase {
 public:
  static constexpr int kItemHeight = 20;
  // Measured text width plus room for the icon and the margins.
  static constexpr int kItemExtraWidth = 25;

  CFolderMenuWnd(HWND owner, int x, int y, HINSTANCE module, const std::string& option,
                 const std::string& work);
  ~CFolderMenuWnd() override;

  bool IsCreated() const { return GetHwnd() != nullptr; }
  // Lists the folder anew, shows the menu at the screen point and runs the entry chosen, all
  // before it returns.
  void ShowMenu(int x, int y);

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildMenu(HMENU menu);
  void MeasureItem(MEASUREITEMSTRUCT* measure);
  void DrawItem(HDC dc, const RECT& rect, int index);
  void RunItem(int index);

  std::string m_option;
  std::string m_work;
  HFONT m_font;
  std::unique_ptr<CFolderSource> m_source;
};
