// Second page of the set-up wizard: one of the four design presets.
#include "DesignPage.h"

#include "DesignPreset.h"

namespace {

// Each preset's picture, in preset order (DesignPreset).
constexpr int kPictureIds[kDesignPresetCount] = {IDB_DESIGN_BLUE, IDB_DESIGN_SILVER,
                                                 IDB_DESIGN_GREEN, IDB_DESIGN_VIOLET};

}  // namespace

// Only forward: the welcome page has nothing to go back to.
DesignPage::DesignPage(HINSTANCE instance)
    : WizardPage(instance, IDD_DESIGN, PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE, PSWIZB_NEXT,
                 "デザインの設定", "・初期デザインを選択して下さい。"),
      m_pictures() {
  UseRadioChoice(IDC_DESIGN_FIRST, IDC_DESIGN_LAST);
}

DesignPage::~DesignPage() {
  for (HBITMAP& picture : m_pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

void DesignPage::OnInitDialog(HWND dialog) {
  MakePictures(dialog);
}

INT_PTR DesignPage::OnCommand(HWND dialog, WPARAM wParam) {
  // A click on a sample panel chooses it, as a click on its radio button does.
  int id = LOWORD(wParam);
  if (HIWORD(wParam) == STN_CLICKED && id >= IDC_DESIGN_PICTURE_FIRST &&
      id <= IDC_DESIGN_PICTURE_LAST) {
    CheckRadioButton(dialog, IDC_DESIGN_FIRST, IDC_DESIGN_LAST,
                     IDC_DESIGN_FIRST + (id - IDC_DESIGN_PICTURE_FIRST));
    return TRUE;
  }
  return FALSE;
}

void DesignPage::OnDestroy(HWND dialog) {
  FreePictures(dialog);
}

void DesignPage::MakePictures(HWND dialog) {
  for (int preset = 0; preset < kDesignPresetCount; ++preset) {
    HWND control = GetDlgItem(dialog, IDC_DESIGN_PICTURE_FIRST + preset);
    RECT box = {0, 0, 0, 0};
    if (!control || !GetWindowRect(control, &box)) continue;
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
    // A section keeps the resource's own pixels whatever the screen's depth.
    HBITMAP picture =
        static_cast<HBITMAP>(LoadImageA(Instance(), MAKEINTRESOURCEA(kPictureIds[preset]),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!picture) continue;
    BITMAP shape = {};
    if (!GetObjectA(picture, sizeof shape, &shape)) {
      DeleteObject(picture);
      continue;
    }
    // The control hands back the picture it showed before (ours from an earlier call, or none),
    // which is ours to delete.
    HANDLE before = reinterpret_cast<HANDLE>(
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
    if (before && before != picture) DeleteObject(before);
    m_pictures[preset] = picture;
    // The control takes the picture's size; the template's box, under the preset's radio
    // button, is where the picture is centred.
    SetWindowPos(control, nullptr, box.left + (box.right - box.left - shape.bmWidth) / 2,
                 box.top + (box.bottom - box.top - shape.bmHeight) / 2, shape.bmWidth,
                 shape.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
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
