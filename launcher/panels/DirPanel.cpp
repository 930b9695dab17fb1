// The panel window: layout and buttons, painting, the click road, hover, the tick, snapping,
// shrinking to the caption, and opening and closing sub-panels.
#include "DirPanel.h"

#include <windowsx.h>

#include <new>
#include <string>

#include "App.h"
#include "AttachCaptionPlugin.h"
#include "ButtonBase.h"
#include "ButtonInitBlock.h"
#include "CmdButton.h"
#include "CmdDir.h"
#include "CmdNode.h"
#include "DirButton.h"
#include "DirPanelDrawModeNormal.h"
#include "DirPanelDrawModeOpen.h"
#include "DirPanelDrawState.h"
#include "HotEdges.h"
#include "LayeredApi.h"
#include "MonitorPlacement.h"
#include "PanelPaint.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginButton.h"
#include "PluginConst.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "ScopedGdi.h"
#include "SettingClamps.h"
#include "SubPanelPlacement.h"
#include "TopWnd.h"
#include "Translucency.h"
#include "UserException.h"
#include "resource.h"

namespace {

// A colour setting of the live settings (App::Setting fetches them anew at each use: a settings
// update replaces the object).
launcherlogic::Rect FromRect(const RECT& r) {
  return launcherlogic::Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

CDirPanel::CDirPanel(HWND parent, int x, int y, cmdlib::CCmdDir* node, bool root)
    : m_metrics(),
      m_node(node),
      m_captionSize(root ? launcherlogic::ClampCaptionSize(App::Setting(IDS_SCAPTIONSIZE)) : 0),
      m_direction(DIRECTION_AUTO),
      m_pressed(kNoButton),
      m_hovered(nullptr),
      m_shrunk(false),
      m_translucent(false),
      m_savedRect(),
      m_movedOntoMonitor(false),
      m_movedTo(),
      m_captionInstance(nullptr),
      m_drawState(nullptr),
      m_openPainter(nullptr),
      m_normalPainter(nullptr),
      m_animationStep(launcherlogic::kAnimationNoStep),
      m_animationTimer(0),
      m_root(root) {
  if (node) Create(0, parent, x, y, node);
}

CDirPanel::~CDirPanel() {
  // Normally everything went at WM_DESTROY; this covers an object deleted without Destroy.
  ReleaseParts();
}

void CDirPanel::Create(int start, HWND parent, int x, int y, cmdlib::CCmdDir* node) {
  m_node = node;
  if (start == 0) {
    if (!CWndBase::Create(kClassName, kTitle, 0, 1, 1, 20, 20, parent, nullptr, App::Instance(),
                          this)) {
      toollib::UserException error("CWndBase::Create", IDS_ERR_CREATEWINDOW, App::Instance(), 0);
      App::FatalError(error.what());
    }
    m_direction = node ? node->GetParmInt(PARM_DIRECTION) : DIRECTION_AUTO;
    m_shrunk = false;
    m_translucent = false;
    // Borderless: the whole window is the panel's own face. The frame change takes effect with
    // the sizing below, in the same call.
    LONG style = GetWindowLongA(GetHwnd(), GWL_STYLE);
    style = (style & ~WS_CAPTION) | 0x20;
    SetWindowLongA(GetHwnd(), GWL_STYLE, style);
  }

  // Every call reads the layout afresh; sizes are held to the ranges the settings windows allow.
  const int marginX = App::Setting(IDS_SPANELSPACEW);
  const int marginY = App::Setting(IDS_SPANELSPACEH);
  m_metrics = m_root
                  ? launcherlogic::MakeRootPanelMetrics(App::Setting(IDS_SROOTSIZE), m_captionSize,
                                                        marginX, marginY, m_direction)
                  : launcherlogic::MakeSubPanelMetrics(App::Setting(IDS_SOTHERSIZE), marginX,
                                                       marginY, m_direction);

  if (start == 0) {
    m_captionInstance = nullptr;
    if (m_captionSize != 0) CreateCaptionPlugin();
    CreatePainters();
    SetTranslucent(true);
    DragAcceptFiles(GetHwnd(), TRUE);
  } else if (m_normalPainter) {
    m_normalPainter->SetLayout(m_metrics);
    if (m_openPainter) m_openPainter->SetLayout(m_metrics);
  }

  const int count = node ? node->Size() : 0;
  const launcherlogic::Size size = launcherlogic::PanelWindowSize(m_metrics, count);
  SetWindowPos(GetHwnd(), nullptr, x, y, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (start == 0 ? SWP_FRAMECHANGED : 0));
  if (start == 0) KeepStandaloneOnAMonitor();

  ButtonInitBlock block;
  block.owner = GetHwnd();
  block.size = m_metrics.SquareSize();
  ReadButtonLook(App::Settings(), &block);

  for (int i = start < 0 ? 0 : start; i < count; ++i) {
    cmdlib::CCmdNode* child = node->GetCNode(i);
    if (!child) continue;
    const launcherlogic::Point at = launcherlogic::ButtonPosition(m_metrics, i);
    block.index = i;
    block.x = at.x;
    block.y = at.y;
    m_buttons.push_back(nullptr);
    m_buttons.back() = CreateButton(child, block);
    if (child->GetType() == CMDTYPE_DIR && App::Setting(IDS_SSUBPANELCREATE) != 0) {
      BuildSubPanelAtStart(i);
    }
  }
}

baselib::CButtonBase* CDirPanel::CreateButton(cmdlib::CCmdNode* child,
                                              const ButtonInitBlock& block) {
  switch (child->GetType()) {
    case CMDTYPE_ELEM:
      return new CCmdButton(child, block);
    case CMDTYPE_DIR:
      return new CDirButton(child, block);
    default:
      // CMDTYPE_PLUGIN. Without its library it is a plain face that does nothing, so every child
      // still gets a button.
      return new CPluginButton(child, block);
  }
}

void CDirPanel::BuildSubPanelAtStart(int index) {
  CDirButton* button = dynamic_cast<CDirButton*>(GetButton(index));
  cmdlib::CCmdDir* child =
      m_node ? dynamic_cast<cmdlib::CCmdDir*>(m_node->GetCNode(index)) : nullptr;
  if (!button || !child || button->HasPanel()) return;
  if (child->GetParmInt(PARM_HIDELINK) == HIDELINK_STANDALONE) {
    CDirPanel* panel = new CDirPanel(GetHwnd(), child->GetParmInt(PARM_POSX),
                                     child->GetParmInt(PARM_POSY), child, false);
    button->SetPanel(panel);
    panel->Show(SW_SHOW);
    return;
  }
  POINT pos = {0, 0};
  GetSubPanelPos(index, &pos, child->GetParmInt(PARM_DIRECTION), child->Size());
  CDirPanel* panel = new CDirPanel(GetHwnd(), pos.x, pos.y, child, false);
  button->SetPanel(panel);
  // Closed as one closed later is: hidden and disabled, so its button's first click opens it.
  EnableWindow(panel->GetHwnd(), FALSE);
}

void CDirPanel::KeepStandaloneOnAMonitor() {
  m_movedOntoMonitor = false;
  HWND window = GetHwnd();
  RECT rect;
  if (m_root || !m_node || m_node->GetParmInt(PARM_HIDELINK) != HIDELINK_STANDALONE || !window ||
      !GetWindowRect(window, &rect)) {
    return;
  }
  int x = rect.left;
  int y = rect.top;
  KeepOnAMonitor(window, &x, &y);
  if (x == rect.left && y == rect.top) return;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_movedOntoMonitor = true;
  m_movedTo = POINT{x, y};
}

void CDirPanel::CreatePainters() {
  CBmpFile* panelBitmap = g_TopWnd ? g_TopWnd->GetPanelBitmap() : nullptr;
  CBmpFile* captionBitmap = g_TopWnd ? g_TopWnd->GetCaptionBitmap() : nullptr;
  m_normalPainter = new CDirPanelDrawModeNormal;
  m_normalPainter->SetLayout(m_metrics);
  m_normalPainter->SetButtons(&m_buttons);
  m_normalPainter->SetBitmaps(panelBitmap, captionBitmap);
  m_normalPainter->SetCaptionByPlugin(m_captionInstance != nullptr);
  m_drawState = new CDirPanelDrawState;
  m_drawState->SetMode(m_normalPainter);
  if (App::Setting(IDS_SPANELANIM) != 0) {
    m_openPainter = new CDirPanelDrawModeOpen;
    m_openPainter->SetLayout(m_metrics);
    m_openPainter->SetButtons(&m_buttons);
    m_openPainter->SetBitmaps(panelBitmap, captionBitmap);
    m_openPainter->SetCaptionByPlugin(m_captionInstance != nullptr);
  }
}

void CDirPanel::CreateCaptionPlugin() {
  // Without an instance the painters paint the strip themselves.
  m_captionInstance = AttachCaptionPlugin(GetHwnd(), App::Settings(), m_direction, m_captionSize,
                                          m_metrics.CaptionCellSize());
}

baselib::CButtonBase* CDirPanel::GetButton(int index) const {
  if (index < 0 || index >= GetButtonCount()) return nullptr;
  return m_buttons[static_cast<std::size_t>(index)];
}

CDirPanel* CDirPanel::GetSubPanel(int index) const {
  baselib::CButtonBase* button = GetButton(index);
  if (!button || button->GetKind() != BTNKIND_DIR) return nullptr;
  return static_cast<CDirButton*>(button)->GetPanel();
}

LRESULT CDirPanel::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      On_Destroy();
      return 0;
    case WM_PAINT:
      On_Paint();
      return 0;
    case WM_SETCURSOR:
      RestoreFromCaption(wParam, lParam);
      if (wParam != 0) DefWindowProcA(window, message, wParam, lParam);
      return 0;
    case WM_ERASEBKGND:
      // The painters cover the whole window; erasing first would only flicker.
      return 0;
    case WM_WINDOWPOSCHANGING:
      SnapToEdge(reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return On_NcHitTest(wParam, lParam);
    case WM_NCLBUTTONDOWN:
      if (On_NcLButtonDown(lParam)) return 0;
      break;  // beside the buttons: the platform drags the panel
    case WM_NCLBUTTONUP:
      On_NcLButtonUp();
      return 0;
    case WM_NCRBUTTONDOWN:
      On_NcRButtonDown(lParam);
      return 0;
    case WM_TIMER:
      On_Timer(wParam);
      return 0;
    case WM_DROPFILES:
      On_DropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_NEWPANEL:
      On_NewPanel(lParam);
      return 0;
    case WM_CLOSEPANEL:
      On_ClosePanel();
      return 0;
    case WM_HIDECHILDPANELS:
      On_HideChildPanels();
      return 0;
    case WM_PANELCHGICON:
      return On_ChgIcon(wParam, lParam);
    case WM_PANELREDRAW:
      On_PanelRedraw(wParam);
      return 0;
    case WM_GETROOTNODE:
      return On_GetRootNode();
    case WM_GETPLUGINMODULE:
      return On_GetPluginModule(wParam);
    default:
      break;
  }
  return CWndBase::WndProc(window, message, wParam, lParam);
}

void CDirPanel::StorePlace() {
  HWND window = GetHwnd();
  // A standalone sub-panel keeps its place in its node; App::Save stores it in the data file. A
  // panel the launcher moved onto a monitor and the user left there keeps the stored place: the
  // display it belongs to may come back.
  if (!m_root && m_node && m_node->GetParmInt(PARM_HIDELINK) == HIDELINK_STANDALONE && window) {
    RECT rect;
    if (GetWindowRect(window, &rect) &&
        !(m_movedOntoMonitor && rect.left == m_movedTo.x && rect.top == m_movedTo.y)) {
      m_node->SetParmInt(PARM_POSX, rect.left);
      m_node->SetParmInt(PARM_POSY, rect.top);
    }
  }
}

void CDirPanel::StorePlaces() {
  StorePlace();
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (CDirPanel* sub = GetSubPanel(i)) sub->StorePlaces();
  }
}

void CDirPanel::On_Destroy() {
  HWND window = GetHwnd();
  StorePlace();
  if (m_animationTimer && window) KillTimer(window, m_animationTimer);
  m_animationTimer = 0;
  ReleaseParts();
}

void CDirPanel::ReleaseParts() {
  delete m_captionInstance;
  m_captionInstance = nullptr;
  m_hovered = nullptr;
  m_pressed = kNoButton;
  // A panel button takes its sub-panel with it (at WM_DESTROY its window is gone already: owned
  // windows are destroyed before their owner). The list is emptied first, so that nothing the
  // deletions run finds a button half gone.
  std::vector<baselib::CButtonBase*> buttons;
  buttons.swap(m_buttons);
  for (baselib::CButtonBase* button : buttons) delete button;
  delete m_drawState;
  m_drawState = nullptr;
  delete m_normalPainter;
  m_normalPainter = nullptr;
  delete m_openPainter;
  m_openPainter = nullptr;
}

void CDirPanel::On_Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(GetHwnd(), &paint);
  if (!dc) return;
  RECT client;
  GetClientRect(GetHwnd(), &client);
  if (m_drawState) m_drawState->Draw(dc, &client, m_animationStep);
  if (m_captionInstance) {
    // The caption plug-in paints over the strip the painter left to it.
    App::CallScope busy;
    m_captionInstance->Draw(dc);
  }
  EndPaint(GetHwnd(), &paint);
}

void CDirPanel::On_Timer(UINT_PTR id) {
  if (id != IDT_PANELANIM) return;
  const launcherlogic::AnimationTick tick = launcherlogic::NextAnimationStep(m_animationStep);
  m_animationStep = tick.step;
  if (tick.finished) {
    KillTimer(GetHwnd(), m_animationTimer ? m_animationTimer : IDT_PANELANIM);
    m_animationTimer = 0;
    if (m_drawState) m_drawState->SetMode(m_normalPainter);
  }
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

void CDirPanel::StartOpenAnimation() {
  if (App::Setting(IDS_SPANELANIM) == 0 || !m_openPainter || !m_drawState) return;
  m_drawState->SetMode(m_openPainter);
  m_animationStep = launcherlogic::kAnimationFirstStep;
  if (m_animationTimer) KillTimer(GetHwnd(), m_animationTimer);
  m_animationTimer = SetTimer(GetHwnd(), IDT_PANELANIM, kPanelAnimationPeriodMs, nullptr);
  if (!m_animationTimer) {
    // No timer, no animation: the panel shows its final picture at once.
    m_animationStep = 1;
    m_drawState->SetMode(m_normalPainter);
  }
}

LRESULT CDirPanel::On_NcHitTest(WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = DefWindowProcA(GetHwnd(), WM_NCHITTEST, wParam, lParam);
  if (hit != HTCLIENT) return hit;
  if (g_TopWnd) g_TopWnd->ArmIdle();
  if (m_translucent) SetTranslucent(false);
  const POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!OnHover(screen)) {
    if (g_TopWnd) g_TopWnd->HideTooltip();
    HideChildPanels();
  }
  // Mouse buttons then arrive as non-client messages, and a press beside the buttons drags.
  return HTCAPTION;
}

bool CDirPanel::OnHover(POINT screen) {
  POINT client = screen;
  ScreenToClient(GetHwnd(), &client);
  int index = 0;
  baselib::CButtonBase* button = HitButton(client, &index, 0);
  if (!button) return false;

  if (App::Setting(IDS_SREVBUTTON) != 0 && App::Setting(IDS_SFLATBUTTON) == 0 &&
      button != m_hovered) {
    gdi::ScopedWindowDC dc(GetHwnd());
    if (dc) {
      button->DrawSelected(dc.Get());
      if (m_hovered) m_hovered->DrawRaised(dc.Get());
    }
    m_hovered = button;
  }
  if (App::Setting(IDS_SBUTTONDISP) == 1 && g_TopWnd) {
    RECT window;
    GetWindowRect(GetHwnd(), &window);
    const launcherlogic::Point at =
        launcherlogic::TooltipAnchor(m_metrics, FromRect(window), index);
    std::string text;
    {
      // A plug-in button asks its plug-in for the text.
      App::CallScope busy;
      text = button->GetTipText();
    }
    g_TopWnd->ShowTooltip(text.c_str(), at.x, at.y);
  }
  if (App::Setting(IDS_SPOINTOPEN) != 0) {
    // Re-fetched: the tip text call above ran plug-in code.
    baselib::CButtonBase* pointed = GetButton(index);
    if (pointed && pointed->GetKind() == BTNKIND_DIR) pointed->Click();  // only posts WM_NEWPANEL
  }
  return true;
}

baselib::CButtonBase* CDirPanel::HitButton(POINT client, int* index, int kind) const {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    baselib::CButtonBase* button = m_buttons[i];
    if (!button || !button->HitTest(client.x, client.y)) continue;
    if (kind != 0 && button->GetKind() != kind) continue;
    if (index) *index = static_cast<int>(i);
    return button;
  }
  return nullptr;
}

bool CDirPanel::On_NcLButtonDown(LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(GetHwnd(), &point);
  int index = 0;
  baselib::CButtonBase* button = HitButton(point, &index, 0);
  if (!button) return false;
  m_pressed = index;
  gdi::ScopedWindowDC dc(GetHwnd());
  if (dc) button->DrawSunken(dc.Get());
  return true;
}

void CDirPanel::On_NcLButtonUp() {
  if (m_pressed == kNoButton) return;
  const int index = m_pressed;
  m_pressed = kNoButton;
  baselib::CButtonBase* button = GetButton(index);
  if (!button) return;
  const int kind = button->GetKind();
  const RECT square = button->GetRect();
  {
    // The click may run a modal loop; a rebuild asked for meanwhile waits for this scope, so this
    // panel and its owners stay alive until the handling below is done.
    App::CallScope busy;
    button->Click();
  }
  InvalidateRect(GetHwnd(), &square, TRUE);
  if (App::Setting(IDS_SNOCLOSE) == 0 && kind != BTNKIND_DIR) {
    SendMessageA(GetParentHwnd(), WM_HIDECHILDPANELS, 0, 0);
  }
}

void CDirPanel::On_NcRButtonDown(LPARAM lParam) {
  if (g_TopWnd) {
    g_TopWnd->ShowPanelMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), m_captionSize, m_node);
  }
}

void CDirPanel::OnTick() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i]) m_buttons[i]->OnTick();
  }
  if (m_captionInstance) {
    // The caption instance gets every tick, without being asked.
    App::CallScope busy;
    m_captionInstance->OnTick();
  }

  POINT cursor;
  if (!GetCursorPos(&cursor)) return;
  ScreenToClient(GetHwnd(), &cursor);
  if (m_pressed != kNoButton) {
    baselib::CButtonBase* pressed = GetButton(m_pressed);
    if (!pressed || !pressed->HitTest(cursor.x, cursor.y)) {
      m_pressed = kNoButton;
      if (pressed) {
        const RECT square = pressed->GetRect();
        InvalidateRect(GetHwnd(), &square, TRUE);
      }
    }
  }
  if (m_hovered && !m_hovered->HitTest(cursor.x, cursor.y)) {
    gdi::ScopedWindowDC dc(GetHwnd());
    if (dc) m_hovered->DrawRaised(dc.Get());
    m_hovered = nullptr;
  }
}

void CDirPanel::SnapToEdge(WINDOWPOS* pos) {
  if (!pos || m_captionSize <= 0 || App::Setting(IDS_SAJST) == 0) return;
  RECT current = {0, 0, 0, 0};
  GetWindowRect(GetHwnd(), &current);
  RECT desktop = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &desktop);
  launcherlogic::WindowPosRequest request;
  request.x = pos->x;
  request.y = pos->y;
  request.cx = pos->cx;
  request.cy = pos->cy;
  request.flags = pos->flags;
  if (launcherlogic::SnapToEdge(&request, FromRect(current), FromRect(desktop))) {
    pos->x = request.x;
    pos->y = request.y;
  }
}

void CDirPanel::ShrinkToCaption() {
  if (m_shrunk || !GetHwnd()) return;
  m_shrunk = true;
  GetWindowRect(GetHwnd(), &m_savedRect);
  const launcherlogic::Size size = launcherlogic::CaptionOnlySize(m_metrics);
  MoveWindow(GetHwnd(), m_savedRect.left, m_savedRect.top, size.cx, size.cy, TRUE);
  // A window that shrinks keeps the pixels of the part that stays; the frame must be drawn anew
  // around the strip, so the whole strip is painted now.
  InvalidateRect(GetHwnd(), nullptr, FALSE);
  UpdateWindow(GetHwnd());
}

void CDirPanel::RestoreFromCaption(WPARAM wParam, LPARAM lParam) {
  if (!m_shrunk) return;
  m_shrunk = false;
  RECT now = {0, 0, 0, 0};
  GetWindowRect(GetHwnd(), &now);
  POINT corner = {now.left, now.top};
  switch (launcherlogic::RestoreActionFor(wParam != 0, LOWORD(lParam))) {
    case launcherlogic::RestoreAction::MoveCursorToPanel:
      SetCursorPos(corner.x, corner.y);
      break;
    case launcherlogic::RestoreAction::MovePanelToCursor:
      GetCursorPos(&corner);
      break;
    case launcherlogic::RestoreAction::InPlace:
      break;
  }
  MoveWindow(GetHwnd(), corner.x, corner.y, m_savedRect.right - m_savedRect.left,
             m_savedRect.bottom - m_savedRect.top, TRUE);
  // The strip's pixels still hold the shrunk panel's frame: the whole panel is painted now.
  InvalidateRect(GetHwnd(), nullptr, FALSE);
  UpdateWindow(GetHwnd());
}

void CDirPanel::SetTranslucent(bool on) {
  if (!GetHwnd()) return;
  const CParm& settings = App::Settings();
  launcherlogic::TranslucencySettings values;
  values.panelAlpha = settings.GetParmInt(IDS_SPANELALPHA);
  values.autoAlpha = settings.GetParmInt(IDS_SAUTOALPHA) != 0;
  values.useColorKey = settings.GetParmInt(IDS_SCOLORKEYFLG) != 0;
  values.colorKey = static_cast<launcherlogic::Colorref>(settings.GetParmInt(IDS_SCOLORKEY));
  const launcherlogic::LayeredAttributes plan =
      launcherlogic::PlanTranslucency(on, values, &m_translucent);
  if (!plan.apply) return;
  const LONG exStyle = GetWindowLongA(GetHwnd(), GWL_EXSTYLE);
  if (!(exStyle & WS_EX_LAYERED)) SetWindowLongA(GetHwnd(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  // Bound at run time: where the platform lacks layered windows the panel keeps only the style.
  const CLayeredApi layered;
  layered.SetAttributes(GetHwnd(), static_cast<COLORREF>(plan.key), static_cast<BYTE>(plan.alpha),
                        plan.flags);
}

void CDirPanel::GetSubPanelPos(int index, POINT* out, int direction, int count) const {
  if (!out) return;
  RECT window = {0, 0, 0, 0};
  GetWindowRect(GetHwnd(), &window);
  RECT desktop = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const launcherlogic::PanelMetrics sub = launcherlogic::MakeSubPanelMetrics(
      App::Setting(IDS_SOTHERSIZE), App::Setting(IDS_SPANELSPACEW), App::Setting(IDS_SPANELSPACEH),
      direction);
  const launcherlogic::Point at = launcherlogic::SubPanelPosition(
      m_metrics, FromRect(window), index, sub, count, FromRect(desktop));
  out->x = at.x;
  out->y = at.y;
}

void CDirPanel::On_NewPanel(LPARAM lParam) {
  if (!m_node || lParam < 0 || lParam >= static_cast<LPARAM>(m_buttons.size())) return;
  const int index = static_cast<int>(lParam);
  cmdlib::CCmdNode* node = m_node->GetCNode(index);
  if (!node || node->GetType() != CMDTYPE_DIR) return;
  cmdlib::CCmdDir* child = dynamic_cast<cmdlib::CCmdDir*>(node);
  CDirButton* button = dynamic_cast<CDirButton*>(GetButton(index));
  if (!child || !button) return;

  POINT pos = {child->GetParmInt(PARM_POSX), child->GetParmInt(PARM_POSY)};
  if (child->GetParmInt(PARM_HIDELINK) != HIDELINK_STANDALONE) {
    GetSubPanelPos(index, &pos, child->GetParmInt(PARM_DIRECTION), child->Size());
  }

  CDirPanel* panel = button->GetPanel();
  if (panel) {
    HWND window = panel->GetHwnd();
    // Open already: neither moved nor brought forward.
    if (!window || IsWindowEnabled(window)) return;
    HideChildPanels();
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    MoveWindow(window, pos.x, pos.y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    panel->KeepStandaloneOnAMonitor();
    EnableWindow(window, TRUE);
  } else {
    HideChildPanels();
    panel = new CDirPanel(GetHwnd(), pos.x, pos.y, child, false);
    button->SetPanel(panel);
  }
  panel->Show(SW_SHOW);
  panel->StartOpenAnimation();
}

void CDirPanel::HideChildPanels() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    baselib::CButtonBase* button = m_buttons[i];
    if (!button || button->GetKind() != BTNKIND_DIR) continue;
    CDirPanel* panel = static_cast<CDirButton*>(button)->GetPanel();
    if (panel && panel->GetHwnd()) SendMessageA(panel->GetHwnd(), WM_CLOSEPANEL, 0, 0);
  }
}

void CDirPanel::On_ClosePanel() {
  HideChildPanels();
  if (m_root || !m_node || m_node->GetParmInt(PARM_HIDELINK) == HIDELINK_STANDALONE) return;
  EnableWindow(GetHwnd(), FALSE);
  ShowWindow(GetHwnd(), SW_HIDE);
}

void CDirPanel::On_HideChildPanels() {
  HideChildPanels();
  if (m_captionSize == 0) SendMessageA(GetParentHwnd(), WM_HIDECHILDPANELS, 0, 0);
}

void CDirPanel::On_PanelRedraw(WPARAM index) {
  gdi::ScopedWindowDC dc(GetHwnd());
  if (!dc) return;
  if (static_cast<int>(index) == PLUGIN_INDEX_CAPTION) {
    if (m_captionInstance) {
      App::CallScope busy;
      m_captionInstance->Draw(dc.Get());
    }
    return;
  }
  if (index < m_buttons.size() && m_buttons[index]) m_buttons[index]->DrawRaised(dc.Get());
}

LRESULT CDirPanel::On_ChgIcon(WPARAM index, LPARAM state) {
  // Only a plug-in of this thread may ask; and only a plug-in button has an icon to reload. A
  // request for any other button is ignored rather than taken as fatal: a plug-in run through
  // another panel can send it in good faith.
  if (InSendMessage() || index >= m_buttons.size()) return 0;
  CPluginButton* button = dynamic_cast<CPluginButton*>(m_buttons[index]);
  if (!button) return 0;
  button->LoadPluginIcon(static_cast<int>(state));
  const RECT square = button->GetRect();
  InvalidateRect(GetHwnd(), &square, TRUE);
  return 0;
}

LRESULT CDirPanel::On_GetRootNode() {
  // A pointer into this process means nothing to another thread or process.
  if (InSendMessage() || !g_App) return 0;
  return reinterpret_cast<LRESULT>(g_App->GetRoot());
}

LRESULT CDirPanel::On_GetPluginModule(WPARAM name) {
  // wParam points to text in the sender's memory: only a sender of this thread can mean it.
  if (InSendMessage() || !name || !g_App || !g_App->GetPluginList()) return 0;
  const char* text = reinterpret_cast<const char*>(name);
  return reinterpret_cast<LRESULT>(g_App->GetPluginList()->GetModule(text));
}
