// The button-settings window: the modal dialog in which the user edits the tree of panels,
// commands and plug-in buttons, switches the data file and configures plug-in buttons.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "DlgBase.h"
#include "TreeDragCtrl.h"

namespace cmdlib {
class CCmdDir;
class CCmdNode;
}  // namespace cmdlib

// Lifetime: made on the stack of the top window's menu command; the constructor runs the dialog
// modally and returns when it has ended (Update, Cancel, or the end of the session). The window's
// resources and the items' nodes are released at WM_DESTROY; the destructor frees what is left.
//
// The window edits copies: every tree item owns its node. The live tree changes only at Update
// (App::SetRoot), and so does the current data file: a file chosen in the window becomes current
// at Update, after the file that stops being current got the live tree; when that save fails,
// nothing is switched and the window stays open. Until then an exit saves the live tree to the
// file that was current when the window opened. A file is chosen only when writing the tree back
// to it at exit loses nothing: one that cannot be read is refused, and one read in part is taken
// only once a copy of its original is kept beside it.
class CMainWnd : public baselib::CDlgBase {
 public:
  // The shell's icon picker: path (UTF-16) in and out, icon index in and out; true when one was
  // chosen.
  using IconPicker = bool (*)(HWND owner, std::wstring& path, int& index);

  CMainWnd(HWND owner, int x, int y);
  ~CMainWnd() override;

  // Replaces the icon picker (tests: Wine's answers without showing anything); null restores
  // the shell's.
  static void SetIconPicker(IconPicker picker);

 protected:
  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  enum TextField { kName, kValue, kOption, kWork, kIconFile, kFieldCount };

  void OnInitDialog(HWND dialog);
  void OnDestroy();
  void OnSetCursor(HWND control);
  INT_PTR OnNotify(const NMHDR* header);
  void OnCommand(int id, HWND control);
  INT_PTR OnCtlColorStatic(HDC dc, HWND control);

  // Replaces the items by the children of `root` below a new root item.
  void BuildTree(const cmdlib::CCmdDir* root);
  // Deletes every item, then frees their nodes.
  void ClearItems();
  // Answers whether the change of selection may go on (the edits of the item left applied).
  bool OnSelChanging(const NMTREEVIEWA* notify);
  void ShowItem(HTREEITEM item);
  bool ApplyEdits(HTREEITEM item);
  void EnableControls(int nodeType);
  // Shows `icon` in the preview; `owned` icons are destroyed when replaced. Null changes nothing.
  void SetPreviewIcon(HICON icon, bool owned);
  // The nodes of `item` and its descendants, depth first.
  void CollectItemNodes(HTREEITEM item, std::vector<cmdlib::CCmdNode*>& nodes) const;
  cmdlib::CCmdDir* GetEditedRoot();

  void OnUpdate();
  void OnCancel();
  void OnBrowse();
  HTREEITEM OnAddCommand();
  void OnDelete();
  void OnCopy();
  void OnAddPanel();
  void OnChangeIcon();
  void OnAddPlugin();
  void OnPluginSetting(cmdlib::CCmdNode* target);
  void OnLoadDataFile();
  // Tells the user why the data file `name` is not switched to (`why` names it with %s) and
  // shows the file in force in the combo again.
  void RefuseDataFile(const std::string& name, const char* why);
  void OnDropFiles(HDROP drop);
  // A tool's new item `node` (taken over) with `image`, as the last child of the parent of the
  // selected item (of the root item itself when it is selected); null without a selection.
  HTREEITEM AppendBesideSelection(cmdlib::CCmdNode* node, int image);
  // Selects `item` and gives the tree the focus; false when the item left refused its edits.
  bool SelectNew(HTREEITEM item);
  // The item whose fields are shown, when it is still the selected item.
  HTREEITEM ShownItem() const;
  HTREEITEM FindItemOf(const cmdlib::CCmdNode* node, HTREEITEM from) const;
  // The next name number (IDS_SSEQUENCENO), taken: the counter grows by `count` at once.
  int TakeSequence(int count);

  std::string ControlText(int id) const;
  void SetControlText(int id, const std::string& text);
  int ListSelection(int id) const;
  void Box(const char* text, const char* caption, UINT type) const;

  CTreeDragCtrl m_tree;
  // Root, panel, command and plug-in icons, 32 x 32, shared (never destroyed).
  HICON m_typeIcons[4];
  int m_iconIndex;
  HWND m_preview;
  HICON m_previewIcon;
  bool m_previewOwned;
  std::unique_ptr<cmdlib::CCmdDir> m_editedRoot;
  std::string m_openingDataFile;
  // The data file that becomes current at Update.
  std::string m_chosenDataFile;
  int m_x;
  int m_y;

  HTREEITEM m_rootItem;
  HTREEITEM m_shownItem;
  // The texts the fields showed for the shown item, as the edits give them back: a field the
  // user left alone keeps the node's own text (a line break a plug-in stored, say).
  std::string m_shownText[kFieldCount];
  // The plug-in button whose settings a posted request opens.
  cmdlib::CCmdNode* m_configureTarget;
  HWND m_tipControl;
};
