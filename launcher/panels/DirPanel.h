// The window of one panel (class "TavrinPanel"): its buttons in a column or a row, the click road,
// hover, the opening and closing of sub-panels, snapping the root panel to the screen edges and
// shrinking it to its caption strip.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "PanelLayout.h"
#include "RefusedNames.h"
#include "WndBase.h"

class CDirPanelDrawModeNormal;
class CDirPanelDrawModeOpen;
class CDirPanelDrawState;
class CPluginInstance;
struct ButtonInitBlock;
namespace baselib {
class CButtonBase;
}
namespace cmdlib {
class CCmdDir;
class CCmdNode;
}  // namespace cmdlib

// Lifetime: the owner (the top window for the root panel, the CDirButton that opened it for a
// sub-panel) calls Destroy and then deletes the object. The panel owns its buttons, painters and
// caption instance and frees them in its WM_DESTROY handling; its node is not owned (the tree
// outlives the panels). A sub-panel's window is owned by the window of the panel that opened it,
// so destroying a panel destroys the windows of every sub-panel below it first.
//
// Everything runs on the window thread. A button's click can run a modal loop (the "Input Parm"
// box, a plug-in's dialog): it runs inside an App::CallScope, so a rebuild asked for meanwhile
// waits until the click has returned and this panel is no longer on the stack.
class CDirPanel : public baselib::CWndBase {
 public:
  static constexpr const char* kClassName = "TavrinPanel";
  static constexpr const char* kTitle = "Tavrin Panel";
  // `pressed` when no button is pressed.
  static constexpr int kNoButton = 999;

  // The panel over `node` (the root panel when `root`), owned by `parent`, at (x, y); with a
  // non-null node the window is made at once (Create(0, ...)). A window that cannot be made ends
  // the program through the "Tavrin Exception" box.
  CDirPanel(HWND parent, int x, int y, cmdlib::CCmdDir* node, bool root);
  ~CDirPanel() override;

  // With start 0 makes the window and the painters; in every case sizes the window for all the
  // node's children and builds the buttons from index `start` on (dropped files append children
  // and call it with the first new index).
  void Create(int start, HWND parent, int x, int y, cmdlib::CCmdDir* node);

  // The one-second tick: every button (a panel button passes it to its sub-panel), the caption
  // instance, then a press or highlight the pointer has left is forgotten.
  void OnTick();
  // WM_CLOSEPANEL to every built sub-panel of this panel, open or not.
  void HideChildPanels();
  // The screen position of a linked sub-panel with `direction` and `count` buttons for button
  // `index` of this panel, held inside the desktop.
  void GetSubPanelPos(int index, POINT* out, int direction, int count) const;
  // The idle action: the panel keeps only its caption strip; the next WM_SETCURSOR restores it.
  void ShrinkToCaption();
  // Layered-window opacity and colour key from the settings (on: the idle/initial state).
  void SetTranslucent(bool on);
  // Stores the place of every standalone sub-panel from this panel down in its node, as each
  // does when it is destroyed: for a save while the panels must stay (a session end during a
  // dialog or a menu).
  void StorePlaces();
  // Starts the opening animation when it is switched on (a sub-panel shown by WM_NEWPANEL).
  void StartOpenAnimation();

  // The first button in list order that holds the client point and, when kind is not 0, is of
  // that kind; its list position goes to *index. Null when none.
  baselib::CButtonBase* HitButton(POINT client, int* index, int kind) const;
  // The hover actions for the screen point: highlight, tool tip, opening on pointing. False when
  // the point is over no button.
  bool OnHover(POINT screen);

  // Dropped files (DirPanelDrop.cpp). RunWithDroppedFiles runs the command button's command once
  // with the paths after its option, after the dropped-file dialog unless IDS_SONDROPFILE is on;
  // true when the files are to be added as buttons instead. AddDroppedFiles appends one command
  // node and button per file (its Value the plain path, its name from the file's long name) to
  // this panel and its node.
  bool RunWithDroppedFiles(baselib::CButtonBase* button, const std::vector<std::string>& paths);
  void AddDroppedFiles(const std::vector<launcherlogic::TakenName>& files);

  int GetCaptionSize() const { return m_captionSize; }
  cmdlib::CCmdDir* GetNode() const { return m_node; }
  bool IsRoot() const { return m_root; }
  bool IsShrunk() const { return m_shrunk; }
  bool IsTranslucent() const { return m_translucent; }
  int GetPressed() const { return m_pressed; }
  int GetAnimationStep() const { return m_animationStep; }
  const launcherlogic::PanelMetrics& GetMetrics() const { return m_metrics; }
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  // The root panel's caption plug-in instance, or null.
  CPluginInstance* GetCaptionInstance() const { return m_captionInstance; }
  baselib::CButtonBase* GetButton(int index) const;
  // The sub-panel of button `index` once built, else null.
  CDirPanel* GetSubPanel(int index) const;

 protected:
  LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The button for a child node by its type; every child gets one, so that list position, button
  // index and child index stay the same.
  baselib::CButtonBase* CreateButton(cmdlib::CCmdNode* child, const ButtonInitBlock& block);
  // With sub-panels built at start: the sub-panel of panel-node child `index`.
  void BuildSubPanelAtStart(int index);
  void CreatePainters();
  // A standalone sub-panel whose place lies on no monitor moves onto the nearest monitor's work
  // area, and remembers where, so that its node keeps the stored place until the user moves it.
  void KeepStandaloneOnAMonitor();
  // The caption plug-in's instance of the root panel (IDS_SCAPTIONPLUGIN); none when unset.
  void CreateCaptionPlugin();

  // Frees the caption instance, the buttons (and with them their sub-panels) and the painters,
  // and forgets the hovered and pressed button. Once at WM_DESTROY; again, finding nothing, when
  // the object is deleted.
  void ReleaseParts();

  // This panel's place into its node, when it is a standalone sub-panel.
  void StorePlace();
  void On_Destroy();
  void On_Paint();
  void On_Timer(UINT_PTR id);
  LRESULT On_NcHitTest(WPARAM wParam, LPARAM lParam);
  bool On_NcLButtonDown(LPARAM lParam);
  void On_NcLButtonUp();
  void On_NcRButtonDown(LPARAM lParam);
  void SnapToEdge(WINDOWPOS* pos);
  void RestoreFromCaption(WPARAM wParam, LPARAM lParam);
  // WM_DROPFILES: reads and frees the drop, then runs or adds the files.
  void On_DropFiles(HDROP drop);
  void On_NewPanel(LPARAM index);
  void On_ClosePanel();
  void On_HideChildPanels();
  void On_PanelRedraw(WPARAM index);
  LRESULT On_ChgIcon(WPARAM index, LPARAM state);
  LRESULT On_GetRootNode();
  LRESULT On_GetPluginModule(WPARAM name);

  // Cell sizes, square size and margins of this panel, read from the settings at each Create:
  // when the panel is built and again when dropped files add buttons (the painters get the new
  // layout then; the buttons already there keep the place and size they were built with).
  launcherlogic::PanelMetrics m_metrics;
  std::vector<baselib::CButtonBase*> m_buttons;
  cmdlib::CCmdDir* m_node;
  int m_captionSize;
  int m_direction;
  int m_pressed;
  baselib::CButtonBase* m_hovered;
  bool m_shrunk;
  bool m_translucent;
  RECT m_savedRect;
  // Where KeepStandaloneOnAMonitor put this panel, when it moved it.
  bool m_movedOntoMonitor;
  POINT m_movedTo;
  CPluginInstance* m_captionInstance;
  CDirPanelDrawState* m_drawState;
  CDirPanelDrawModeOpen* m_openPainter;
  CDirPanelDrawModeNormal* m_normalPainter;
  int m_animationStep;
  UINT_PTR m_animationTimer;
  bool m_root;
};
