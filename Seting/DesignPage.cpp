// Second page of the set-up wizard: one of the four design presets.
#include "DesignPage.h"

#include <string>

#include "DesignPreset.h"
#include "ModuleHelpers.h"
#include "PanelSample.h"
#include "Parm.h"
#include "WizardPage.h"

DesignPage* DesignPage::s_page = nullptr;

DesignPage::DesignPage(HINSTANCE instance) : m_instance(instance), m_selection(0), m_pictures() {
  s_page = this;
}

DesignPage::~DesignPage() {
  if (s_page == this) s_page = nullptr;
  for (HBITMAP& picture : m_pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

HPROPSHEETPAGE DesignPage::CreatePage() {
  return CreateWizardPage(m_instance, IDD_DESIGN, DlgProc,
                          PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE, "デザインの設定",
                          "・初期デザインを選択して下さい。");
}

INT_PTR CALLBACK DesignPage::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    DesignPage* self = s_page;
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        CheckRadioButton(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST, IDC_DESIGN_FIRST);
        self->MakePictures(dialog);
        return TRUE;
      case WM_COMMAND: {
        // A click on a sample panel chooses it, as a click on its radio button does.
        int id = LOWORD(wParam);
        if (HIWORD(wParam) == STN_CLICKED && id >= IDC_DESIGN_PICTURE_FIRST &&
            id <= IDC_DESIGN_PICTURE_LAST) {
          CheckRadioButton(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST,
                           IDC_DESIGN_FIRST + (id - IDC_DESIGN_PICTURE_FIRST));
          return TRUE;
        }
        break;
      }
      case WM_NOTIFY:
        return self->OnNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      case WM_DESTROY:
        self->ReadSelection(dialog);
        self->FreePictures(dialog);
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

INT_PTR DesignPage::OnNotify(HWND dialog, const NMHDR* header) {
  // Only forward: the welcome page has nothing to go back to.
  if (header != nullptr && header->code == PSN_SETACTIVE) {
    PostMessageA(GetParent(dialog), PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
  }
  return FALSE;
}

void DesignPage::ReadSelection(HWND dialog) {
  m_selection = LastCheckedRadio(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST, m_selection);
}

void DesignPage::MakePictures(HWND dialog) {
  const std::string programFolder = GetModuleDir();
  for (int preset = 0; preset < kDesignPresetCount; ++preset) {
    HWND control = GetDlgItem(dialog, IDC_DESIGN_PICTURE_FIRST + preset);
    RECT client = {0, 0, 0, 0};
    if (!control || !GetClientRect(control, &client)) continue;
    // What the launcher paints after the wizard has written this preset over fresh settings.
    CParm settings;
    ApplyDesignPreset(settings, preset, programFolder);
    HBITMAP picture =
        RenderPanelSample(settings, client.right, client.bottom, GetSysColor(COLOR_BTNFACE));
    if (!picture) continue;
    // The control hands back the picture it showed before (ours from an earlier call, or none),
    // which is ours to delete.
    HANDLE before = reinterpret_cast<HANDLE>(
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
    if (before && before != picture) DeleteObject(before);
    m_pictures[preset] = picture;
  }
}

void DesignPage::FreePictures(HWND dialog) {
  for (int preset = 0; preset < kDesignPresetCount; ++preset) {
    HBITMAP& held = m_pictures[preset];
    if (!held) continue;
    if (HWND control = GetDlgItem(dialog, IDC_DESIGN_PICTURE_FIRST + preset)) {
      SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0);
    }
    DeleteObject(held);
    held = nullptr;
  }
}
