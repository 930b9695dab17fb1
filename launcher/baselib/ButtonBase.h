// A button: one square on a panel with an icon, colours and a frame style; the panel hit-tests it,
// asks it to draw itself raised, pressed or highlighted, and tells it when it was clicked.
#pragma once

#include <windows.h>

#include <string>

#include "ButtonFrame.h"
#include "ButtonInitBlock.h"
#include "ButtonPicture.h"

namespace cmdlib {
class CCmdNode;
}

namespace baselib {

// Lifetime: owned by the panel's button list (or the design preview's); made when the panel is
// built and deleted with its window. The node is not owned: the tree outlives the panels. The
// button has no window; it is used only on the window thread.
//
// Icons: the button draws a picture (ButtonPicture.h). A picture made by SetIcon is the button's
// own: an icon given as owned (a plug-in's) is destroyed when it is replaced or the button goes.
// Command and panel buttons take a picture shared with the other buttons that show the same icon
// (SetPicture, from the top window's icon cache); it is freed with the last of them. A shared
// resource icon (LR_SHARED) is never destroyed.
class CButtonBase {
 public:
  CButtonBase(cmdlib::CCmdNode* node, const ButtonInitBlock& block);
  virtual ~CButtonBase();
  CButtonBase(const CButtonBase&) = delete;
  CButtonBase& operator=(const CButtonBase&) = delete;

  // The text of the button's tool tip: the node's name.
  virtual std::string GetTipText();
  // The one-second tick.
  virtual void OnTick() = 0;
  // Paints the square on the panel's device context: background, frame, icon. edge and flags are
  // DrawEdge's (EDGE_RAISED or EDGE_SUNKEN, BF_RECT).
  virtual void Draw(HDC dc, int edge, int flags);
  // The click; 0 or -1 as the kind's action answers. It may run a modal loop (the "Input Parm"
  // box): the caller keeps an App::CallScope open around it.
  virtual int Execute() = 0;

  // Execute; true when it answered non-zero.
  bool Click();

  int GetKind() const { return m_kind; }
  cmdlib::CCmdNode* GetNode() const { return m_node; }
  int GetIndex() const { return m_index; }
  HWND GetOwner() const { return m_owner; }
  int GetSize() const { return m_size; }
  // (x, y, x + size, y + size) in the panel's client coordinates.
  RECT GetRect() const;
  // True when x < px < x + size and y < py < y + size: the square's first row and column and its
  // right and bottom lines never hit.
  bool HitTest(int px, int py) const;

  void DrawRaised(HDC dc) { Draw(dc, EDGE_RAISED, BF_RECT); }
  void DrawSunken(HDC dc) { Draw(dc, EDGE_SUNKEN, BF_RECT); }
  // The highlighted state under the pointer: pressed, then inverted inside the frame line.
  void DrawSelected(HDC dc);

  // Takes the icon (owned: destroyed by the button later; shared: never destroyed) and prepares
  // its smoothed picture for the icon side size - 4 when the correction flags ask for one. Every
  // caller passes 32 as sourceSize. A smoothing that fails leaves the plain icon to be drawn.
  void SetIcon(HICON icon, int sourceSize, int size, bool shrink, bool enlarge, bool owned = true);
  // Draws `picture` from now on, shared with whoever else holds it; null: no icon.
  void SetPicture(ButtonPictureRef picture) { m_picture = std::move(picture); }
  const ButtonPictureRef& GetPicture() const { return m_picture; }
  HICON GetIcon() const { return m_picture ? m_picture->GetIcon() : nullptr; }
  // The smoothed picture, or null when the icon itself is drawn.
  const CTransIconToBmp* GetSmoothed() const {
    return m_picture ? m_picture->GetSmoothed() : nullptr;
  }
  bool GetShrink() const { return m_shrink; }
  bool GetEnlarge() const { return m_enlarge; }

 protected:
  void SetKind(int kind) { m_kind = kind; }
  // The look the block gave (for the frame plan).
  launcherlogic::ButtonLook Look() const;

  void DrawWin32Edge(HDC dc, const RECT& square, int edge, int flags) const;
  // The coloured polyline frames; raised is edge == EDGE_RAISED.
  void DrawColorEdge(HDC dc, const RECT& square, int edge) const;
  void DrawRoundEdge(HDC dc, const RECT& square, int edge) const;
  void DrawFolderEdge(HDC dc, const RECT& square, int edge) const;
  void DrawColorThinEdge(HDC dc, const RECT& square, int edge) const;

 private:
  void DrawPolylineFrame(HDC dc, int edgeType, const RECT& square, int edge) const;

  ButtonPictureRef m_picture;
  HWND m_owner;
  int m_index;
  cmdlib::CCmdNode* m_node;
  int m_size;
  int m_kind;
  int m_x;
  int m_y;
  COLORREF m_color;
  bool m_flat;
  bool m_shrink;
  bool m_enlarge;
  COLORREF m_edgeColors[4];
  int m_edgeType;
};

}  // namespace baselib
