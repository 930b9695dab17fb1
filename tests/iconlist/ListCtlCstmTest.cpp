// Tests of the icon list: grey rows and frame only over whole rows, row 0 raised before any
// choice, a clicked row raised and the old one flat, the choice kept raised when the focus
// leaves, and icons that outlive the list whichever goes first.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Canvas.h"
#include "Harness.h"
#include "ListCtlCstm.h"
#include "resource.h"

namespace {

const int kListId = 5242;
const int kButtonId = 7;
const int kListHeight = 170;  // four whole rows and 10 pixels of a fifth
const COLORREF kGrey = RGB(128, 128, 128);

// A top-level window holding the list and a push button, forwarding WM_DRAWITEM as the settings
// windows do.
class Host {
 public:
  Host() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Host::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = "IconListHost";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&windowClass);
    window = CreateWindowExA(WS_EX_TOPMOST, "IconListHost", "icon list", WS_POPUP | WS_BORDER, 100,
                             100, 220, 200, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    button = CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 120, 10, 80,
                             24, window, reinterpret_cast<HMENU>(kButtonId),
                             GetModuleHandleA(nullptr), nullptr);
  }
  ~Host() {
    if (IsWindow(window)) DestroyWindow(window);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrA(
          window, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    Host* host = reinterpret_cast<Host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host && message == WM_DRAWITEM && wParam == kListId && host->list) {
      host->list->DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    if (host && message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) ++host->selChanges;
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND window = nullptr;
  HWND button = nullptr;
  CListCtlCstm* list = nullptr;
  int selChanges = 0;
};

HICON SharedIcon(int id) {
  return static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32, LR_SHARED));
}

// An icon that belongs to nobody but the test, to see whether the list destroys it.
HICON PrivateIcon() {
  return CopyIcon(SharedIcon(IDI_TAVRIN));
}

bool IconAlive(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

class IconListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.window);
    list = std::make_unique<CListCtlCstm>();
    host.list = list.get();
    ASSERT_TRUE(
        list->Create(0, 3, 6, 100, kListHeight, host.window, GetModuleHandleA(nullptr), kListId));
    list->AddItem({"ﾎﾞﾀﾝ", SharedIcon(IDI_TAVRIN)});
    list->AddItem({"ﾊﾟﾈﾙ", SharedIcon(IDI_TRAY)});
    list->AddItem({"ｷｬﾌﾟｼｮﾝ", SharedIcon(IDI_CMDBUTTON)});
    list->AddItem({"ﾂｰﾙﾁｯﾌﾟ", SharedIcon(IDI_DIRBUTTON)});
    SendMessageA(list->GetHwnd(), LB_SETCURSEL, 0, 0);
    ShowWindow(host.window, SW_SHOWNORMAL);
    SetForegroundWindow(host.window);
    Settle();
  }

  void TearDown() override { host.list = nullptr; }

  void Settle() {
    InvalidateRect(list->GetHwnd(), nullptr, TRUE);
    UpdateWindow(list->GetHwnd());
    harness::PumpMessages(300);
  }

  // The list's client area as it is on the screen.
  std::unique_ptr<harness::Canvas> Capture(const char* png) {
    RECT client = {};
    GetClientRect(list->GetHwnd(), &client);
    POINT origin = {0, 0};
    ClientToScreen(list->GetHwnd(), &origin);
    auto canvas = std::make_unique<harness::Canvas>(client.right, client.bottom);
    EXPECT_TRUE(canvas->CaptureScreen(origin.x, origin.y));
    canvas->SavePng(png);
    return canvas;
  }

  // A spot of row `row` that neither text nor icon covers.
  static POINT RowSpot(int row) { return {90, CListCtlCstm::kRowHeight * row + 6}; }

  Host host;
  std::unique_ptr<CListCtlCstm> list;
};

TEST_F(IconListTest, PaintsWholeRowsOnlyWithRowZeroRaisedThenFollowsAClickAndKeepsItWithoutFocus) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(face, kGrey);
  auto Raised = [&](const harness::Canvas& c, int row) {
    const POINT at = RowSpot(row);
    return c.Pixel(at.x, at.y);
  };

  {
    auto first = Capture("iconlist_initial.png");
    // Only whole rows are painted: the frame's bottom line at 160, the list box's own background
    // below it.
    EXPECT_EQ(first->Pixel(50, 159), kGrey);
    EXPECT_EQ(first->Pixel(0, 100), RGB(0, 0, 0)) << "sunken frame, dark side";
    EXPECT_NE(first->Pixel(50, 165), kGrey);
    EXPECT_EQ(Raised(*first, 0), face);
    for (int row : {1, 2, 3}) EXPECT_EQ(Raised(*first, row), kGrey) << "row " << row;
  }

  // A real click on row 2.
  RECT rowRect = {};
  SendMessageA(list->GetHwnd(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rowRect));
  POINT click = {(rowRect.left + rowRect.right) / 2, (rowRect.top + rowRect.bottom) / 2};
  ClientToScreen(list->GetHwnd(), &click);
  ASSERT_TRUE(harness::MovePointer(click.x, click.y));
  ASSERT_TRUE(harness::ClickPointer(1));
  ASSERT_TRUE(harness::WaitUntil(
      [&] { return SendMessageA(list->GetHwnd(), LB_GETCURSEL, 0, 0) == 2; }, 5000));
  harness::PumpMessages(300);
  EXPECT_GE(host.selChanges, 1);
  {
    auto clicked = Capture("iconlist_clicked.png");
    EXPECT_EQ(Raised(*clicked, 2), face);
    for (int row : {0, 1, 3}) EXPECT_EQ(Raised(*clicked, row), kGrey) << "row " << row;
  }

  // The focus goes to another control; a full repaint then still shows row 2 raised.
  SetFocus(host.button);
  harness::PumpMessages(200);
  Settle();
  auto unfocused = Capture("iconlist_unfocused.png");
  EXPECT_EQ(Raised(*unfocused, 2), face);
  for (int row : {0, 1, 3}) EXPECT_EQ(Raised(*unfocused, row), kGrey) << "row " << row;
}

TEST_F(IconListTest, RowOutsideTheListDrawsNothing) {
  harness::Canvas canvas(100, 40, RGB(1, 2, 3));
  DRAWITEMSTRUCT draw = {};
  draw.itemAction = ODA_DRAWENTIRE;
  draw.hDC = canvas.Dc();
  draw.rcItem = {0, 0, 100, 40};
  for (UINT row : {4u, 99u, static_cast<UINT>(-1)}) {
    draw.itemID = row;
    list->DrawItem(&draw);
    EXPECT_TRUE(canvas.All({0, 0, 100, 40}, RGB(1, 2, 3))) << "row " << row;
  }
  draw.itemID = 1;
  list->DrawItem(&draw);
  EXPECT_EQ(canvas.Pixel(90, 6), kGrey);
}

TEST(IconListLifetime, IconsOutliveTheListWhicheverOfListAndWindowGoesFirst) {
  Host host;
  ASSERT_TRUE(host.window);
  for (bool windowFirst : {false, true}) {
    SCOPED_TRACE(windowFirst ? "window destroyed first" : "object deleted first");
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 200, 200, host.window, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    HICON own = PrivateIcon();
    HICON shared = SharedIcon(IDI_TRAY);
    auto list = std::make_unique<CListCtlCstm>();
    HWND box = list->Create(0, 0, 0, 100, 80, parent, GetModuleHandleA(nullptr), kListId);
    ASSERT_TRUE(box);
    EXPECT_EQ(GetPropA(box, CListCtlCstm::kPropName), static_cast<HANDLE>(list.get()));
    list->AddItem({"a", own});
    list->AddItem({"b", shared});
    EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), 2);
    if (windowFirst) {
      DestroyWindow(parent);
      EXPECT_EQ(list->GetHwnd(), nullptr) << "the object let go of the destroyed list box";
      list.reset();
    } else {
      list.reset();
      EXPECT_FALSE(IsWindow(box)) << "the list box goes with its object";
      DestroyWindow(parent);
    }
    EXPECT_TRUE(IconAlive(own));
    EXPECT_TRUE(IconAlive(shared));
    DestroyIcon(own);
  }
}

}  // namespace
