// The page chooser of the design and behaviour windows: an owner-drawn list box whose 40-pixel
// rows show an icon and a short text on grey, the chosen row raised in the button-face colour.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WindowBinding.h"

// One row of the list. The icon is borrowed: the owner loads it (as a shared icon, normally)
// and keeps it alive as long as the list; the list never destroys it.
struct ListItem {
  std::string text;
  HICON icon;
};

// Lifetime: a member of its settings window, made empty and created as a child window by the
// window's creation handler. The list box is subclassed from Attach until its WM_DESTROY or the
// object's destructor, whichever comes first; the destructor destroys a list box still alive.
// The object is found from the list box through the property "CPP_LISTCLASS".
class CListCtlCstm {
 public:
  static constexpr const char* kPropName = "CPP_LISTCLASS";
  static constexpr int kRowHeight = 40;

  CListCtlCstm();
  virtual ~CListCtlCstm();
  CListCtlCstm(const CListCtlCstm&) = delete;
  CListCtlCstm& operator=(const CListCtlCstm&) = delete;

  // Creates the list box (child, visible, owner-drawn rows of fixed height, notifying its parent)
  // and attaches to it. Answers its handle, null on failure.
  HWND Create(DWORD exStyle, int x, int y, int width, int height, HWND parent, HINSTANCE instance,
              int controlId);
  // Subclasses an existing list box. False for a null window or one bound to another object.
  bool Attach(HWND list);
  // Appends a row (the list box gets an empty string for it).
  void AddItem(const ListItem& item);
  // Draws one row; the parent calls it for WM_DRAWITEM with the list's control id.
  void DrawItem(const DRAWITEMSTRUCT* draw);

  HWND GetHwnd() const { return m_binding.Window(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }

  static LRESULT CALLBACK SubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Grey area, sunken frame and every row, in one pass of the list box's WM_PAINT.
  void Paint();
  // Puts the previous procedure back and removes the property; the object forgets the window.
  void Detach();

  baselib::CWindowBinding m_binding;
  HWND m_parent;
  int m_controlId;
  // The row last drawn as chosen: it keeps its raised look while the focus is elsewhere.
  int m_chosenRow;
  std::vector<ListItem> m_items;
};
