// Tests of baselib::CDlgBase and the settings roles on real dialogs: modal and modeless dialogs,
// messages before WM_INITDIALOG, subclassed dialogs, the settings copy of a mediator and a page
// that edits it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaselibTest.h"
#include "DlgBase.h"
#include "Parm.h"
#include "ParmId.h"
#include "SetingColleague.h"
#include "SetingMediator.h"
#include "WndBase.h"

using baselib::CDlgBase;

namespace {

constexpr UINT kThrow = WM_APP + 2;

HINSTANCE Instance() {
  return GetModuleHandleA(nullptr);
}

// A dialog whose object records what reaches it and ends itself with 42 when asked to.
class RecordingDlg : public CDlgBase {
 public:
  std::vector<UINT> messages;
  bool endAtOnce = false;

 protected:
  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    switch (message) {
      case WM_INITDIALOG:
        if (endAtOnce) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
          EndDialog(dialog, 42);
          return TRUE;
        }
        break;
      case kThrow:
        throw std::runtime_error("thrown in DlgProc");
      default:
        break;
    }
    return CDlgBase::DlgProc(dialog, message, wParam, lParam);
  }
};

TEST(DlgBase, AModalDialogRunsInsideCreateAndAnswersItsResult) {
  RecordingDlg dialog;
  dialog.endAtOnce = true;
  EXPECT_EQ(42, dialog.Create(Instance(), MAKEINTRESOURCEA(IDD_TEST), nullptr, true));
  EXPECT_EQ(42, dialog.GetModalResult());
  EXPECT_EQ(nullptr, dialog.GetHwnd());
  ASSERT_FALSE(dialog.messages.empty());
  // The dialog's font came with WM_SETFONT before WM_INITDIALOG, before the object was bound.
  EXPECT_EQ(static_cast<UINT>(WM_INITDIALOG), dialog.messages.front());
  EXPECT_EQ(dialog.messages.end(),
            std::find(dialog.messages.begin(), dialog.messages.end(), WM_SETFONT));
  EXPECT_EQ(static_cast<UINT>(WM_NCDESTROY), dialog.messages.back());
  // A template that does not exist: the dialog cannot be shown.
  RecordingDlg missing;
  EXPECT_EQ(-1, missing.Create(Instance(), MAKEINTRESOURCEA(999), nullptr, true));
}

TEST(DlgBase, MessagesBeforeWmInitDialogAreAnswered0) {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                Instance(), nullptr);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(0, CDlgBase::StaticDlgProc(window, WM_SETFONT, 0, TRUE));
  EXPECT_EQ(0, CDlgBase::StaticDlgProc(window, WM_COMMAND, IDOK, 0));
  // WM_INITDIALOG without an object binds nothing.
  EXPECT_EQ(0, CDlgBase::StaticDlgProc(window, WM_INITDIALOG, 0, 0));
  EXPECT_EQ(nullptr, GetPropA(window, "CPP_CLASS"));
  DestroyWindow(window);
}

TEST(DlgBase, AModelessDialogLivesUntilItsObjectIsDeleted) {
  auto* dialog = new RecordingDlg();
  EXPECT_EQ(0, dialog->Create(Instance(), MAKEINTRESOURCEA(IDD_TEST), nullptr, false));
  HWND handle = dialog->GetHwnd();
  ASSERT_NE(nullptr, handle);
  EXPECT_EQ(static_cast<HANDLE>(dialog), GetPropA(handle, "CPP_CLASS"));
  dialog->Show(SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(handle));
  EXPECT_NE(nullptr, GetDlgItem(handle, IDC_TEST_EDIT));

  baselib::CWndBase::SetExceptionHandler(nullptr);
  EXPECT_EQ(0, SendMessageA(handle, kThrow, 0, 0));  // stopped at the procedure

  delete dialog;
  EXPECT_FALSE(IsWindow(handle));
}

std::vector<UINT> g_originalSaw;
INT_PTR CALLBACK OriginalProc(HWND, UINT message, WPARAM, LPARAM) {
  g_originalSaw.push_back(message);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(DlgBase, AttachReplacesAnotherDialogProcedureAndPutsItBack) {
  g_originalSaw.clear();
  HWND handle =
      CreateDialogParamA(Instance(), MAKEINTRESOURCEA(IDD_TEST), nullptr, OriginalProc, 0);
  ASSERT_NE(nullptr, handle);

  auto* dialog = new RecordingDlg();
  EXPECT_FALSE(dialog->Attach(nullptr));
  ASSERT_TRUE(dialog->Attach(handle));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&CDlgBase::StaticDlgProc),
            GetWindowLongPtrA(handle, DWLP_DLGPROC));
  g_originalSaw.clear();
  SendMessageA(handle, WM_APP + 9, 0, 0);
  // The object saw it and, not handling it, passed it to the procedure it replaced.
  EXPECT_EQ(static_cast<UINT>(WM_APP + 9), dialog->messages.back());
  ASSERT_FALSE(g_originalSaw.empty());
  EXPECT_EQ(static_cast<UINT>(WM_APP + 9), g_originalSaw.back());

  // Deleting the object destroys the dialog; its procedure was put back first.
  g_originalSaw.clear();
  delete dialog;
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_NE(g_originalSaw.end(), std::find(g_originalSaw.begin(), g_originalSaw.end(), WM_DESTROY));
}

// A settings copy whose deletion can be seen.
int g_parmsDeleted = 0;
class CountedParm : public CParm {
 public:
  ~CountedParm() override { ++g_parmsDeleted; }
};

// A settings window in its role towards the pages.
class TestMediator : public baselib::CSetingMediator {
 public:
  explicit TestMediator(CParm* parm) : CSetingMediator(parm) {}
  void Changed() override { ++changes; }
  void Replace(CParm* parm) { SetParm(parm); }
  int changes = 0;
};

// A page that shows IDS_SCAPTIONSIZE in its edit control.
class CaptionSizePage : public baselib::CSetingColleague {
 public:
  explicit CaptionSizePage(TestMediator* mediator) : mediator_(mediator) {}
  void Load() override {
    SetDlgItemInt(GetHwnd(), IDC_TEST_EDIT,
                  static_cast<UINT>(mediator_->GetParm()->GetParmInt(IDS_SCAPTIONSIZE)), FALSE);
  }
  bool Save() override {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(GetHwnd(), IDC_TEST_EDIT, &ok, FALSE);
    if (!ok) return false;
    mediator_->GetParm()->SetParmInt(IDS_SCAPTIONSIZE, static_cast<int>(value));
    mediator_->Changed();
    return true;
  }
  void Show(int showCommand) override { ShowWindow(GetHwnd(), showCommand); }

 protected:
  INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INITDIALOG) {
      Load();
      return TRUE;
    }
    return CSetingColleague::DlgProc(dialog, message, wParam, lParam);
  }

 private:
  TestMediator* mediator_;
};

TEST(SetingRoles, APageEditsTheMediatorsCopyWhichTheMediatorOwns) {
  g_parmsDeleted = 0;
  {
    auto* copy = new CountedParm();
    copy->SetParmInt(IDS_SCAPTIONSIZE, 12);
    TestMediator mediator(copy);
    {
      CaptionSizePage page(&mediator);
      page.Create(Instance(), MAKEINTRESOURCEA(IDD_TEST), nullptr, false);
      ASSERT_NE(nullptr, page.GetHwnd());
      EXPECT_EQ(12u, GetDlgItemInt(page.GetHwnd(), IDC_TEST_EDIT, nullptr, FALSE));
      page.Show(SW_SHOW);
      EXPECT_TRUE(IsWindowVisible(page.GetHwnd()));
      SetDlgItemInt(page.GetHwnd(), IDC_TEST_EDIT, 20, FALSE);
      EXPECT_TRUE(page.Save());
      SetDlgItemTextA(page.GetHwnd(), IDC_TEST_EDIT, "x");
      EXPECT_FALSE(page.Save());
    }
    EXPECT_EQ(20, mediator.GetParm()->GetParmInt(IDS_SCAPTIONSIZE));
    EXPECT_EQ(1, mediator.changes);
    EXPECT_EQ(0, g_parmsDeleted);
    mediator.Replace(mediator.GetParm());  // the same object: kept
    EXPECT_EQ(0, g_parmsDeleted);
    mediator.Replace(new CountedParm());
    EXPECT_EQ(1, g_parmsDeleted);
  }
  EXPECT_EQ(2, g_parmsDeleted);
}

}  // namespace
