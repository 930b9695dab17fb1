// The design preview: the sample tree, its buttons and painters rebuilt from the settings copy,
// and the painting of the sample panels, caption plug-in and tool tip.
#include "SampleView.h"

#include "AttachCaptionPlugin.h"
#include "ButtonBase.h"
#include "ButtonInitBlock.h"
#include "CBmpFile.h"
#include "CmdButton.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "DirButton.h"
#include "DirPanelDrawModeNormal.h"
#include "ModuleHelpers.h"
#include "PanelLayout.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginInstance.h"
#include "ToolTipDraw.h"

namespace {

// Client coordinates of the sample root panel's top left corner. Button positions, both panel
// rectangles and the plug-in's drawing offset are all counted from here, so moving the sample
// means changing only these two.
const int kOriginX = 15;
const int kOriginY = 20;
const COLORREF kBackground = RGB(0, 128, 128);  // 0x808000: a dark teal

}  // namespace

// Until the first Rebuild the painters and the tool tip are null, so a paint shows just the
// background.
CSampleView::CSampleView(HWND parent, int x, int y, int width, int height)
    : m_originX(kOriginX),
      m_originY(kOriginY),
      m_settings(nullptr),
      m_tree(nullptr),
      m_rootPainter(nullptr),
      m_rowPainter(nullptr),
      m_panelBitmap(nullptr),
      m_captionBitmap(nullptr),
      m_captionInstance(nullptr),
      m_toolTip(nullptr),
      m_captionSize(-1),
      m_cellWidth(-1),
      m_panelBitmapRefused(false),
      m_captionBitmapRefused(false),
      m_rebuildCount(0) {
  HWND window = Create(kClassName, "Sample Panel", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, 10, 10,
                       parent, nullptr, GetModuleHandleA(nullptr), this);
  if (!window) return;
  // A changed style does not by itself recompute the client area. The MoveWindow below does, as it
  // takes the window from its first size of 10 by 10 to the real one, so it has to come after the
  // style is set.
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  SetWindowLongPtrA(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_BORDER | WS_DLGFRAME));
  MoveWindow(window, x, y, width, height, TRUE);
}

// Clear leaves the caption instance alone because it outlives rebuilds, so it is deleted
// separately here.
CSampleView::~CSampleView() {
  Clear();
  delete m_captionInstance;
}

// Drops everything a rebuild makes anew. Each pointer is nulled after its delete, so a second call
// does no harm and On_Paint skips what is gone. The caption instance and m_settings stay.
void CSampleView::Clear() {
  delete m_tree;
  m_tree = nullptr;
  delete m_panelBitmap;
  m_panelBitmap = nullptr;
  delete m_captionBitmap;
  m_captionBitmap = nullptr;
  // Each painter was given the address of a button vector, so it goes before that vector's buttons
  // are deleted.
  delete m_rootPainter;
  m_rootPainter = nullptr;
  for (baselib::CButtonBase* button : m_rootButtons) delete button;
  m_rootButtons.clear();
  delete m_rowPainter;
  m_rowPainter = nullptr;
  for (baselib::CButtonBase* button : m_rowButtons) delete button;
  m_rowButtons.clear();
  delete m_toolTip;
  m_toolTip = nullptr;
}

// Needs m_settings set and the old bitmaps already cleared, since it overwrites both pointers. An
// empty name means no bitmap and is not a refusal. A name whose file yields no size sets the
// refused flag, though the object is still kept and handed to the painters.
void CSampleView::LoadBitmaps() {
  m_panelBitmapRefused = false;
  m_captionBitmapRefused = false;
  HDC dc = GetDC(GetHwnd());
  if (!dc) return;
  int size[2];
  const std::string panel = m_settings->GetParmString(IDS_SPANELBITMAP);
  if (!panel.empty()) {
    m_panelBitmap = new CBmpFile(dc, panel.c_str());
    m_panelBitmapRefused = !m_panelBitmap->GetSize(size);
  }
  const std::string caption = m_settings->GetParmString(IDS_SCAPTIONBITMAP);
  if (!caption.empty()) {
    m_captionBitmap = new CBmpFile(dc, caption.c_str());
    m_captionBitmapRefused = !m_captionBitmap->GetSize(size);
  }
  ReleaseDC(GetHwnd(), dc);
}

// Builds in the order of need: bitmaps, tree, buttons, caption instance, painters, tool tip. Null
// settings leave an empty preview but still count as a rebuild. Nothing is repainted here; the
// caller follows with Redraw.
void CSampleView::Rebuild(CParm* settings) {
  Clear();
  ++m_rebuildCount;
  if (!settings) return;
  m_settings = settings;
  LoadBitmaps();
  m_originX = kOriginX;
  m_originY = kOriginY;

  const std::string readme = GetModuleDir() + "Readme.txt";
  m_tree = new cmdlib::CCmdDir("Dir1", "Auto", "0", "", "", "", "");
  // The order of these pushes matters: the loops below take children 0 to 2 for the root column
  // and 3 and 4 for the row.
  m_tree->PushCNode(new cmdlib::CCmdDir("PANEL", "Auto", "0", "", "", "", ""));
  m_tree->PushCNode(new cmdlib::CCmdElem("C:\\", "C:\\", "", "", "Normal", "0", ""));
  m_tree->PushCNode(new cmdlib::CCmdElem("Tavrin.exe", readme.c_str(), "", "", "Normal", "0", ""));
  m_tree->PushCNode(new cmdlib::CCmdElem("C:\\", "C:\\", "", "", "Normal", "0", ""));
  m_tree->PushCNode(new cmdlib::CCmdElem("Readme.txt", readme.c_str(), "", "", "Normal", "0", ""));

  const CParm& s = *settings;
  // The preview lays itself out with the same held values the panels use.
  const launcherlogic::PanelMetrics root = launcherlogic::MakeRootPanelMetrics(
      s.GetParmInt(IDS_SROOTSIZE), s.GetParmInt(IDS_SCAPTIONSIZE), s.GetParmInt(IDS_SPANELSPACEW),
      s.GetParmInt(IDS_SPANELSPACEH), 0);
  const launcherlogic::PanelMetrics row = launcherlogic::MakeSubPanelMetrics(
      s.GetParmInt(IDS_SOTHERSIZE), s.GetParmInt(IDS_SPANELSPACEW), s.GetParmInt(IDS_SPANELSPACEH),
      3);
  // Both panels are placed with the root's margins W and H; only the button size S is the row's
  // own. On_Paint derives the same short names from the painters' layouts, so a change to the
  // geometry has to be made in both places.
  const int W = root.marginX, H = root.marginY, T = root.captionSize, R = root.buttonSize,
            S = row.buttonSize;

  ButtonInitBlock block;
  block.owner = GetHwnd();
  block.index = 0;
  ReadButtonLook(s, &block);

  block.size = R + 4;
  block.x = kOriginX + W;
  // One step is a button of R + 4 with the margin H above and below. With R = 32, H = 2 and T = 12
  // the step is 40 and the buttons start at y = 34, 74 and 114.
  const int rootStep = R + 2 * H + 4;
  for (int i = 0; i < 3; ++i) {
    block.y = kOriginY + T + H + i * rootStep;
    cmdlib::CCmdNode* node = m_tree->GetCNode(i);
    if (i == 0) {
      m_rootButtons.push_back(new CDirButton(node, block));
    } else {
      m_rootButtons.push_back(new CCmdButton(node, block));
    }
  }
  // The same block is reused for the row, so whatever differs from the root column must be set
  // again. With W = 2, R = 32 and S = 16 the two buttons start at x = 50 and 74.
  block.size = S + 4;
  block.y = kOriginY + T + H + 5;
  for (int i = 0; i < 2; ++i) {
    block.x = kOriginX + 2 * W + R - 1 + i * (S + 2 * W + 4);
    m_rowButtons.push_back(new CCmdButton(m_tree->GetCNode(3 + i), block));
  }

  const int cellWidth = R + 2 * W + 4;
  const std::string pluginName = s.GetParmString(IDS_SCAPTIONPLUGIN);
  // Attaching again is limited to a changed name, caption size or cell width; other settings leave
  // the running instance as it is. While there is no instance, each rebuild tries again.
  if (!m_captionInstance || T != m_captionSize || cellWidth != m_cellWidth ||
      pluginName != m_pluginName) {
    delete m_captionInstance;
    m_captionInstance = AttachCaptionPlugin(GetHwnd(), s, 0, T, cellWidth);
    m_captionSize = T;
    m_cellWidth = cellWidth;
    m_pluginName = pluginName;
  }

  m_rootPainter = new CDirPanelDrawModeNormal;
  m_rootPainter->SetLayout(root);
  m_rootPainter->SetButtons(&m_rootButtons);
  m_rootPainter->SetSettings(m_settings);
  m_rootPainter->SetBitmaps(m_panelBitmap, m_captionBitmap);
  m_rootPainter->SetCaptionByPlugin(m_captionInstance != nullptr);
  m_rowPainter = new CDirPanelDrawModeNormal;
  m_rowPainter->SetLayout(row);
  m_rowPainter->SetButtons(&m_rowButtons);
  m_rowPainter->SetSettings(m_settings);
  m_rowPainter->SetBitmaps(m_panelBitmap, m_captionBitmap);
  m_rowPainter->SetCaptionByPlugin(m_captionInstance != nullptr);

  m_toolTip = new CToolTipDraw;
  m_toolTip->Init(s.GetParmString(IDS_STOOLTIPFONT).c_str(), s.GetParmInt(IDS_STOOLTIPFONTSIZE),
                  static_cast<COLORREF>(s.GetParmInt(IDS_STOOLTIPCOLOR)),
                  s.GetParmInt(IDS_STOOLTIPEDGE));
}

// Only marks the window as needing paint; the drawing happens when WM_PAINT arrives.
void CSampleView::Redraw() {
  if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

LRESULT CSampleView::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      On_Paint();
      DefWindowProcA(window, message, wParam, lParam);
      return 0;
    case WM_CREATE:
    case WM_DESTROY:
    // On_Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND:
      return 0;
    default:
      // A caption plug-in's repaint request and every other message: the platform's default.
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Paints from back to front: background, root panel, sub-panel over the root's right edge, caption
// plug-in, tool tip.
void CSampleView::On_Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(GetHwnd(), &paint);
  if (!dc) return;
  RECT client = {0, 0, 0, 0};
  GetClientRect(GetHwnd(), &client);
  if (HBRUSH teal = CreateSolidBrush(kBackground)) {
    FillRect(dc, &client, teal);
    DeleteObject(teal);
  }
  if (m_rootPainter && m_rowPainter && m_settings) {
    const launcherlogic::PanelMetrics& root = m_rootPainter->GetLayout();
    const launcherlogic::PanelMetrics& row = m_rowPainter->GetLayout();
    const int W = root.marginX, H = root.marginY, T = root.captionSize, R = root.buttonSize,
              S = row.buttonSize;
    // These rectangles must enclose the buttons placed in Rebuild. With W = H = 2, R = 32 and T =
    // 12 the root panel spans (15, 20) to (55, 152), and its last button ends at y = 150, one
    // margin above the bottom.
    const RECT rootRect = {kOriginX, kOriginY, kOriginX + 2 * W + R + 4,
                           kOriginY + T + 3 * (R + 2 * H + 4)};
    m_rootPainter->Draw(dc, &rootRect, 0);
    const RECT rowRect = {kOriginX + W + R - 1, kOriginY + T + 5, kOriginX + 5 * W + 2 * S + R + 7,
                          kOriginY + T + S + 2 * H + 9};
    m_rowPainter->Draw(dc, &rowRect, 0);
    if (m_captionInstance) {
      POINT origin = {0, 0};
      GetWindowOrgEx(dc, &origin);
      // Shifts the coordinates so that what the plug-in draws at (0, 0) lands on the root panel's
      // corner: an origin of (0, 0) becomes (-15, -20). The old origin is put back afterwards, or
      // the tool tip would be shifted too.
      SetWindowOrgEx(dc, origin.x - m_originX, origin.y - m_originY, nullptr);
      m_captionInstance->Draw(dc);
      SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    }
  }
  if (m_toolTip) {
    const RECT extent = m_toolTip->Measure(GetHwnd(), "Sample");
    // The tip is 2 pixels larger than the measured text each way: an extent of 40 by 14 gives a
    // box of 42 by 16.
    const RECT tip = {115, 165, 117 + (extent.right - extent.left),
                      167 + (extent.bottom - extent.top)};
    m_toolTip->Paint(dc, &tip);
  }
  EndPaint(GetHwnd(), &paint);
}
