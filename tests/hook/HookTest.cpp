// Tests of the hook library: the hook pair with failing system calls, the hook procedures fed
// with made-up records, and the installed hooks under real pointer and key input arriving in
// another process (hookpeer.exe) that the system maps the library into.
#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <thread>
#include <vector>

#include "Harness.h"
#include "HookPair.h"
#include "HookPeerProtocol.h"
#include "PelldeckH.h"

namespace {

// A hidden window of the test standing in for the launcher's top window: it records what the
// hooks send and answers WM_HOOKF1KEY as told, after a delay when one is set.
class TargetWindow {
 public:
  struct Key {
    WPARAM code;
    LPARAM flags;
  };

  TargetWindow() {
    static const ATOM windowClass = [] {
      WNDCLASSA description = {};
      description.lpfnWndProc = Procedure;
      description.hInstance = GetModuleHandleA(nullptr);
      description.lpszClassName = "TavrinHookTestTarget";
      return RegisterClassA(&description);
    }();
    window_ = CreateWindowExA(0, MAKEINTATOM(windowClass), "", WS_POPUP, 0, 0, 1, 1, nullptr,
                              nullptr, GetModuleHandleA(nullptr), this);
  }
  ~TargetWindow() {
    if (window_) DestroyWindow(window_);
  }
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;

  HWND Handle() const { return window_; }
  bool Reported(POINT at) const {
    for (const POINT& move : moves_)
      if (move.x == at.x && move.y == at.y) return true;
    return false;
  }

  std::vector<POINT> moves_;
  std::vector<Key> keys_;
  LRESULT f1Answer_ = 0;
  DWORD f1DelayMs_ = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto create = reinterpret_cast<CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto self = reinterpret_cast<TargetWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_HOOKEDGEMOVE) {
      self->moves_.push_back(POINT{static_cast<LONG>(static_cast<int>(wParam)),
                                   static_cast<LONG>(static_cast<int>(lParam))});
      return 0;
    }
    if (self && message == WM_HOOKF1KEY) {
      self->keys_.push_back(Key{wParam, lParam});
      if (self->f1DelayMs_) Sleep(self->f1DelayMs_);
      return self->f1Answer_;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
};

LRESULT FeedMouse(int code, WPARAM message, int x, int y) {
  MOUSEHOOKSTRUCT record = {};
  record.pt.x = x;
  record.pt.y = y;
  return HookProc(code, message, reinterpret_cast<LPARAM>(&record));
}

// Key-down flags as the keyboard hook gets them for F1 (scan code 0x3B, repeat count 1), and
// the same with the transition and previous-state bits of a key-up.
const LPARAM kF1DownFlags = 0x003B0001;
const LPARAM kF1UpFlags = static_cast<LPARAM>(0xC03B0001u);

bool IsKeyUp(LPARAM flags) {
  return (static_cast<DWORD>(flags) & 0x80000000u) != 0;
}

// ---------------------------------------------------------------------------------------------
// Installing and removing the pair, with system calls that fail on demand.

struct FakeHookCalls {
  static int failKind;  // the hook kind whose installation fails, or -1
  static bool failRemove;
  static std::vector<int> installed;
  static std::vector<HHOOK> removed;

  static HHOOK WINAPI Install(int kind, HOOKPROC, HINSTANCE, DWORD threadId) {
    EXPECT_EQ(0u, threadId);  // every thread of the desktop
    if (kind == failKind) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    installed.push_back(kind);
    return reinterpret_cast<HHOOK>(static_cast<INT_PTR>(0x1000 + kind));
  }
  static BOOL WINAPI Remove(HHOOK hook) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    if (failRemove) return FALSE;
    removed.push_back(hook);
    return TRUE;
  }
  static void Reset() {
    failKind = -1;
    failRemove = false;
    installed.clear();
    removed.clear();
  }
};
int FakeHookCalls::failKind = -1;
bool FakeHookCalls::failRemove = false;
std::vector<int> FakeHookCalls::installed;
std::vector<HHOOK> FakeHookCalls::removed;

const HookPairCalls kFakeCalls = {FakeHookCalls::Install, FakeHookCalls::Remove};
const HHOOK kFakeMouse = reinterpret_cast<HHOOK>(static_cast<INT_PTR>(0x1000 + WH_MOUSE));
const HHOOK kFakeKey = reinterpret_cast<HHOOK>(static_cast<INT_PTR>(0x1000 + WH_KEYBOARD));

TEST(HookPair, InstallsTheMouseHookThenTheKeyboardHook) {
  FakeHookCalls::Reset();
  HHOOK mouse = nullptr, key = nullptr;
  ASSERT_TRUE(InstallHookPair(kFakeCalls, nullptr, HookProc, HookProc2, &mouse, &key));
  EXPECT_EQ((std::vector<int>{WH_MOUSE, WH_KEYBOARD}), FakeHookCalls::installed);
  EXPECT_EQ(kFakeMouse, mouse);
  EXPECT_EQ(kFakeKey, key);
  EXPECT_TRUE(FakeHookCalls::removed.empty());
}

TEST(HookPair, AFailedKeyboardHookTakesTheMouseHookAwayAndKeepsTheError) {
  FakeHookCalls::Reset();
  FakeHookCalls::failKind = WH_KEYBOARD;
  HHOOK mouse = nullptr, key = nullptr;
  EXPECT_FALSE(InstallHookPair(kFakeCalls, nullptr, HookProc, HookProc2, &mouse, &key));
  EXPECT_EQ(std::vector<HHOOK>{kFakeMouse}, FakeHookCalls::removed);
  EXPECT_EQ(nullptr, mouse);
  EXPECT_EQ(nullptr, key);
  // The launcher reports the error of the installation, not of the clean-up.
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

TEST(HookPair, AFailedMouseHookInstallsNothing) {
  FakeHookCalls::Reset();
  FakeHookCalls::failKind = WH_MOUSE;
  HHOOK mouse = nullptr, key = nullptr;
  EXPECT_FALSE(InstallHookPair(kFakeCalls, nullptr, HookProc, HookProc2, &mouse, &key));
  EXPECT_TRUE(FakeHookCalls::installed.empty());
  EXPECT_EQ(nullptr, mouse);
  EXPECT_EQ(nullptr, key);
}

TEST(HookPair, RemovalCountsTheHooksThatAreGoneAndKeepsTheOthers) {
  FakeHookCalls::Reset();
  HHOOK mouse = kFakeMouse, key = kFakeKey;
  EXPECT_EQ(2, RemoveHookPair(kFakeCalls, &mouse, &key));
  EXPECT_EQ((std::vector<HHOOK>{kFakeMouse, kFakeKey}), FakeHookCalls::removed);
  EXPECT_EQ(nullptr, mouse);
  EXPECT_EQ(nullptr, key);
  // Nothing left: nothing to remove, and the system is not asked.
  EXPECT_EQ(0, RemoveHookPair(kFakeCalls, &mouse, &key));
  EXPECT_EQ(2u, FakeHookCalls::removed.size());

  FakeHookCalls::Reset();
  FakeHookCalls::failRemove = true;
  mouse = kFakeMouse;
  key = kFakeKey;
  EXPECT_EQ(0, RemoveHookPair(kFakeCalls, &mouse, &key));
  EXPECT_EQ(kFakeMouse, mouse);
  EXPECT_EQ(kFakeKey, key);

  FakeHookCalls::Reset();
  mouse = nullptr;
  key = kFakeKey;
  EXPECT_EQ(1, RemoveHookPair(kFakeCalls, &mouse, &key));
  EXPECT_EQ(nullptr, key);
}

// ---------------------------------------------------------------------------------------------
// The hook procedures called directly, as the system calls them in any process.

class HookProcedures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target_.Handle());
    ASSERT_EQ(0, InitHookDll(target_.Handle()));
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
  }
  void TearDown() override { InitHookDll(nullptr); }

  TargetWindow target_;
  int width_ = 0, height_ = 0;
};

TEST_F(HookProcedures, MovesInTheEdgeStripsAreReportedWithTheirCoordinates) {
  const int midX = width_ / 2, midY = height_ / 2;
  struct Case {
    int x, y;
    bool reported;
  } cases[] = {
      {2, midY, true},
      {width_ - 6, midY, true},
      {midX, 2, true},
      {midX, height_ - 6, true},
      {3, midY, false},
      {width_ - 7, midY, false},
      {midX, 3, false},
      {midX, height_ - 7, false},
      {0, 0, true},
      {width_ - 1, height_ - 1, true},  // corners
      {midX, midY, false},
      // Beyond the primary screen (a monitor to its left or above): negative values survive.
      {-5, 100, true},
      {100, -40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move to (" << c.x << ", " << c.y << ")");
    target_.moves_.clear();
    EXPECT_EQ(0, FeedMouse(HC_ACTION, WM_MOUSEMOVE, c.x, c.y));
    harness::PumpMessages(20);
    if (c.reported) {
      ASSERT_EQ(1u, target_.moves_.size());
      EXPECT_EQ(c.x, target_.moves_[0].x);
      EXPECT_EQ(c.y, target_.moves_[0].y);
    } else {
      EXPECT_TRUE(target_.moves_.empty());
    }
  }
}

TEST_F(HookProcedures, OnlyPlainMovesAreReported) {
  const UINT others[] = {WM_NCMOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                         WM_MOUSEWHEEL};
  for (UINT message : others) FeedMouse(HC_ACTION, message, 0, 0);
  // A negative code is only passed on.
  FeedMouse(-1, WM_MOUSEMOVE, 0, 0);
  // HC_NOREMOVE: the move is looked at without being taken from the queue; it still counts.
  FeedMouse(HC_NOREMOVE, WM_MOUSEMOVE, 1, 1);
  harness::PumpMessages(50);
  ASSERT_EQ(1u, target_.moves_.size());
  EXPECT_EQ(1, target_.moves_[0].x);
}

TEST_F(HookProcedures, WithoutATargetNothingIsPostedOrSent) {
  InitHookDll(nullptr);
  FeedMouse(HC_ACTION, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(0, HookProc2(HC_ACTION, VK_F1, kF1DownFlags));
  // A null window would have made the post a thread message of whatever thread took the input.
  MSG stray;
  EXPECT_FALSE(PeekMessageA(&stray, reinterpret_cast<HWND>(-1), WM_HOOKEDGEMOVE, WM_HOOKEDGEMOVE,
                            PM_REMOVE));
  harness::PumpMessages(20);
  EXPECT_TRUE(target_.moves_.empty());
  EXPECT_TRUE(target_.keys_.empty());
}

TEST_F(HookProcedures, F1GoesToTheTargetWhoseAnswerDecidesWhetherItIsSwallowed) {
  target_.f1Answer_ = -1;
  EXPECT_NE(0, HookProc2(HC_ACTION, VK_F1, kF1DownFlags));
  EXPECT_NE(0, HookProc2(HC_ACTION, VK_F1, kF1UpFlags));
  ASSERT_EQ(2u, target_.keys_.size());
  EXPECT_EQ(static_cast<WPARAM>(VK_F1), target_.keys_[0].code);
  EXPECT_EQ(kF1DownFlags, target_.keys_[0].flags);
  EXPECT_EQ(kF1UpFlags, target_.keys_[1].flags);

  target_.f1Answer_ = 0;
  EXPECT_EQ(0, HookProc2(HC_ACTION, VK_F1, kF1DownFlags));
  EXPECT_EQ(3u, target_.keys_.size());

  // Other keys and negative codes never reach the target.
  target_.f1Answer_ = -1;
  EXPECT_EQ(0, HookProc2(HC_ACTION, VK_F2, kF1DownFlags));
  EXPECT_EQ(0, HookProc2(HC_ACTION, VK_RETURN, kF1DownFlags));
  EXPECT_EQ(0, HookProc2(-1, VK_F1, kF1DownFlags));
  EXPECT_EQ(3u, target_.keys_.size());
}

TEST(HookProcedure, F1PassesWhenTheTargetDoesNotAnswerInTime) {
  // The target lives on a thread of its own that takes far longer than the hook waits; it
  // would swallow the key if it answered in time.
  std::promise<HWND> created;
  std::future<HWND> handle = created.get_future();
  std::thread slow([&created] {
    TargetWindow target;
    target.f1Answer_ = -1;
    target.f1DelayMs_ = 3000;
    created.set_value(target.Handle());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  });
  HWND target = handle.get();
  ASSERT_TRUE(target);
  const DWORD threadId = GetWindowThreadProcessId(target, nullptr);
  InitHookDll(target);
  const DWORD start = GetTickCount();
  EXPECT_EQ(0, HookProc2(HC_ACTION, VK_F1, kF1DownFlags));
  // It gave up well before the target answered (not a speed goal: the answer would swallow).
  EXPECT_LT(GetTickCount() - start, 2500u);
  InitHookDll(nullptr);
  PostThreadMessageA(threadId, WM_QUIT, 0, 0);
  slow.join();
}

// ---------------------------------------------------------------------------------------------
// The installed hooks under real input: the pointer and the keyboard act on hookpeer's window,
// which covers the screen, so the hook procedures run in that process.

class GlobalHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target_.Handle());
    ASSERT_TRUE(peer_.Start(harness::TestBinDir() + "\\hookpeer.exe", "--window"));
    peerWindow_ = harness::WaitForWindow(hookpeer::kWindowClass, peer_.Id(), 10000);
    ASSERT_TRUE(peerWindow_);
    ASSERT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));  // the Xvfb screen of the test run
    ASSERT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
    InitHookDll(target_.Handle());
    ASSERT_TRUE(SetHook());
    ASSERT_TRUE(harness::MovePointer(500, 400));
  }
  void TearDown() override {
    if (IsHooking()) EndHook();
    InitHookDll(nullptr);
  }

  LRESULT AskPeer(UINT question) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(peerWindow_, question, 0, 0, SMTO_NORMAL, 5000, &answer)) return -1;
    return static_cast<LRESULT>(answer);
  }
  // Presses and releases F1 with the peer's edit control focused.
  void PressF1() {
    target_.keys_.clear();
    ASSERT_EQ(1, AskPeer(hookpeer::kResetAndFocus));
    ASSERT_TRUE(harness::PressKey("F1"));
  }
  bool PeerSawF1() {
    return harness::WaitUntil(
        [&] { return AskPeer(hookpeer::kGetF1Down) == 1 && AskPeer(hookpeer::kGetF1Up) == 1; },
        5000);
  }

  TargetWindow target_;
  harness::Process peer_;
  HWND peerWindow_ = nullptr;
};

TEST_F(GlobalHooks, PointerMovesInTheEdgeStripsAreReportedFromAnotherProcess) {
  EXPECT_TRUE(IsHooking());
  // The moves of the 1024 x 768 screen that count, and those just inside.
  const POINT reported[] = {{2, 400}, {1018, 400}, {500, 2}, {500, 762}, {0, 0}, {1023, 767}};
  const POINT inside[] = {{3, 400}, {1017, 400}, {500, 3}, {500, 761}, {300, 300}};
  for (POINT at : reported) {
    SCOPED_TRACE(testing::Message() << "move to (" << at.x << ", " << at.y << ")");
    ASSERT_TRUE(harness::MovePointer(at.x, at.y));
    EXPECT_TRUE(harness::WaitUntil([&] { return target_.Reported(at); }, 3000));
    ASSERT_TRUE(harness::MovePointer(500, 400));
  }
  for (POINT at : inside) ASSERT_TRUE(harness::MovePointer(at.x, at.y));
  harness::PumpMessages(500);
  const RECT inner = {3, 3, 1018, 762};
  for (const POINT& move : target_.moves_) {
    EXPECT_FALSE(PtInRect(&inner, move)) << "(" << move.x << ", " << move.y << ") reported";
  }
  // The hooks ran in the peer: the system mapped the library into that process.
  EXPECT_EQ(1, AskPeer(hookpeer::kIsLibraryLoaded));
}

TEST_F(GlobalHooks, F1IsSwallowedWhenTheTargetAnswersNonZero) {
  target_.f1Answer_ = -1;
  PressF1();
  ASSERT_TRUE(harness::WaitUntil([&] { return target_.keys_.size() >= 2; }, 5000));
  harness::PumpMessages(300);
  ASSERT_EQ(2u, target_.keys_.size());  // pressed, released
  EXPECT_EQ(static_cast<WPARAM>(VK_F1), target_.keys_[0].code);
  EXPECT_FALSE(IsKeyUp(target_.keys_[0].flags));
  EXPECT_TRUE(IsKeyUp(target_.keys_[1].flags));
  EXPECT_EQ(0, AskPeer(hookpeer::kGetF1Down));
  EXPECT_EQ(0, AskPeer(hookpeer::kGetF1Up));
}

TEST_F(GlobalHooks, F1ReachesTheFocusedWindowWhenTheTargetAnswersZero) {
  target_.f1Answer_ = 0;
  PressF1();
  EXPECT_TRUE(PeerSawF1());
  EXPECT_EQ(2u, target_.keys_.size());
}

TEST_F(GlobalHooks, F1ReachesTheFocusedWindowWhenTheTargetIsTooSlow) {
  target_.f1Answer_ = -1;
  target_.f1DelayMs_ = 1500;
  PressF1();
  EXPECT_TRUE(PeerSawF1());
  EXPECT_GE(target_.keys_.size(), 1u);
}

TEST_F(GlobalHooks, EndHookRemovesBothHooks) {
  ASSERT_TRUE(EndHook());
  EXPECT_FALSE(IsHooking());
  EXPECT_FALSE(EndHook());  // nothing left to remove

  target_.f1Answer_ = -1;
  PressF1();
  EXPECT_TRUE(PeerSawF1());
  ASSERT_TRUE(harness::MovePointer(0, 0));
  ASSERT_TRUE(harness::MovePointer(1023, 400));
  harness::PumpMessages(500);
  EXPECT_TRUE(target_.keys_.empty());
  EXPECT_TRUE(target_.moves_.empty());
}

TEST_F(GlobalHooks, TheSharedSectionIsSeenByAnotherProcess) {
  // hookpeer --query loads the library itself: it sees the hooking flag set here, and its
  // made-up move reaches the target stored here.
  harness::Process query;
  ASSERT_TRUE(query.Start(harness::TestBinDir() + "\\hookpeer.exe", "--query"));
  DWORD exitCode = 0;
  ASSERT_TRUE(query.WaitExit(10000, &exitCode));
  EXPECT_EQ(hookpeer::kQueryHooking, exitCode);
  const POINT made = {hookpeer::kQueryMoveX, hookpeer::kQueryMoveY};
  EXPECT_TRUE(harness::WaitUntil([&] { return target_.Reported(made); }, 3000));

  ASSERT_TRUE(EndHook());
  harness::Process after;
  ASSERT_TRUE(after.Start(harness::TestBinDir() + "\\hookpeer.exe", "--query"));
  ASSERT_TRUE(after.WaitExit(10000, &exitCode));
  EXPECT_EQ(hookpeer::kQueryNotHooking, exitCode);
}

}  // namespace
