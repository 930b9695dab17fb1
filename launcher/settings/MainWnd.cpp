// The button-settings window: tree editor, fields, tools, data-file switching, plug-in settings.
#include "MainWnd.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "App.h"
#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "CodePagePath.h"
#include "CommonDialogs.h"
#include "DataFileChoice.h"
#include "DataFileList.h"
#include "DropHandle.h"
#include "MainWndIds.h"
#include "ModuleHelpers.h"
#include "Parm.h"
#include "PathSplit.h"
#include "PluginInstance.h"
#include "PluginList.h"
#include "PluginSelectDlg.h"
#include "SjisText.h"
#include "SystemNames.h"
#include "TopWnd.h"
#include "TreeConversion.h"
#include "TreeToCmdDir.h"
#include "resource.h"

namespace {

const char kCheckCaption[] = "項目確認";
// Caption of the boxes that report a failure the window survives: this source file's name.
const char kReportCaption[] = "MainWnd";
// The longest text a field takes as typed: characters in Wine's edit control, bytes in an ANSI one
// of Windows; either way more than the longest path (259 characters). A longer text loaded into a
// field is kept whole: the limit holds only for typing.
constexpr int kMaxFieldText = 1023;
// The position in the list is the stored value: ShowItem selects the entry numbered PARM_SIZE and
// ApplyEdits writes the selected index back. Reordering the texts would change the meaning of
// saved buttons.
const char* const kSizeTexts[] = {"通常のWindow", "最小化", "最大化"};
// Stored by position like the sizes: PARM_DIRECTION 0 is automatic, 1 up, 2 down, 3 right and 4
// left.
const char* const kDirectionTexts[] = {"自動", "上", "下", "右", "左"};

struct ToolIcon {
  int control;
  int icon;
};
const ToolIcon kToolIcons[] = {
    {IDC_BS_ADDCMD, IDI_TOOLADDCMD},     {IDC_BS_COPY, IDI_TOOLCOPY},
    {IDC_BS_ADDPANEL, IDI_TOOLADDPANEL}, {IDC_BS_ADDPLUGIN, IDI_TOOLADDPLUGIN},
    {IDC_BS_DELETE, IDI_TOOLDELETE},     {IDC_BS_BROWSE, IDI_TOOLOPEN},
    {IDC_BS_CHANGEICON, IDI_TOOLICON},   {IDC_BS_PLUGINSETTING, IDI_TOOLPLUGIN},
    {IDC_BS_LOADFILE, IDI_TOOLOPEN},
};

// In the order root, panel, command, plug-in. ShowItem picks the preview from m_typeIcons by these
// positions, and OnInitDialog adds the icons to the tree in the same order.
const int kTypeIconIds[4] = {IDI_TAVRIN, IDI_DIRBUTTON, IDI_CMDBUTTON, IDI_PLUGINBUTTON};

// In the order of the TextField values: the same index reads a field's control, its entry in
// m_shownText and the text array of ApplyEdits, so this list and that enumeration must change
// together.
const int kFieldIds[] = {IDC_BS_NAME, IDC_BS_VALUE, IDC_BS_OPTION, IDC_BS_WORK, IDC_BS_ICONFILE};

// Lets a null text from a node be compared or copied as an empty one; building a std::string from
// a null pointer is undefined.
const char* OrEmpty(const char* text) {
  return text ? text : "";
}

// The shell's icon picker, exported by SHELL32.DLL under ordinal 62; wide on the NT family.
bool ShellPickIcon(HWND owner, std::wstring& path, int& index) {
  HMODULE shell = LoadLibraryA("SHELL32.DLL");
  if (!shell) return false;
  bool chosen = false;
  FARPROC proc = GetProcAddress(shell, MAKEINTRESOURCEA(62));
  if (proc) {
    // The path goes in whole, never cut into the name of another file: the buffer has room for
    // it and for any path the picker may hand back (MAX_PATH at the least).
    if (IsNT()) {
      using Picker = int(WINAPI*)(HWND, LPWSTR, UINT, int*);
      std::vector<wchar_t> wide(std::max<std::size_t>(MAX_PATH, path.size() + 1), L'\0');
      path.copy(wide.data(), path.size());
      // Only a positive answer means chosen: Wine's stub answers -1 and shows nothing.
      if (reinterpret_cast<Picker>(reinterpret_cast<void*>(proc))(
              owner, wide.data(), static_cast<UINT>(wide.size()), &index) > 0) {
        // The last unit is forced to zero so that the assignment below stops inside the buffer
        // even if the picker filled it completely.
        wide.back() = L'\0';
        path = wide.data();
        chosen = true;
      }
    } else {
      // The ANSI picker names files only in the code page, as they are.
      using Picker = int(WINAPI*)(HWND, LPSTR, UINT, int*);
      const std::string shown = DisplayText(path);
      std::vector<char> narrow(std::max<std::size_t>(MAX_PATH, shown.size() + 1), '\0');
      shown.copy(narrow.data(), shown.size());
      if (reinterpret_cast<Picker>(reinterpret_cast<void*>(proc))(
              owner, narrow.data(), static_cast<UINT>(narrow.size()), &index) > 0) {
        narrow.back() = '\0';
        path = WideFromCodePage(narrow.data());
        chosen = true;
      }
    }
  }
  // The library is released on each path once it was loaded, and only after the picker has
  // returned, since its code must stay mapped while it runs.
  FreeLibrary(shell);
  return chosen;
}

CMainWnd::IconPicker g_iconPicker = &ShellPickIcon;

// `format` with its first %s replaced by `first` and its second by `second`.
std::string FormatText(const std::string& format, const std::string& first,
                       const std::string& second) {
  // Room for the format, both texts and the terminator is enough, because each text takes the
  // place of a two-character %s. A format with a single %s simply leaves the second text unused.
  std::vector<char> text(format.size() + first.size() + second.size() + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), first.c_str(), second.c_str());
  return text.data();
}

std::string NumberedName(const char* prefix, int number) {
  char text[64];
  // At least five digits, padded with zeros: "CMD" and 7 give "CMD00007". A larger number is not
  // cut: 123456 gives "CMD123456".
  std::snprintf(text, sizeof text, "%s%05d", prefix, number);
  return text;
}

}  // namespace

void CMainWnd::SetIconPicker(IconPicker picker) {
  // A null picker brings the shell's own back, so the pointer OnChangeIcon calls through is never
  // null.
  g_iconPicker = picker ? picker : &ShellPickIcon;
}

CMainWnd::CMainWnd(HWND owner, int x, int y)
    : m_typeIcons(),
      m_iconIndex(0),
      m_preview(nullptr),
      m_previewIcon(nullptr),
      m_previewOwned(false),
      m_x(x),
      m_y(y),
      m_rootItem(nullptr),
      m_shownItem(nullptr),
      m_configureTarget(nullptr),
      m_tipControl(nullptr) {
  // Creation comes last because WM_INITDIALOG is sent while the dialog is being created, and
  // OnInitDialog already relies on the position and on the null handles set above.
  Create(App::Instance(), MAKEINTRESOURCEA(IDD_BUTTONSETTING), owner, true);
}

CMainWnd::~CMainWnd() = default;

INT_PTR CMainWnd::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      // Zero at WM_INITDIALOG tells the dialog manager that the focus is settled, so it does not
      // give it to the first control.
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_SETCURSOR:
      OnSetCursor(reinterpret_cast<HWND>(wParam));
      // The default sets the control's own cursor.
      return FALSE;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_GETROOTNODE:
      // A dialog procedure's own answer only says whether the message was handled; the result for
      // the sender goes through DWLP_MSGRESULT. The pointer is lent: m_editedRoot keeps the tree
      // and frees it at the next request or at WM_DESTROY.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(GetEditedRoot()));
      return TRUE;
    default:
      return 0;
  }
}

void CMainWnd::OnInitDialog(HWND dialog) {
  SetWindowPos(dialog, nullptr, m_x, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HINSTANCE instance = App::Instance();
  for (int i = 0; i < 4; ++i) {
    // LR_SHARED leaves the icon to the system, so it must not be destroyed here. That is why
    // SetPreviewIcon is told that the kind icons are not owned.
    m_typeIcons[i] = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(kTypeIconIds[i]), IMAGE_ICON, 32, 32, LR_SHARED));
    // The image list's first four entries stand for the kinds: none may be left out.
    if (!m_typeIcons[i]) {
      m_typeIcons[i] = static_cast<HICON>(
          LoadImageA(instance, MAKEINTRESOURCEA(IDI_TAVRIN), IMAGE_ICON, 32, 32, LR_SHARED));
    }
  }
  for (const char* text : kSizeTexts) {
    SendDlgItemMessageA(dialog, IDC_BS_SIZE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  for (const char* text : kDirectionTexts) {
    SendDlgItemMessageA(dialog, IDC_BS_DIRECTION, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  for (int id : kFieldIds) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kMaxFieldText, 0);

  if (g_App) {
    CDataFileList* files = g_App->GetDataFileList();
    const std::string current = files->GetCurrentName();
    int selected = -1;
    int index = 0;
    for (auto name = files->Begin(); name != files->End(); ++name, ++index) {
      SendDlgItemMessageA(dialog, IDC_BS_DATAFILE, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(name->c_str()));
      // The first entry equal to the current name wins. When none matches, the first entry of a
      // list that is not empty is selected instead; an empty list selects nothing and leaves both
      // remembered names empty.
      if (selected < 0 && *name == current) selected = index;
    }
    if (selected < 0 && index > 0) selected = 0;
    if (selected >= 0) {
      SendDlgItemMessageA(dialog, IDC_BS_DATAFILE, CB_SETCURSEL, selected, 0);
      m_openingDataFile = files->Begin()[selected];
    }
    // Two names are kept: the opening one stays fixed so that OnCancel can return to it, while the
    // chosen one follows OnLoadDataFile and is compared with the current file in OnUpdate.
    m_chosenDataFile = m_openingDataFile;
  }

  m_preview = GetDlgItem(dialog, IDC_BS_PREVIEW);
  if (m_preview) {
    const LONG_PTR style = GetWindowLongPtrA(m_preview, GWL_STYLE);
    // The bits are added to the style from the template; SS_ICON is what makes the static control
    // accept STM_SETICON in SetPreviewIcon.
    SetWindowLongPtrA(m_preview, GWL_STYLE, style | SS_ICON | SS_SUNKEN);
  }
  for (const ToolIcon& tool : kToolIcons) {
    HANDLE icon = LoadImageA(instance, MAKEINTRESOURCEA(tool.icon), IMAGE_ICON, 16, 16, LR_SHARED);
    SendDlgItemMessageA(dialog, tool.control, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(icon));
  }
  // Without a plug-in that serves buttons there is nothing to add: the tool says so.
  std::vector<std::string> plugins;
  if (g_App && g_App->GetPluginList()) {
    g_App->GetPluginList()->ListNames(plugins, PLUGIN_KIND_COMMAND);
  }
  if (plugins.empty()) {
    SetDlgItemTextA(dialog, IDC_BS_ADDPLUGIN,
                    "プラグインの追加（ボタン用のプラグインがありません）");
    EnableWindow(GetDlgItem(dialog, IDC_BS_ADDPLUGIN), FALSE);
  }

  HWND tree = m_tree.Create(
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 8, 38,
      302, 326, dialog, instance, IDC_BS_TREE);
  if (tree) {
    // Above the sunken frame it sits in.
    SetWindowPos(tree, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // These four must be the first images added, since the kImage constants name them by position;
    // the icons of files are appended behind them later.
    for (HICON icon : m_typeIcons) m_tree.AddIcon(icon);
  }
  BuildTree(g_App ? g_App->GetRoot() : nullptr);
  // Selecting the root raises the selection notice, through which OnSelChanging fills the fields.
  // It has to follow BuildTree, which sets m_rootItem.
  m_tree.SelectItem(m_rootItem, TVGN_CARET);
  DragAcceptFiles(dialog, TRUE);
}

void CMainWnd::OnDestroy() {
  DragAcceptFiles(GetHwnd(), FALSE);
  // The preview lets go of its icon before the icon is destroyed, so the control never holds a
  // dead handle. ClearItems then frees the nodes, which the tree's items only point to.
  if (m_preview) SendMessageA(m_preview, STM_SETICON, 0, 0);
  if (m_previewOwned && m_previewIcon) DestroyIcon(m_previewIcon);
  m_previewIcon = nullptr;
  m_previewOwned = false;
  ClearItems();
  m_editedRoot.reset();
  m_configureTarget = nullptr;
  if (g_TopWnd) g_TopWnd->HideTooltip();
}

void CMainWnd::OnSetCursor(HWND control) {
  const int id = control ? GetDlgCtrlID(control) : 0;
  // The range test relies on the tool buttons having consecutive ids from IDC_BS_BROWSE to
  // IDC_BS_PLUGINSETTING; a tool numbered outside it must be named here, as IDC_BS_LOADFILE is.
  const bool tool = (id >= IDC_BS_BROWSE && id <= IDC_BS_PLUGINSETTING) || id == IDC_BS_LOADFILE ||
                    id == IDC_BS_NONE;
  if (!g_TopWnd) return;
  if (!tool) {
    if (m_tipControl) g_TopWnd->HideTooltip();
    m_tipControl = nullptr;
    return;
  }
  // WM_SETCURSOR comes again with the movements of the mouse. Remembering the control shows its
  // tip once, until the pointer reaches another control.
  if (control == m_tipControl) return;
  m_tipControl = control;
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  // GetWindowTextA writes a terminator and answers the count without it, so the buffer is one
  // longer and is then cut to what was really copied.
  text.resize(static_cast<std::size_t>(GetWindowTextA(control, &text[0], length + 1)));
  RECT rect;
  if (!text.empty() && GetWindowRect(control, &rect)) {
    g_TopWnd->ShowTooltip(text.c_str(), rect.left + 9, rect.top + 30);
  }
}

INT_PTR CMainWnd::OnNotify(const NMHDR* header) {
  if (!header || header->idFrom != IDC_BS_TREE) return 0;
  const auto* notify = reinterpret_cast<const NMTREEVIEWA*>(header);
  switch (header->code) {
    // A tree control sends the ANSI or the wide form of a notice depending on the format agreed
    // with its parent, so both codes are taken. Only members that are alike in both structures are
    // read.
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
    case TVN_BEGINRDRAGA:
    case TVN_BEGINRDRAGW: {
      // Typed edits of the item being moved go with it; a refusal keeps it where it is.
      HTREEITEM shown = ShownItem();
      if (shown && !ApplyEdits(shown)) return 0;
      m_tree.BeginDrag(notify);
      return 0;
    }
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      // Icons of the children are put off until their parent is opened, so a large tree does not
      // read icons from many files at the start. Closing an item needs nothing.
      if (notify->action & TVE_EXPAND) ShowDeferredIcons(m_tree, notify->itemNew.hItem);
      return 0;
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW: {
      // TRUE forbids the change of selection. The tree reads it from DWLP_MSGRESULT, and the TRUE
      // returned below only tells the dialog manager that this value counts.
      const BOOL refuse = OnSelChanging(notify) ? FALSE : TRUE;
      SetWindowLongPtrA(GetHwnd(), DWLP_MSGRESULT, refuse);
      return TRUE;
    }
    default:
      return 0;
  }
}

void CMainWnd::OnCommand(int id, HWND control) {
  switch (id) {
    case IDC_BS_UPDATE:
      OnUpdate();
      break;
    case IDC_BS_CANCEL:
      OnCancel();
      break;
    case IDC_BS_BROWSE:
      OnBrowse();
      break;
    case IDC_BS_ADDCMD:
      OnAddCommand();
      break;
    case IDC_BS_DELETE:
      OnDelete();
      break;
    case IDC_BS_COPY:
      OnCopy();
      break;
    case IDC_BS_ADDPANEL:
      OnAddPanel();
      break;
    case IDC_BS_CHANGEICON:
      OnChangeIcon();
      break;
    case IDC_BS_ADDPLUGIN:
      OnAddPlugin();
      break;
    case IDC_BS_PLUGINSETTING: {
      // A request posted for a new plug-in button (no control) acts on that button only.
      cmdlib::CCmdNode* target = control ? nullptr : m_configureTarget;
      // The target is cleared before the settings open, so one posted request serves once. If the
      // button was deleted in the meantime, OnDelete has already made the target null and the
      // request does nothing.
      if (!control) m_configureTarget = nullptr;
      if (control || target) OnPluginSetting(target);
      break;
    }
    case IDC_BS_LOADFILE:
      OnLoadDataFile();
      break;
    default:
      // IDOK and IDCANCEL (Enter, Escape) do nothing: only Update and Cancel end the window.
      break;
  }
}

INT_PTR CMainWnd::OnCtlColorStatic(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  const bool label = (id >= IDC_BS_SIZELABEL && id <= IDC_BS_OPTIONLABEL) ||
                     id == IDC_BS_FILELABEL || id == IDC_BS_WORKLABEL;
  if (label || id == IDC_BS_HINT) {
    SetTextColor(dc, label ? RGB(0, 0, 255) : RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
  }
  // Read-only edit controls ask for their colours through WM_CTLCOLORSTATIC too. They get black on
  // light grey: the text background, RGB(192, 192, 192), has the colour of the stock brush that
  // fills the rest.
  SetTextColor(dc, RGB(0, 0, 0));
  if (id == IDC_BS_TYPE) {
    SetBkMode(dc, TRANSPARENT);
  } else {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(192, 192, 192));
  }
  return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
}

// ---- Items ----------------------------------------------------------------------------------

void CMainWnd::CollectItemNodes(HTREEITEM item, std::vector<cmdlib::CCmdNode*>& nodes) const {
  if (!item) return;
  // Parents come before their children, and the item's siblings are left out. The list holds the
  // raw pointers, so that the nodes can still be freed once the items that carried them are gone.
  if (cmdlib::CCmdNode* node = m_tree.GetItemNode(item)) nodes.push_back(node);
  for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSibling(child)) {
    CollectItemNodes(child, nodes);
  }
}

void CMainWnd::ClearItems() {
  if (!m_tree.GetHwnd()) return;
  std::vector<cmdlib::CCmdNode*> nodes;
  for (HTREEITEM item = m_tree.GetRootItem(); item; item = m_tree.GetNextSibling(item)) {
    CollectItemNodes(item, nodes);
  }
  // The remembered items are forgotten before the deletion, which can raise selection notices; an
  // old handle would otherwise be taken for an item with edits to store.
  m_shownItem = nullptr;
  m_rootItem = nullptr;
  m_configureTarget = nullptr;
  // The items go first: no handler may see a node after it was freed.
  m_tree.DeleteAllItems();
  for (cmdlib::CCmdNode* node : nodes) delete node;
}

void CMainWnd::BuildTree(const cmdlib::CCmdDir* root) {
  ClearItems();
  if (!m_tree.GetHwnd()) return;
  // The node belongs to the unique_ptr until an item carries it. If the insertion fails it is
  // freed here; after the release, ClearItems or OnDelete has to free it.
  std::unique_ptr<cmdlib::CCmdDir> rootNode(new cmdlib::CCmdDir("Root", "0", "0", "", "", "", ""));
  // Of the root's own values only the direction is carried into the new node; with a null root the
  // one given by the constructor stays.
  if (root) rootNode->SetParmInt(PARM_DIRECTION, root->GetParmInt(PARM_DIRECTION));
  m_rootItem = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "ROOT", launcherlogic::kImageRoot, 0, 0,
                                 rootNode.get(), TVI_ROOT, TVI_LAST);
  if (!m_rootItem) return;
  rootNode.release();
  // A thousand items go in at once: the view lays itself out once, afterwards.
  SendMessageA(m_tree.GetHwnd(), WM_SETREDRAW, FALSE, 0);
  CTreeToCmdDir().DirToTree(m_tree, root, m_rootItem);
  SendMessageA(m_tree.GetHwnd(), WM_SETREDRAW, TRUE, 0);
  m_tree.Invalidate();
}

HTREEITEM CMainWnd::ShownItem() const {
  // The fields belong to an item only while that item is also the selected one. Otherwise the
  // answer is null and the callers store no edits, rather than writing the fields into another
  // node.
  return m_shownItem && m_shownItem == m_tree.GetSelection() ? m_shownItem : nullptr;
}

HTREEITEM CMainWnd::FindItemOf(const cmdlib::CCmdNode* node, HTREEITEM from) const {
  for (HTREEITEM item = from; item; item = m_tree.GetNextSibling(item)) {
    // The search goes by the pointer's value and does not follow it. OnPluginSetting depends on
    // this when it asks, after a modal loop, whether a node is still in the tree.
    if (m_tree.GetItemNode(item) == node) return item;
    if (HTREEITEM found = FindItemOf(node, m_tree.GetChildItem(item))) return found;
  }
  return nullptr;
}

bool CMainWnd::OnSelChanging(const NMTREEVIEWA* notify) {
  // While items are deleted the item being left may be one of them: nothing is applied to it.
  if (!m_tree.IsDeleting()) {
    HTREEITEM shown = ShownItem();
    // The item being left must take its edits before the fields are filled for the next one. If
    // ApplyEdits refuses, the selection stays and the user's text is still there to correct.
    if (shown && shown != notify->itemNew.hItem && !ApplyEdits(shown)) return false;
  }
  ShowItem(notify->itemNew.hItem);
  return true;
}

void CMainWnd::ShowItem(HTREEITEM item) {
  // Set even for a null item or one without a node, in which case the fields keep their former
  // contents.
  m_shownItem = item;
  cmdlib::CCmdNode* node = item ? m_tree.GetItemNode(item) : nullptr;
  if (!node) return;
  const int type = node->GetType();
  const bool root = m_tree.GetParentItem(item) == nullptr;
  EnableControls(type);
  SetControlText(IDC_BS_NAME, OrEmpty(node->GetName()));
  // The texts start empty and each kind fills in its own, so switching from a command to a panel
  // clears Value, Option and Work.
  std::string value, option, work, iconFile;
  const char* typeText = "";
  switch (type) {
    case CMDTYPE_ELEM: {
      value = OrEmpty(node->GetParmString(PARM_VALUE));
      option = OrEmpty(node->GetParmString(PARM_OPTION));
      work = OrEmpty(node->GetParmString(PARM_WORK));
      iconFile = OrEmpty(node->GetParmString(PARM_ICONFILE));
      SendDlgItemMessageA(GetHwnd(), IDC_BS_SIZE, LB_SETCURSEL, node->GetParmInt(PARM_SIZE), 0);
      typeText = "コマンド";
      m_iconIndex = node->GetParmInt(PARM_ICON);
      // An empty icon file means that the icon comes from the Value: a button for
      // C:\Tools\edit.exe with no icon file shows the icon of that program. ApplyEdits follows the
      // same rule.
      const std::string& source = iconFile.empty() ? value : iconFile;
      SetPreviewIcon(GetFileIcon(32, source.c_str(), m_iconIndex), true);
      break;
    }
    case CMDTYPE_DIR:
      iconFile = OrEmpty(node->GetParmString(PARM_ICONFILE));
      SendDlgItemMessageA(GetHwnd(), IDC_BS_DIRECTION, LB_SETCURSEL,
                          node->GetParmInt(PARM_DIRECTION), 0);
      typeText = root ? "ルート" : "パネル";
      m_iconIndex = node->GetParmInt(PARM_ICON);
      if (root) {
        SetPreviewIcon(m_typeIcons[0], false);
      } else if (!iconFile.empty()) {
        HICON icon = GetFileIcon(32, iconFile.c_str(), m_iconIndex);
        if (icon) {
          // A panel whose icon file yields no icon falls back to the standard panel icon;
          // SetPreviewIcon ignores a null icon and would leave the previous item's picture
          // standing.
          SetPreviewIcon(icon, true);
        } else {
          SetPreviewIcon(m_typeIcons[1], false);
        }
      } else {
        SetPreviewIcon(m_typeIcons[1], false);
      }
      break;
    case CMDTYPE_PLUGIN:
      typeText = "プラグイン";
      m_iconIndex = launcherlogic::kImagePlugin;
      SetPreviewIcon(m_typeIcons[3], false);
      break;
    default:
      break;
  }
  SetControlText(IDC_BS_VALUE, value);
  SetControlText(IDC_BS_OPTION, option);
  SetControlText(IDC_BS_WORK, work);
  SetControlText(IDC_BS_ICONFILE, iconFile);
  SetControlText(IDC_BS_TYPE, typeText);
  for (int field = 0; field < kFieldCount; ++field) {
    // The texts are read back from the controls instead of being taken from the node, since a
    // control may not return exactly what was put in. A later difference from this copy then means
    // that the user or a tool changed the field.
    m_shownText[field] = ControlText(kFieldIds[field]);
  }
}

void CMainWnd::EnableControls(int nodeType) {
  bool command = false;
  bool panel = false;
  bool plugin = false;
  switch (nodeType) {
    case CMDTYPE_ELEM:
      command = true;
      break;
    case CMDTYPE_DIR:
      panel = true;
      break;
    case CMDTYPE_PLUGIN:
      plugin = true;
      break;
    default:
      // For an unknown kind the controls keep the state of the item shown before.
      return;
  }
  const HWND dialog = GetHwnd();
  auto readOnly = [dialog](int id, bool on) {
    SendDlgItemMessageA(dialog, id, EM_SETREADONLY, on ? TRUE : FALSE, 0);
  };
  auto enable = [dialog](int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on); };
  // Text fields are made read-only rather than disabled, so their text can still be selected and
  // copied. The name can be edited for each of the three kinds.
  readOnly(IDC_BS_NAME, false);
  readOnly(IDC_BS_VALUE, !command);
  readOnly(IDC_BS_OPTION, !command);
  readOnly(IDC_BS_WORK, !command);
  readOnly(IDC_BS_ICONFILE, plugin);
  enable(IDC_BS_SIZE, !panel);
  enable(IDC_BS_DIRECTION, panel);
  enable(IDC_BS_BROWSE, command);
  enable(IDC_BS_CHANGEICON, !plugin);
  enable(IDC_BS_PLUGINSETTING, plugin);
  enable(IDC_BS_COPY, command);
}

void CMainWnd::SetPreviewIcon(HICON icon, bool owned) {
  if (!icon || !m_preview) {
    // An owned icon is taken over in every case: when there is no preview control to show it, it
    // is destroyed here, so the caller must not use the handle afterwards.
    if (icon && owned) DestroyIcon(icon);
    return;
  }
  // The control gets the new icon before the old one is destroyed. The comparison in the next step
  // covers the same handle being set twice, which would otherwise destroy the icon just shown.
  SendMessageA(m_preview, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  if (m_previewOwned && m_previewIcon && m_previewIcon != icon) DestroyIcon(m_previewIcon);
  m_previewIcon = icon;
  m_previewOwned = owned;
}

bool CMainWnd::ApplyEdits(HTREEITEM item) {
  cmdlib::CCmdNode* node = item ? m_tree.GetItemNode(item) : nullptr;
  if (!node) return true;
  std::string text[kFieldCount];
  for (int field = 0; field < kFieldCount; ++field) text[field] = ControlText(kFieldIds[field]);
  const std::string& name = text[kName];
  // The checks stand before the first write, so a refusal leaves the node, the tree and the fields
  // as they were.
  if (name.empty()) {
    Box("名前を入力して下さい", kCheckCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Names must differ among the children of one parent; the same name under another panel is
  // accepted, and the root has no siblings to compare with. The comparison is exact, so "Edit" and
  // "EDIT" may stand side by side.
  if (HTREEITEM parent = m_tree.GetParentItem(item)) {
    for (HTREEITEM sibling = m_tree.GetChildItem(parent); sibling;
         sibling = m_tree.GetNextSibling(sibling)) {
      const cmdlib::CCmdNode* other = sibling == item ? nullptr : m_tree.GetItemNode(sibling);
      if (other && name == OrEmpty(other->GetName())) {
        Box("名前が重複しています", kCheckCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
      }
    }
  }
  // A field the user left alone keeps the node's own text.
  auto edited = [&](TextField field, int parm) {
    return text[field] == m_shownText[field] && item == m_shownItem
               ? std::string(OrEmpty(node->GetParmString(parm)))
               : text[field];
  };
  const bool root = m_tree.GetParentItem(item) == nullptr;
  bool backToPanelIcon = false;
  std::string iconSource;
  switch (node->GetType()) {
    case CMDTYPE_ELEM: {
      const std::string value = edited(kValue, PARM_VALUE);
      const std::string iconFile = edited(kIconFile, PARM_ICONFILE);
      // Compared while the node still holds its old values; after the SetParm calls below the
      // change could no longer be seen. When nothing that decides the icon has changed, iconSource
      // stays empty and no file is read.
      if (value != OrEmpty(node->GetParmString(PARM_VALUE)) ||
          m_iconIndex != node->GetParmInt(PARM_ICON) ||
          iconFile != OrEmpty(node->GetParmString(PARM_ICONFILE))) {
        iconSource = iconFile.empty() ? value : iconFile;
      }
      const std::string option = edited(kOption, PARM_OPTION);
      const std::string work = edited(kWork, PARM_WORK);
      node->SetParmString(PARM_ICONFILE, iconFile.c_str());
      node->SetParmString(PARM_VALUE, value.c_str());
      node->SetParmString(PARM_OPTION, option.c_str());
      node->SetParmString(PARM_WORK, work.c_str());
      const int size = ListSelection(IDC_BS_SIZE);
      // Without a selection the list answers LB_ERR (-1), and the stored size is kept.
      if (size >= 0) node->SetParmInt(PARM_SIZE, size);
      break;
    }
    case CMDTYPE_DIR: {
      const std::string iconFile = edited(kIconFile, PARM_ICONFILE);
      if (m_iconIndex != node->GetParmInt(PARM_ICON) ||
          iconFile != OrEmpty(node->GetParmString(PARM_ICONFILE))) {
        if (iconFile.empty()) {
          // Emptying the icon file of a panel cannot fall back on a Value as a command does, so
          // the standard icon returns and the stored index goes back to 0.
          backToPanelIcon = true;
        } else {
          iconSource = iconFile;
        }
      }
      node->SetParmString(PARM_ICONFILE, iconFile.c_str());
      const int direction = ListSelection(IDC_BS_DIRECTION);
      if (direction >= 0) node->SetParmInt(PARM_DIRECTION, direction);
      break;
    }
    default:
      break;
  }
  if (name != OrEmpty(node->GetName())) {
    m_tree.SetItemText(item, name.c_str());
    // The name lives in two places, the item's label and the node, and both must change together:
    // the duplicate check reads the node while the user sees the label.
    node->SetName(name.c_str());
  }
  if (backToPanelIcon) {
    node->SetParmInt(PARM_ICON, 0);
    SetPreviewIcon(m_typeIcons[root ? 0 : 1], false);
    m_tree.SetItemImage(item, root ? launcherlogic::kImageRoot : launcherlogic::kImagePanel);
  } else if (!iconSource.empty()) {
    // The index is stored even when the icon cannot be read; the tree and the preview then keep
    // the picture they had.
    node->SetParmInt(PARM_ICON, m_iconIndex);
    if (HICON icon = GetFileIcon(32, iconSource.c_str(), m_iconIndex)) {
      // The image list takes its picture from the icon first, because SetPreviewIcon becomes the
      // owner of the handle and destroys it at once if there is no preview control.
      const int image = m_tree.AddIcon(icon);
      SetPreviewIcon(icon, true);
      if (image >= 0) m_tree.SetItemImage(item, image);
    }
  }
  // The stored texts are the new starting point. A second call, such as Update right after a
  // change of selection, then finds the fields unchanged.
  if (item == m_shownItem) {
    for (int field = 0; field < kFieldCount; ++field) {
      m_shownText[field] = ControlText(kFieldIds[field]);
    }
  }
  return true;
}

// ---- Tools ----------------------------------------------------------------------------------

int CMainWnd::TakeSequence(int count) {
  CParm* parm = g_App ? g_App->GetParm() : nullptr;
  if (!parm) return 0;
  const int number = parm->GetParmInt(IDS_SSEQUENCENO);
  // Reserves a block and answers its first number: with 12 stored and a count of 2, the caller
  // gets 12, may use 12 and 13, and 14 is stored. Without settings the answer is 0.
  parm->SetParmInt(IDS_SSEQUENCENO, number + count);
  return number;
}

HTREEITEM CMainWnd::AppendBesideSelection(cmdlib::CCmdNode* node, int image) {
  // The function owns the node from here on, also when it fails: on a null answer the node has
  // been deleted and the caller must not touch it.
  std::unique_ptr<cmdlib::CCmdNode> owned(node);
  HTREEITEM selected = m_tree.GetSelection();
  if (!selected) return nullptr;
  HTREEITEM parent = m_tree.GetParentItem(selected);
  // The new item goes to the end of the selected item's own level. The root has no parent, so with
  // the root selected the item becomes its last child.
  if (!parent) parent = selected;
  HTREEITEM item =
      m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                        OrEmpty(owned->GetName()), image, 0, 0, owned.get(), parent, TVI_LAST);
  if (item) owned.release();
  return item;
}

bool CMainWnd::SelectNew(HTREEITEM item) {
  m_tree.SelectItem(item, TVGN_CARET);
  SetFocus(m_tree.GetHwnd());
  // The selection can be refused when the item being left has an empty or duplicate name, so
  // success is read from the tree afterwards.
  return m_tree.GetSelection() == item;
}

HTREEITEM CMainWnd::OnAddCommand() {
  // Tested before TakeSequence, so that no number is used up when nothing can be added.
  if (!m_tree.GetSelection()) return nullptr;
  const int number = TakeSequence(1);
  HTREEITEM item = AppendBesideSelection(
      new cmdlib::CCmdElem(NumberedName("CMD", number).c_str(), "*", "", "", "0", "0", ""),
      launcherlogic::kImageCommand);
  if (item) SelectNew(item);
  // The item is returned even if it could not be selected; OnDropFiles checks the selection itself
  // before it writes to the fields.
  return item;
}

void CMainWnd::OnAddPanel() {
  if (!m_tree.GetSelection()) return;
  const int number = TakeSequence(2);
  // Two numbers were taken, the first for the panel and the second for its command: from 7 come
  // SUB00007 and CMD00008.
  std::unique_ptr<cmdlib::CCmdElem> command(
      new cmdlib::CCmdElem(NumberedName("CMD", number + 1).c_str(), "C:\\", "", "", "0", "0", ""));
  HTREEITEM panel = AppendBesideSelection(
      new cmdlib::CCmdDir(NumberedName("SUB", number).c_str(), "0", "0", "", "", "", ""),
      launcherlogic::kImagePanel);
  if (!panel) return;
  HTREEITEM item = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     command->GetName(), launcherlogic::kImageCommand, 0, 0,
                                     command.get(), panel, TVI_LAST);
  if (!item) return;
  command.release();
  // Scrolls the command into view, which also opens its new panel; SelectNew then selects the
  // command, not the panel.
  m_tree.SelectItem(item, TVGN_FIRSTVISIBLE);
  SelectNew(item);
}

void CMainWnd::OnCopy() {
  HTREEITEM selected = m_tree.GetSelection();
  cmdlib::CCmdNode* node = selected ? m_tree.GetItemNode(selected) : nullptr;
  if (!node || node->GetType() != CMDTYPE_ELEM) return;
  // The copy is of the button as stored; the fields' pending edits go to the original when the
  // copy is selected, like any item being left (a refusal leaves the copy unselected).
  std::unique_ptr<cmdlib::CCmdNode> copy(node->Clone());
  copy->SetName((std::string(OrEmpty(node->GetName())) + "～Copy").c_str());
  int image = AddNodeFileIcon(m_tree, *copy);
  // A negative answer means that no image was added for the copy, which then gets the common
  // command picture.
  if (image < 0) image = launcherlogic::kImageCommand;
  HTREEITEM item = AppendBesideSelection(copy.release(), image);
  if (item) SelectNew(item);
}

void CMainWnd::OnDelete() {
  HTREEITEM selected = m_tree.GetSelection();
  // The root cannot be deleted: the other operations count on m_rootItem being there.
  if (!selected || !m_tree.GetParentItem(selected)) return;
  std::vector<cmdlib::CCmdNode*> nodes;
  // The nodes are gathered while the items still exist, since the tree holds the only pointers to
  // them. They are freed after DeleteItem, so that the notices it raises still find live nodes.
  CollectItemNodes(selected, nodes);
  for (cmdlib::CCmdNode* node : nodes) {
    if (node == m_configureTarget) m_configureTarget = nullptr;
  }
  m_shownItem = nullptr;
  m_tree.DeleteItem(selected);
  for (cmdlib::CCmdNode* node : nodes) delete node;
  // The view may have moved the selection without telling.
  HTREEITEM now = m_tree.GetSelection();
  // If the tree did report the new selection, OnSelChanging has already shown it and m_shownItem
  // equals it; otherwise the fields are filled here.
  if (now && now != m_shownItem) ShowItem(now);
  SetFocus(m_tree.GetHwnd());
}

void CMainWnd::OnBrowse() {
  OpenFileRequest request;
  request.owner = GetHwnd();
  // Each part ends in its own '\0', and the terminator the compiler adds to the literal is the
  // second one that closes the list.
  request.filter = "Exe Files(*.exe)\0*.exe\0All Files(*.*)\0*.*\0";
  request.title = "ファイルを開く";
  request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  std::wstring wide;
  if (!CCommonDialogs::AskOpenFile(request, &wide)) return;
  launcherlogic::TakenName chosen;
  if (!TakeSystemName(wide, GetHwnd(), kReportCaption, &chosen)) return;
  // The dialog and the box were modal loops: the window may be ending by now.
  if (!IsWindow(GetHwnd())) return;
  // Named after the long name as the code page shows it; the Value is the name that opens it.
  const std::size_t separator = SjisFindLastSeparator(chosen.display);
  SetControlText(IDC_BS_NAME, separator == std::string::npos
                                  ? chosen.display
                                  : chosen.display.substr(separator + 1));
  SetControlText(IDC_BS_VALUE, chosen.path);
  // Only the fields, the index and the preview change here. The node gets them when ApplyEdits
  // runs, on leaving the item or at Update.
  m_iconIndex = 0;
  SetPreviewIcon(GetFileIcon(32, chosen.path.c_str(), 0), true);
}

void CMainWnd::OnChangeIcon() {
  const std::string value = ControlText(IDC_BS_VALUE);
  const std::string field = ControlText(IDC_BS_ICONFILE);
  std::wstring wide = WideFromCodePage(field.empty() ? value : field);
  // The picker works on a copy of the index, so cancelling it or failing to take the file's name
  // leaves m_iconIndex as it was.
  int index = m_iconIndex;
  if (!g_iconPicker(GetHwnd(), wide, index) || wide.empty()) return;
  launcherlogic::TakenName chosen;
  if (!TakeSystemName(wide, GetHwnd(), kReportCaption, &chosen)) return;
  if (!IsWindow(GetHwnd())) return;
  SetPreviewIcon(GetFileIcon(32, chosen.path.c_str(), index), true);
  m_iconIndex = index;
  // The icon file is filled in only when it differs from the Value. Choosing icon 3 of the
  // button's own program leaves an empty icon file empty, and ApplyEdits notices the change by the
  // index alone.
  if (chosen.path != value) SetControlText(IDC_BS_ICONFILE, chosen.path);
}

void CMainWnd::OnAddPlugin() {
  if (!m_tree.GetSelection() || !g_App) return;
  pluginlib::CPluginList* registry = g_App->GetPluginList();
  std::vector<std::string> names;
  if (registry) registry->ListNames(names, PLUGIN_KIND_COMMAND);
  if (names.empty()) {
    Box("ボタン用のプラグインがありません。", "プラグインの追加", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::string chosen;
  {
    const CPluginSelectDlg select(registry, GetHwnd(), PLUGIN_KIND_COMMAND);
    const INT_PTR index = select.GetModalResult();
    if (index < 0 || index >= static_cast<INT_PTR>(names.size())) return;
    // The name is copied out because the chooser object ends with this block.
    chosen = OrEmpty(select.GetSelectedName());
  }
  // The chooser was a modal loop: the selection is asked for anew.
  if (chosen.empty() || !m_tree.GetSelection()) return;
  const int number = TakeSequence(1);
  char numberText[16];
  std::snprintf(numberText, sizeof numberText, "%05d", number);
  // With the plug-in "Clock" and number 12 the button is named "Clock_00012", and the same digits,
  // "00012", are passed on as its last argument.
  auto* node = new cmdlib::CCmdPlugin((chosen + "_" + numberText).c_str(), chosen.c_str(), "", "",
                                      "0", numberText);
  HTREEITEM item = AppendBesideSelection(node, launcherlogic::kImagePlugin);
  // On failure AppendBesideSelection has deleted the node, so its pointer may be kept as the
  // target only below this line.
  if (!item) return;
  m_tree.SelectItem(item, TVGN_FIRSTVISIBLE);
  SelectNew(item);
  // Its own settings open at once, for this button whatever is selected when the request comes.
  m_configureTarget = node;
  // Posted rather than sent, so the settings open after this command has finished. The zero lParam
  // is what makes OnCommand use m_configureTarget instead of the selection.
  PostMessageA(GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_BS_PLUGINSETTING, BN_CLICKED), 0);
}

void CMainWnd::OnPluginSetting(cmdlib::CCmdNode* target) {
  HTREEITEM item = target ? FindItemOf(target, m_tree.GetRootItem()) : m_tree.GetSelection();
  cmdlib::CCmdNode* node = item ? m_tree.GetItemNode(item) : nullptr;
  if (!node || node->GetType() != CMDTYPE_PLUGIN || !g_App || !g_App->GetPluginList()) return;
  std::unique_ptr<CPluginInstance> instance(
      g_App->GetPluginList()->CreatePlugin(OrEmpty(node->GetParmString(PARM_VALUE))));
  if (instance) {
    // The block points into these copies, not into the node, so the texts stay valid during
    // Configure even if the node is changed or freed in its modal loop.
    const std::string option = OrEmpty(node->GetParmString(PARM_OPTION));
    const std::string work = OrEmpty(node->GetParmString(PARM_WORK));
    PluginInitBlock block = {};
    block.hWnd = GetHwnd();
    block.Index = PLUGIN_INDEX_CONFIGURE;
    block.UNo = node->GetParmInt(PARM_UNO);
    block.Option = option.c_str();
    block.Work = work.c_str();
    instance->CreateInstance(&block);
    const int answer = instance->Configure();
    // The plug-in's dialog was a modal loop: the button may be gone by now.
    if (answer == 0 && FindItemOf(node, m_tree.GetRootItem())) {
      node->SetParmString(PARM_OPTION, instance->GetOptionString());
      node->SetParmString(PARM_WORK, instance->GetWorkString());
    }
  }
  m_tree.Invalidate();
}

cmdlib::CCmdDir* CMainWnd::GetEditedRoot() {
  // Built anew at each request from the items as they are; text still pending in the fields is not
  // part of it, since ApplyEdits is not called here. The reset frees the tree handed out before.
  m_editedRoot.reset(new cmdlib::CCmdDir("SetingRoot", "", "0", "", "", "", ""));
  CTreeToCmdDir().TreeToDir(m_tree, m_rootItem, m_editedRoot.get());
  return m_editedRoot.get();
}

void CMainWnd::OnLoadDataFile() {
  if (!g_App) return;
  CDataFileList* files = g_App->GetDataFileList();
  const std::string typed = ControlText(IDC_BS_DATAFILE);
  std::vector<std::string> listed(files->Begin(), files->End());
  const launcherlogic::DataFileChoice choice = launcherlogic::ChooseDataFile(typed, listed);
  const HWND combo = GetDlgItem(GetHwnd(), IDC_BS_DATAFILE);
  switch (choice.kind) {
    case launcherlogic::DataFileChoice::kListed: {
      if (choice.name == files->GetCurrentName()) {
        // The live tree, with what it gained since it was read, not the file as it was.
        BuildTree(g_App->GetRoot());
      } else {
        // The file chosen here receives the tree at exit once Update made it current, so it is
        // taken only when that loses nothing of it: read whole, or read in part with a copy of
        // the original kept (the box said where, before the part is shown).
        cmdlib::CCmdDir root("Root", "0", "0", "", "", "", "");
        const App::DataFileRead read =
            g_App->ReadDataFileInto(&root, GetModuleDir() + choice.name, choice.name, GetHwnd(),
                                    App::DataFileReader::kSwitch);
        if (read == App::DataFileRead::kUnreadable || read == App::DataFileRead::kPartNoCopy) {
          RefuseDataFile(choice.name, read == App::DataFileRead::kUnreadable
                                          ? "設定ファイル %s を読み込めませんでした。"
                                          : "設定ファイル %s の一部を読み込めず、元のファイルの"
                                            "複製も作れませんでした。");
          return;
        }
        // The box was a modal loop: the window may be ending by now (the session ended).
        if (!IsWindow(GetHwnd()) || !m_rootItem) return;
        BuildTree(&root);
      }
      // Only the name is remembered here. The application's current file changes in OnUpdate, so
      // until then the choice can still be dropped.
      m_chosenDataFile = choice.name;
      // CB_SELECTSTRING accepts an entry that merely begins with the given text, so the exact name
      // is written into the box afterwards.
      SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(choice.name.c_str()));
      SetWindowTextA(combo, choice.name.c_str());
      m_tree.SelectItem(m_rootItem, TVGN_CARET);
      break;
    }
    case launcherlogic::DataFileChoice::kNew: {
      const int answer = MessageBoxA(
          GetHwnd(),
          "設定ファイルが見つかりません。\n\r現在の設定をコピーして新規ファイルを作成しますか?",
          typed.c_str(), MB_YESNO | MB_ICONQUESTION);
      if (answer != IDYES) return;
      if (!files->Add(choice.name)) return;
      const LRESULT index =
          SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.name.c_str()));
      if (index >= 0) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      // The tree is left alone: the edited items stay on screen and become the contents for the
      // new file once Update makes it current.
      m_chosenDataFile = choice.name;
      break;
    }
    case launcherlogic::DataFileChoice::kInvalid:
      Box("この名前では設定ファイルを作れません。\nフォルダやドライブを含まない、.datで終わる"
          "ファイル名を入力して下さい。",
          typed.c_str(), MB_OK | MB_ICONEXCLAMATION);
      break;
    case launcherlogic::DataFileChoice::kTooLong: {
      const std::string text = FormatText(
          "この名前は長すぎるため、設定ファイルを作れません。\n設定ファイルの名前は、.datを含めて"
          "%s文字までにして下さい。",
          std::to_string(launcherlogic::kMaxDataFileName), std::string());
      Box(text.c_str(), typed.c_str(), MB_OK | MB_ICONEXCLAMATION);
      break;
    }
  }
}

void CMainWnd::RefuseDataFile(const std::string& name, const char* why) {
  // The reason holds the %s for the file name, and the added sentence has none, so the second
  // argument stays unused.
  const std::string text =
      FormatText(std::string(why) + "\n設定ファイルは切り替えていません。", name, std::string());
  Box(text.c_str(), kReportCaption, MB_OK | MB_ICONINFORMATION);
  // The combo names the file in force again: the one chosen before, else the current one.
  if (!IsWindow(GetHwnd()) || !g_App) return;
  const std::string inForce =
      m_chosenDataFile.empty() ? g_App->GetDataFileList()->GetCurrentName() : m_chosenDataFile;
  const HWND combo = GetDlgItem(GetHwnd(), IDC_BS_DATAFILE);
  SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(inForce.c_str()));
  SetWindowTextA(combo, inForce.c_str());
}

void CMainWnd::OnUpdate() {
  HTREEITEM shown = ShownItem();
  // A refused name stops the Update before anything is handed over, and the window stays open.
  if (shown && !ApplyEdits(shown)) return;
  const cmdlib::CCmdNode* rootNode = m_tree.GetItemNode(m_rootItem);
  // The cast below is valid only for a directory node, which is checked here along with the
  // application being there.
  if (!rootNode || !rootNode->IsDir() || !g_App) return;
  // The live tree gets a tree of its own: the root is cloned and filled from the items, while the
  // nodes in the view stay with the window and are freed at WM_DESTROY.
  std::unique_ptr<cmdlib::CCmdDir> root(static_cast<cmdlib::CCmdDir*>(rootNode->Clone()));
  CTreeToCmdDir().TreeToDir(m_tree, m_rootItem, root.get());
  CDataFileList* files = g_App->GetDataFileList();
  if (!m_chosenDataFile.empty() && m_chosenDataFile != files->GetCurrentName()) {
    // The file that stops being current keeps what the live tree holds now; only then does the
    // other one become current (and receive the new tree at exit). When it cannot be written,
    // nothing is switched: the live tree stays as it is for a later Update or the exit, and the
    // window stays open with the edits. A file that is never written holds nothing to lose.
    if (!g_App->Save(true) && !g_App->CurrentDataFileProtected()) {
      const std::string text = FormatText(
          "現在の設定ファイル %s を保存できなかったため、設定ファイルを %s に切り替えていません。"
          "\n現在のボタン設定はそのまま残り、次の更新か終了の時にもう一度保存します。",
          files->GetCurrentName(), m_chosenDataFile);
      Box(text.c_str(), kReportCaption, MB_OK | MB_ICONINFORMATION);
      return;
    }
    files->Find(m_chosenDataFile);
  }
  // The new root is in place before the owner is told with WM_CMDWNDCLOSED, so an owner that reads
  // the buttons on that message finds the new ones.
  g_App->SetRoot(root.release());
  if (GetParentHwnd()) SendMessageA(GetParentHwnd(), WM_CMDWNDCLOSED, 0, 0);
  EndDialog(GetHwnd(), 0);
}

void CMainWnd::OnCancel() {
  // Goes back to the file that was selected when the window opened. The edits need no undoing,
  // since they were made on the window's own nodes and OnDestroy frees those.
  if (g_App && !m_openingDataFile.empty()) g_App->GetDataFileList()->Find(m_openingDataFile);
  if (GetParentHwnd()) SendMessageA(GetParentHwnd(), WM_CMDWNDCLOSED, 0, 0);
  EndDialog(GetHwnd(), 0);
}

void CMainWnd::OnDropFiles(HDROP drop) {
  if (!drop || !IsSoundDrop(drop)) return;
  // The first file only, by its UTF-16 name: the ANSI one may be a look-alike of it.
  std::wstring name;
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  // A length of 0 or one above the limit leaves the name empty, and no buffer is made for it. The
  // extra unit is for the terminator, which DragQueryFileW writes but does not count.
  if (length > 0 && length <= kMaxDroppedPath) {
    name.assign(static_cast<std::size_t>(length) + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, 0, &name[0], length + 1);
    name.resize(copied > 0 && copied <= length ? copied : 0);
  }
  // The drop handle is released as soon as the name is copied, before a box can hold up the
  // function.
  DragFinish(drop);
  // A file whose name cannot be stored adds nothing; the box says why.
  launcherlogic::TakenName file;
  if (!name.empty() && (!TakeSystemName(name, GetHwnd(), kReportCaption, &file) ||
                        !IsWindow(GetHwnd()) || !m_rootItem)) {
    return;
  }
  HTREEITEM item = OnAddCommand();
  // If the item shown before refused to be left, the fields still belong to it, and filling them
  // would overwrite that button instead of the new command.
  if (!item || m_tree.GetSelection() != item) return;
  if (!file.path.empty()) {
    SetControlText(IDC_BS_NAME, launcherlogic::DroppedFileButtonName(file.display));
    SetControlText(IDC_BS_VALUE, file.path);
    SetPreviewIcon(GetFileIcon(32, file.path.c_str(), 0), true);
    m_iconIndex = 0;
  }
  // A refused name leaves the new command as it was made; the box said why.
  ApplyEdits(item);
}

// ---- Controls -------------------------------------------------------------------------------

std::string CMainWnd::ControlText(int id) const {
  HWND control = GetDlgItem(GetHwnd(), id);
  if (!control) return std::string();
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, &text[0], length + 1);
  // The length announced beforehand may be larger than the text really copied, so the string is
  // cut to the count that GetWindowTextA answers.
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

void CMainWnd::SetControlText(int id, const std::string& text) {
  SetDlgItemTextA(GetHwnd(), id, text.c_str());
}

int CMainWnd::ListSelection(int id) const {
  // Answers LB_ERR (-1) when no entry is selected; the callers then keep the stored value.
  return static_cast<int>(SendDlgItemMessageA(GetHwnd(), id, LB_GETCURSEL, 0, 0));
}

void CMainWnd::Box(const char* text, const char* caption, UINT type) const {
  MessageBoxExA(GetHwnd(), text, caption, type, LANG_JAPANESE);
}
