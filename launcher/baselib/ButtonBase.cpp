// Button base: the square's face, frames and icon, hit testing and the icon's smoothed picture.
#include "ButtonBase.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

#include "CmdNode.h"
#include "ScopedGdi.h"

namespace baselib {

namespace {

// Paints a button and answers where it lies, from one stored place, size and set of colours. The
// geometry comes from launcherlogic functions as plain rectangles, points and polylines; the code
// here converts them to GDI types and draws them. Draw takes one plan and paints fill, frame and
// icon in that order, so each layer lies over the one before. The picture is held through a shared
// pointer that other buttons may hold too, and SetIcon replaces it whole while keeping track of
// who owns the icon handle.
RECT ToRect(const launcherlogic::Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

launcherlogic::Rect FromRect(const RECT& r) {
  return launcherlogic::Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// An array member cannot be initialised from another array, so the four edge colours are listed
// one by one. The button has no picture until SetIcon is given an icon.
CButtonBase::CButtonBase(cmdlib::CCmdNode* node, const ButtonInitBlock& block)
    : m_picture(),
      m_owner(block.owner),
      m_index(block.index),
      m_node(node),
      m_size(block.size),
      m_kind(0),
      m_x(block.x),
      m_y(block.y),
      m_color(block.color),
      m_flat(block.flat),
      m_shrink(block.shrink),
      m_enlarge(block.enlarge),
      m_edgeColors{block.edgeColors[0], block.edgeColors[1], block.edgeColors[2],
                   block.edgeColors[3]},
      m_edgeType(block.edgeType) {}

CButtonBase::~CButtonBase() = default;

// A missing node or a null name gives an empty text, since a std::string must not be built from a
// null pointer.
std::string CButtonBase::GetTipText() {
  const char* name = m_node ? m_node->GetName() : nullptr;
  return name ? name : "";
}

bool CButtonBase::Click() {
  return Execute() != 0;
}

RECT CButtonBase::GetRect() const {
  return ToRect(launcherlogic::ButtonSquare(m_x, m_y, m_size));
}

bool CButtonBase::HitTest(int px, int py) const {
  return launcherlogic::ButtonHitTest(m_x, m_y, m_size, launcherlogic::Point{px, py});
}

launcherlogic::ButtonLook CButtonBase::Look() const {
  launcherlogic::ButtonLook look;
  look.flat = m_flat;
  look.color = m_color;
  // The copy below writes as many colours as m_edgeColors holds; a shorter target array would be
  // overrun.
  static_assert(std::extent_v<decltype(look.edgeColors)> == std::extent_v<decltype(m_edgeColors)>,
                "the same four edges");
  std::copy(std::begin(m_edgeColors), std::end(m_edgeColors), look.edgeColors);
  look.edgeType = m_edgeType;
  return look;
}

// Only EDGE_RAISED counts as raised for the plan and the polyline frames; any other edge value
// gives the other look. The system edge gets the value itself, and flags matter to it alone.
void CButtonBase::Draw(HDC dc, int edge, int flags) {
  if (!dc) return;
  const launcherlogic::ButtonFace face =
      launcherlogic::PlanButtonFace(Look(), m_x, m_y, m_size, edge == EDGE_RAISED);
  const RECT square = ToRect(face.square);
  if (face.fill) {
    const RECT fill = ToRect(face.fillRect);
    gdi::ScopedBrush brush(CreateSolidBrush(face.fillColor));
    if (brush) FillRect(dc, &fill, brush.Get());
  }
  switch (face.frame) {
    case launcherlogic::ButtonFrameKind::SystemEdge:
      DrawWin32Edge(dc, square, edge, flags);
      break;
    case launcherlogic::ButtonFrameKind::Polylines:
      // The plan says only that lines are wanted; the edge type picks them, and a type not listed
      // draws no frame.
      switch (m_edgeType) {
        case BTNEDGE_COLOR:
          DrawColorEdge(dc, square, edge);
          break;
        case BTNEDGE_ROUND:
          DrawRoundEdge(dc, square, edge);
          break;
        case BTNEDGE_FOLDER:
          DrawFolderEdge(dc, square, edge);
          break;
        case BTNEDGE_COLORTHIN:
          DrawColorThinEdge(dc, square, edge);
          break;
        default:
          break;
      }
      break;
    case launcherlogic::ButtonFrameKind::None:
      break;
  }
  // A smoothed picture is preferred and is drawn at a position only; without one, or with an empty
  // one, the plain icon is stretched to iconSize.
  const CTransIconToBmp* smoothed = GetSmoothed();
  if (smoothed && !smoothed->IsEmpty()) {
    smoothed->Draw(dc, face.iconAt.x, face.iconAt.y);
  } else if (HICON icon = GetIcon()) {
    DrawIconEx(dc, face.iconAt.x, face.iconAt.y, icon, face.iconSize, face.iconSize, 0, nullptr,
               DI_NORMAL);
  }
}

// Inverting flips whatever pixels are there, and a second inversion undoes the first, so it has to
// come after DrawSunken.
void CButtonBase::DrawSelected(HDC dc) {
  if (!dc) return;
  DrawSunken(dc);
  const RECT invert = ToRect(launcherlogic::ButtonInvertRect(m_x, m_y, m_size));
  InvertRect(dc, &invert);
}

void CButtonBase::DrawWin32Edge(HDC dc, const RECT& square, int edge, int flags) const {
  // DrawEdge takes a writable rectangle and may shrink it, depending on the flags, so it gets a
  // copy.
  RECT r = square;
  DrawEdge(dc, &r, static_cast<UINT>(edge), static_cast<UINT>(flags));
}

void CButtonBase::DrawColorEdge(HDC dc, const RECT& square, int edge) const {
  DrawPolylineFrame(dc, BTNEDGE_COLOR, square, edge);
}

void CButtonBase::DrawRoundEdge(HDC dc, const RECT& square, int edge) const {
  DrawPolylineFrame(dc, BTNEDGE_ROUND, square, edge);
}

void CButtonBase::DrawFolderEdge(HDC dc, const RECT& square, int edge) const {
  DrawPolylineFrame(dc, BTNEDGE_FOLDER, square, edge);
}

void CButtonBase::DrawColorThinEdge(HDC dc, const RECT& square, int edge) const {
  DrawPolylineFrame(dc, BTNEDGE_COLORTHIN, square, edge);
}

void CButtonBase::DrawPolylineFrame(HDC dc, int edgeType, const RECT& square, int edge) const {
  launcherlogic::Colorref colors[std::extent_v<decltype(m_edgeColors)>];
  std::copy(std::begin(m_edgeColors), std::end(m_edgeColors), colors);
  const std::vector<launcherlogic::FramePolyline> lines =
      launcherlogic::ButtonFramePolylines(edgeType, edge == EDGE_RAISED, FromRect(square), colors);
  std::vector<POINT> points;
  for (const launcherlogic::FramePolyline& line : lines) {
    gdi::ScopedPen pen(CreatePen(PS_SOLID, 1, line.color));
    if (!pen) continue;
    points.clear();
    for (const launcherlogic::Point& p : line.points) points.push_back(POINT{p.x, p.y});
    // Declared after the pen and so destroyed before it: GDI does not delete a pen that is still
    // selected into a device context.
    gdi::ScopedSelect select(dc, pen.Get());
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
}

void CButtonBase::SetIcon(HICON icon, int sourceSize, int size, bool shrink, bool enlarge,
                          bool owned) {
  if (m_picture && icon && m_picture->GetIcon() == icon) {
    // The icon drawn now, handed in again: it must outlive the picture that goes.
    if (m_picture.use_count() == 1) {
      // Ownership is carried over to the new picture: with owned false but the old picture owning
      // the icon, owned becomes true here.
      owned = owned || m_picture->OwnsIcon();
      m_picture->HandOverIcon();
    } else {
      // With two holders, for example, the old picture lives on after the reset below, so even a
      // caller's true is dropped; otherwise two pictures would own one handle.
      owned = false;  // other buttons' picture keeps it
    }
  }
  // Gives up this button's share only; the picture itself goes with its last holder. A null icon
  // therefore just leaves the button without a picture.
  m_picture.reset();
  if (!icon) return;
  m_picture = std::make_shared<CButtonPicture>(icon, owned, sourceSize, size, shrink, enlarge);
}

}  // namespace baselib
