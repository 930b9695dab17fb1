// The design window's pages: loading and saving their controls, the changes that rebuild the
// preview, and the colour, bitmap, plug-in and font choosers.
#include "SetingWndPages.h"

#include <commctrl.h>
#include <commdlg.h>

#include "App.h"
#include "CBmpFile.h"
#include "CodePagePath.h"
#include "CommonDialogs.h"
#include "ModuleHelpers.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginConst.h"
#include "PluginSelectDlg.h"
#include "ProfileFile.h"
#include "ProfileWrite.h"
#include "SetingMediator.h"
#include "SetingWndRes.h"
#include "SettingsPages.h"
#include "SjisText.h"
#include "SystemNames.h"

namespace {

// Caption of the box that names a chosen file whose name cannot be stored: this source file's
// name.
const char kBoxCaption[] = "SetingWndPages";

// The custom colours of the colour dialog, one table a page, kept for the whole run.
COLORREF g_buttonColours[16];
// This table serves both choosers of the panel page, the panel colour and the colour key. Sixteen
// entries is the size the colour dialog requires.
COLORREF g_panelColours[16];
COLORREF g_captionColours[16];
COLORREF g_tooltipColours[16];

// Pairs a radio button with the number its setting stores, so that loading and saving read the
// same table.
struct RadioValue {
  int controlId;
  int value;
};

// OnClick passes the number of rows as a literal 6, so a row added here needs that count raised,
// or clicks on the new radio are ignored.
const RadioValue kButtonEdgeRadios[] = {
    {IDC_BTN_EDGE_NORMAL, 0}, {IDC_BTN_EDGE_COLOR, 1},  {IDC_BTN_EDGE_NONE, 2},
    {IDC_BTN_EDGE_ROUND, 3},  {IDC_BTN_EDGE_FOLDER, 4}, {IDC_BTN_EDGE_COLORTHIN, 5},
};
// The row count is repeated as a literal 4 in the page's OnClick, and Load maps the values to
// controls with its own chain of tests. All three have to agree.
const RadioValue kPanelEdgeRadios[] = {
    {IDC_PNL_EDGE_RAISED, 0},
    {IDC_PNL_EDGE_SUNKEN, 1},
    {IDC_PNL_EDGE_BLACK, 2},
    {IDC_PNL_EDGE_NONE, 3},
};

bool IsRadioOf(const RadioValue* radios, size_t count, int controlId) {
  for (size_t i = 0; i < count; ++i) {
    if (radios[i].controlId == controlId) return true;
  }
  return false;
}

// A colour is stored as an int with the same bits as the COLORREF; ChooseColour casts it back the
// same way.
COLORREF SettingColour(const CParm* settings, int id) {
  return static_cast<COLORREF>(settings->GetParmInt(id));
}

}  // namespace

// The page edits the mediator's own settings object, not a further copy, which is why a saved
// control is visible to the preview at once. A bitmapEditId of 0 means the page has no bitmap
// edit.
CDesignPage::CDesignPage(baselib::CSetingMediator* mediator, HWND parent, int templateId,
                         std::initializer_list<ColourSample> samples, int bitmapEditId)
    : CSettingsPage(parent, templateId, mediator->GetParm()),
      m_mediator(mediator),
      m_samples(samples),
      m_bitmapEditId(bitmapEditId) {}

// Looks up which colour sample is asking and takes the colour from the settings at that moment, so
// invalidating a sample is enough to show a new colour. Null means the control is not a sample.
HBRUSH CDesignPage::SampleBrush(HWND control) {
  for (const ColourSample& sample : m_samples) {
    if (control == Item(sample.controlId)) {
      return SampleBrushOf(SettingColour(m_settings, sample.settingId));
    }
  }
  return nullptr;
}

// The order matters: Save moves the controls into the settings, and Changed rebuilds the preview
// from those settings. The other way round the preview would lag one change behind.
void CDesignPage::MakeChange() {
  Save();
  m_mediator->Changed();
}

// Returns whether the page has dealt with the message. Only the StaticColour branch can write
// *answer; the others leave it as the caller set it.
bool CDesignPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* answer) {
  switch (message) {
    case WM_VSCROLL:
      // The closing SB_ENDSCROLL of an up-down click is not a second change.
      if (LOWORD(wParam) != SB_ENDSCROLL) MakeChange();
      return true;
    case WM_CTLCOLORSTATIC:
      return StaticColour(reinterpret_cast<HWND>(lParam), answer);
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        OnClick(LOWORD(wParam));
        return true;
      }
      // A typed bitmap path is taken when the edit loses the focus rather than at each key, as
      // every change rebuilds the preview and half a path would be tried as a file.
      if (HIWORD(wParam) == EN_KILLFOCUS && m_bitmapEditId != 0 &&
          LOWORD(wParam) == m_bitmapEditId) {
        MakeChange();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Stores an edit's text under one of three outcomes: unchanged text does nothing, text the profile
// cannot carry puts the held value back and tells the user, and anything else is stored. Since the
// comparison comes first, a held value is never reported unless the user altered it.
void CDesignPage::SaveText(int controlId, int settingId) {
  const std::string text = ControlText(controlId);
  const std::string held = m_settings->GetParmString(settingId);
  if (text == held) return;
  // A text the settings file cannot carry would be gone at the next start: refused here, where
  // the user typed it, and the edit shows the setting again before the box can let it be saved.
  if (!ProfileCarries(text)) {
    SetDlgItemTextA(GetHwnd(), controlId, held.c_str());
    const std::string why =
        "この値は設定ファイルに書けないため、元の値に戻しました。\n値は改行を含まない" +
        std::to_string(kMaxProfileValueUnits) + "文字までにして下さい。";
    App::CallScope busy;
    MessageBoxA(GetHwnd(), why.c_str(), kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_settings->SetParmString(settingId, text);
}

// Returns true only when a new colour is in the settings. It does not tell the mediator; the
// caller does that with MakeChange, after any further settings that depend on the colour.
bool CDesignPage::ChooseColour(int settingId, int sampleId, COLORREF* customColours) {
  CHOOSECOLORA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = GetHwnd();
  choose.rgbResult = SettingColour(m_settings, settingId);
  choose.lpCustColors = customColours;
  // CC_RGBINIT makes the dialog open on rgbResult, the present colour.
  choose.Flags = CC_RGBINIT;
  BOOL chosen;
  {
    App::CallScope busy;
    chosen = CCommonDialogs::AskColour(&choose);
  }
  // The dialog runs its own message loop, during which this page's window can be destroyed, so the
  // handle is checked again before anything is stored.
  if (!chosen || !GetHwnd()) return false;
  m_settings->SetParmInt(settingId, static_cast<int>(choose.rgbResult));
  // The repaint makes the sample ask for its brush again, and SampleBrush then finds the new
  // colour.
  if (HWND sample = Item(sampleId)) InvalidateRect(sample, nullptr, TRUE);
  return true;
}

// Puts the chosen path in the edit only; it reaches the settings when the caller's MakeChange runs
// Save. A file that does not load as a bitmap is still accepted, with a warning, and the result is
// still true.
bool CDesignPage::ChooseBitmap(int editId) {
  OpenFileRequest request;
  request.owner = GetHwnd();
  // Pairs of description and pattern, each ended by a null. The list ends with an empty string,
  // which the literal's own terminator supplies.
  request.filter = "Exe Files(*.bmp)\0*.bmp\0All Files(*.*)\0*.*\0";
  request.title = "ファイルを開く";
  request.initialFolder = GetModuleDir();
  request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  std::wstring wide;
  launcherlogic::TakenName chosen;
  {
    App::CallScope busy;
    // A file whose name cannot be stored is not taken; the box says why.
    if (!CCommonDialogs::AskOpenFile(request, &wide) || !GetHwnd() ||
        !TakeSystemName(wide, GetHwnd(), kBoxCaption, &chosen) || !GetHwnd()) {
      // The tests run left to right and stop at the first failure. The window is checked after the
      // file dialog and again after the name is taken, since a box can be open in either and the
      // page may be gone when it closes.
      return false;
    }
  }
  const char* path = chosen.path.c_str();
  SetDlgItemTextA(GetHwnd(), editId, path);

  int size[2];
  HDC dc = GetDC(GetHwnd());
  // The bitmap object is a temporary that is destroyed at the end of this statement, before the DC
  // it was given is released. Without a DC the file counts as unreadable.
  const bool readable = dc && CBmpFile(dc, path).GetSize(size);
  if (dc) ReleaseDC(GetHwnd(), dc);
  if (!readable) {
    App::CallScope busy;
    MessageBoxA(GetHwnd(),
                "このファイルはビットマップとして読み込めません。\n画像の代わりに色で描画します。",
                "Tavrin デザイン設定", MB_OK | MB_ICONWARNING);
  }
  return true;
}

// ---- Buttons -----------------------------------------------------------------------------------

CSetingWndButtonPanel::CSetingWndButtonPanel(baselib::CSetingMediator* mediator, HWND parent)
    : CDesignPage(mediator, parent, IDD_DESIGN_BUTTON, {{IDC_BTN_SAMPLE, IDS_SCOLORCHG1}}) {}

void CSetingWndButtonPanel::Load() {
  LoadNumber(IDC_BTN_ROOTSIZE, IDC_BTN_ROOTSPIN, IDS_SROOTSIZE);
  LoadNumber(IDC_BTN_OTHERSIZE, IDC_BTN_OTHERSPIN, IDS_SOTHERSIZE);
  for (int id : {IDC_BTN_FLAT, IDC_BTN_SHRINK, IDC_BTN_ENLARGE}) {
    // Control ids are the setting ids here.
    CheckDlgButton(GetHwnd(), id, m_settings->GetParmInt(id) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  const int edge = m_settings->GetParmInt(IDS_SBUTTONEDGETYPE);
  // Every radio is set or cleared by itself, so loading again leaves no old mark. A stored value
  // outside the table, such as 7, leaves all of them clear.
  for (const RadioValue& radio : kButtonEdgeRadios) {
    CheckDlgButton(GetHwnd(), radio.controlId, radio.value == edge ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Colours are not handled here, because OnColorChange writes them straight into the settings.
bool CSetingWndButtonPanel::Save() {
  for (int id : {IDC_BTN_FLAT, IDC_BTN_SHRINK, IDC_BTN_ENLARGE}) SaveCheck(id, id);
  SaveNumber(IDC_BTN_ROOTSIZE, IDS_SROOTSIZE);
  SaveNumber(IDC_BTN_OTHERSIZE, IDS_SOTHERSIZE);
  // With no frame radio checked (a stored value outside the styles) the value stays.
  for (const RadioValue& radio : kButtonEdgeRadios) {
    if (IsChecked(radio.controlId)) {
      m_settings->SetParmInt(IDS_SBUTTONEDGETYPE, radio.value);
      break;
    }
  }
  return true;
}

// One chosen colour sets five settings: the button colour and the four edge colours computed from
// it, which replace whatever the edges held. The preview is rebuilt once, after all five are in
// place. Cancelling changes none of them.
void CSetingWndButtonPanel::OnColorChange() {
  if (!ChooseColour(IDS_SCOLORCHG1, IDC_BTN_SAMPLE, g_buttonColours)) return;
  unsigned long edges[4];
  launcherlogic::ButtonEdgeColors(SettingColour(m_settings, IDS_SCOLORCHG1), edges);
  const int ids[4] = {IDS_SBUTTONEDGE1, IDS_SBUTTONEDGE2, IDS_SBUTTONEDGE3, IDS_SBUTTONEDGE4};
  for (int i = 0; i < 4; ++i) m_settings->SetParmInt(ids[i], static_cast<int>(edges[i]));
  MakeChange();
}

// Reacts only to controls that change a setting; a click on anything else causes no rebuild.
void CSetingWndButtonPanel::OnClick(int id) {
  if (id == IDC_BTN_COLOR) {
    OnColorChange();
  } else if (id == IDC_BTN_FLAT || id == IDC_BTN_SHRINK || id == IDC_BTN_ENLARGE ||
             IsRadioOf(kButtonEdgeRadios, 6, id)) {
    MakeChange();
  }
}

// ---- Panels ------------------------------------------------------------------------------------

CSetingWndDirPanel::CSetingWndDirPanel(baselib::CSetingMediator* mediator, HWND parent)
    : CDesignPage(mediator, parent, IDD_DESIGN_PANEL,
                  {{IDC_PNL_SAMPLE, IDS_SPANELCOLOR}, {IDC_PNL_KEYSAMPLE, IDS_SCOLORKEY}},
                  IDC_PNL_BITMAP) {}

void CSetingWndDirPanel::Load() {
  SetDlgItemTextA(GetHwnd(), IDC_PNL_BITMAP, m_settings->GetParmString(IDS_SPANELBITMAP).c_str());
  const int edge = m_settings->GetParmInt(IDS_SPANELEDGE1);
  // Unlike the button page, any value other than 0, 1 or 2 is shown as no edge. A stored 7
  // therefore becomes 3 at the next Save.
  const int checked = edge == 0   ? IDC_PNL_EDGE_RAISED
                      : edge == 1 ? IDC_PNL_EDGE_SUNKEN
                      : edge == 2 ? IDC_PNL_EDGE_BLACK
                                  : IDC_PNL_EDGE_NONE;
  // Clears every control whose id lies between the first and last given, then checks one. The ids
  // of the four radios must therefore stay within that range, with no other button's id among
  // them.
  CheckRadioButton(GetHwnd(), IDC_PNL_EDGE_RAISED, IDC_PNL_EDGE_NONE, checked);
  LoadNumber(IDC_PNL_SPACEW, IDC_PNL_SPACEWSPIN, IDS_SPANELSPACEW);
  LoadNumber(IDC_PNL_SPACEH, IDC_PNL_SPACEHSPIN, IDS_SPANELSPACEH);
  // The range goes first because a track bar holds its position within the current range. Under
  // the default of 0 to 100, a stored 200 would be cut to 100.
  SendDlgItemMessageA(GetHwnd(), IDC_PNL_ALPHA, TBM_SETRANGE, TRUE, MAKELPARAM(10, 255));
  SendDlgItemMessageA(GetHwnd(), IDC_PNL_ALPHA, TBM_SETPOS, TRUE,
                      m_settings->GetParmInt(IDS_SPANELALPHA));
  CheckDlgButton(GetHwnd(), IDC_PNL_KEYFLAG,
                 m_settings->GetParmInt(IDS_SCOLORKEYFLG) != 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(Item(IDC_PNL_KEYCOLOR), IsChecked(IDC_PNL_KEYFLAG));
}

// Writes every control of the page except the two colours, which ChooseColour has already stored.
// It runs at each change, so an untouched control simply stores its value again.
bool CSetingWndDirPanel::Save() {
  SaveText(IDC_PNL_BITMAP, IDS_SPANELBITMAP);
  // The first checked radio decides; with none checked the stored edge stays as it is.
  for (const RadioValue& radio : kPanelEdgeRadios) {
    if (IsChecked(radio.controlId)) {
      m_settings->SetParmInt(IDS_SPANELEDGE1, radio.value);
      break;
    }
  }
  SaveNumber(IDC_PNL_SPACEW, IDS_SPANELSPACEW);
  SaveNumber(IDC_PNL_SPACEH, IDS_SPANELSPACEH);
  // The slider's position is not stored as it is: StoredPanelAlpha turns it into the value for the
  // setting.
  const int position =
      static_cast<int>(SendDlgItemMessageA(GetHwnd(), IDC_PNL_ALPHA, TBM_GETPOS, 0, 0));
  m_settings->SetParmInt(IDS_SPANELALPHA, launcherlogic::StoredPanelAlpha(position));
  SaveCheck(IDC_PNL_KEYFLAG, IDS_SCOLORKEYFLG);
  return true;
}

// A track bar asks its parent for a background through WM_CTLCOLORSTATIC, so the slider is picked
// out here. For other controls false reports the message as not handled.
bool CSetingWndDirPanel::StaticColour(HWND control, INT_PTR* answer) {
  if (control != Item(IDC_PNL_ALPHA)) return false;
  // COLOR_SCROLLBAR, by the colour-index-plus-one convention for brushes.
  *answer = COLOR_SCROLLBAR + 1;
  return true;
}

// The choosers return false on a cancel, so only a real choice rebuilds the preview.
void CSetingWndDirPanel::OnClick(int id) {
  if (id == IDC_PNL_BROWSE) {
    if (ChooseBitmap(IDC_PNL_BITMAP)) MakeChange();
  } else if (id == IDC_PNL_COLOR) {
    if (ChooseColour(IDS_SPANELCOLOR, IDC_PNL_SAMPLE, g_panelColours)) MakeChange();
  } else if (id == IDC_PNL_KEYCOLOR) {
    if (ChooseColour(IDS_SCOLORKEY, IDC_PNL_KEYSAMPLE, g_panelColours)) MakeChange();
  } else if (id == IDC_PNL_KEYFLAG) {
    // Load sets this state only when the page is filled, so each click on the check box has to
    // renew it.
    EnableWindow(Item(IDC_PNL_KEYCOLOR), IsChecked(IDC_PNL_KEYFLAG));
    MakeChange();
  } else if (IsRadioOf(kPanelEdgeRadios, 4, id)) {
    MakeChange();
  }
}

// ---- Caption strip -----------------------------------------------------------------------------

CSetingWndCaptionPanel::CSetingWndCaptionPanel(baselib::CSetingMediator* mediator, HWND parent)
    : CDesignPage(mediator, parent, IDD_DESIGN_CAPTION, {{IDC_CAP_SAMPLE, IDS_SCAPTIONCOLOR}},
                  IDC_CAP_BITMAP) {}

void CSetingWndCaptionPanel::Load() {
  LoadNumber(IDC_CAP_SIZE, IDC_CAP_SIZESPIN, IDS_SCAPTIONSIZE);
  SetDlgItemTextA(GetHwnd(), IDC_CAP_BITMAP, m_settings->GetParmString(IDS_SCAPTIONBITMAP).c_str());
  SetDlgItemTextA(GetHwnd(), IDC_CAP_PLUGIN, m_settings->GetParmString(IDS_SCAPTIONPLUGIN).c_str());
}

// The plug-in is stored by way of its edit, just like the bitmap path. ChoosePlugin and the delete
// button only change the edit's text and leave the storing to this method.
bool CSetingWndCaptionPanel::Save() {
  SaveText(IDC_CAP_BITMAP, IDS_SCAPTIONBITMAP);
  SaveText(IDC_CAP_PLUGIN, IDS_SCAPTIONPLUGIN);
  SaveNumber(IDC_CAP_SIZE, IDS_SCAPTIONSIZE);
  return true;
}

void CSetingWndCaptionPanel::ChoosePlugin() {
  int chosen;
  std::string name;
  {
    App::CallScope busy;
    // The constructor runs the whole dialog and returns once it has closed. Without an application
    // object the registry is null, nothing is offered and the answer is -1.
    CPluginSelectDlg chooser(g_App ? g_App->GetPluginList() : nullptr, GetHwnd(),
                             PLUGIN_KIND_CAPTION);
    chosen = static_cast<int>(chooser.GetModalResult());
    // GetSelectedName points into the chooser's own list of names, so the text is copied before
    // the chooser goes at the end of this block.
    name = chooser.GetSelectedName();
  }
  if (chosen < 0 || name.empty() || !GetHwnd()) return;
  SetDlgItemTextA(GetHwnd(), IDC_CAP_PLUGIN, name.c_str());
  MakeChange();
}

void CSetingWndCaptionPanel::OnClick(int id) {
  if (id == IDC_CAP_BROWSE) {
    if (ChooseBitmap(IDC_CAP_BITMAP)) MakeChange();
  } else if (id == IDC_CAP_COLOR) {
    if (ChooseColour(IDS_SCAPTIONCOLOR, IDC_CAP_SAMPLE, g_captionColours)) MakeChange();
  } else if (id == IDC_CAP_PLUGINADD) {
    ChoosePlugin();
  } else if (id == IDC_CAP_PLUGINDEL) {
    // Save stores the emptied edit as the setting. The preview then sees that the name differs and
    // deletes the instance it was keeping.
    SetDlgItemTextA(GetHwnd(), IDC_CAP_PLUGIN, "");
    MakeChange();
  }
}

// ---- Tool tips ---------------------------------------------------------------------------------

CSetingWndTooltipPanel::CSetingWndTooltipPanel(baselib::CSetingMediator* mediator, HWND parent)
    : CDesignPage(mediator, parent, IDD_DESIGN_TOOLTIP, {{IDC_TIP_SAMPLE, IDS_STOOLTIPCOLOR}}) {}

// Shows the font settings in the page's two display edits. Save never reads these edits back, so
// the settings remain the only source.
void CSetingWndTooltipPanel::ShowFont() {
  SetDlgItemTextA(GetHwnd(), IDC_TIP_FONT, m_settings->GetParmString(IDS_STOOLTIPFONT).c_str());
  std::string size = std::to_string(m_settings->GetParmInt(IDS_STOOLTIPFONTSIZE));
  if (size.size() > 14) size.resize(14);
  SetDlgItemTextA(GetHwnd(), IDC_TIP_FONTSIZE, size.c_str());
}

void CSetingWndTooltipPanel::Load() {
  ShowFont();
  CheckDlgButton(GetHwnd(), IDC_TIP_EDGE,
                 m_settings->GetParmInt(IDS_STOOLTIPEDGE) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Only the edge check box is read here; PickFont and ChooseColour write the font and the colour
// themselves.
bool CSetingWndTooltipPanel::Save() {
  SaveCheck(IDC_TIP_EDGE, IDS_STOOLTIPEDGE);
  return true;
}

void CSetingWndTooltipPanel::PickFont() {
  LOGFONTW font = {};
  // A face longer than a font's name can be names no font: the chooser starts without one
  // rather than with a cut name that may be another font's.
  const std::string face = m_settings->GetParmString(IDS_STOOLTIPFONT);
  // LF_FACESIZE counts the terminating null, so with its 32 units a face of 31 still fits and one
  // of 32 does not. The copy adds no terminator; the zeroed structure provides it.
  if (SjisUtf16Length(face) < LF_FACESIZE) {
    const std::wstring wideFace = WideFromCodePage(face);
    wideFace.copy(font.lfFaceName, LF_FACESIZE - 1);
  }
  // A negative height asks for the character height rather than the cell height. A setting of 12
  // goes in as -12, and the sign is turned back when the choice is stored.
  font.lfHeight = -m_settings->GetParmInt(IDS_STOOLTIPFONTSIZE);
  CHOOSEFONTW choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = GetHwnd();
  choose.lpLogFont = &font;
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  BOOL chosen;
  {
    App::CallScope busy;
    chosen = CCommonDialogs::AskFont(&choose);
  }
  if (!chosen || !GetHwnd()) return;
  // Makes sure the name ends within its array before it is read as a string.
  font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  // The face as it is where the code page holds it; otherwise as the ANSI font calls name it.
  std::string chosenFace;
  if (!ToCodePageExactly(font.lfFaceName, &chosenFace)) chosenFace = DisplayText(font.lfFaceName);
  m_settings->SetParmString(IDS_STOOLTIPFONT, chosenFace);
  m_settings->SetParmInt(IDS_STOOLTIPFONTSIZE, -font.lfHeight);
  // The edits have to be refreshed here, as MakeChange only saves the check box and rebuilds the
  // preview from the font settings just stored.
  ShowFont();
  MakeChange();
}

// Read-only edits ask for their colours with WM_CTLCOLORSTATIC, as static controls do, so both
// font edits arrive here. Returning true with an answer of 0 marks the message as handled.
bool CSetingWndTooltipPanel::StaticColour(HWND control, INT_PTR* answer) {
  if (control != Item(IDC_TIP_FONT) && control != Item(IDC_TIP_FONTSIZE)) return false;
  *answer = 0;  // the default colours of a read-only edit
  return true;
}

void CSetingWndTooltipPanel::OnClick(int id) {
  switch (id) {
    case IDC_TIP_FONTCHANGE:
      PickFont();
      break;
    case IDC_TIP_COLOR:
      // The colour is already in the settings when ChooseColour returns true; MakeChange is still
      // needed for the preview to pick it up.
      if (ChooseColour(IDS_STOOLTIPCOLOR, IDC_TIP_SAMPLE, g_tooltipColours)) MakeChange();
      break;
    case IDC_TIP_EDGE:
      MakeChange();
      break;
    default:
      break;
  }
}
