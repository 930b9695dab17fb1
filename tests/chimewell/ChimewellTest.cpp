// The NTP clock library with its server set to local SNTP responders on 127.0.0.1 and its call
// that sets the clock redirected to a recorder (the machine's clock is never touched): only a good
// reply from the server's own address and port records a time to set. Also its two faces at a
// time the test sets, and the click that switches them.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BestFitFolders.h"
#include "Canvas.h"
#include "Harness.h"
#include "ImportRedirect.h"
#include "PluginConst.h"
#include "PluginHostWindow.h"
#include "PluginList.h"
#include "PluginRegistration.h"

using harness::Canvas;
using namespace testsupport;

namespace {

// ---- What the library's redirected imports record -----------------------------------------------

CRITICAL_SECTION g_lock;
std::vector<SYSTEMTIME> g_timesSet;
volatile LONG g_socketsClosed = 0;
int(WSAAPI* g_realClose)(SOCKET) = nullptr;

BOOL WINAPI RecordSetLocalTime(const SYSTEMTIME* time) {
  EnterCriticalSection(&g_lock);
  g_timesSet.push_back(*time);
  LeaveCriticalSection(&g_lock);
  return TRUE;
}

// The worker closes its socket once it is done with the server, whatever happened.
int WSAAPI CountClose(SOCKET socket) {
  const int result = g_realClose(socket);
  InterlockedIncrement(&g_socketsClosed);
  return result;
}

// Every worker the library starts goes through the run-time library's thread start.
volatile LONG g_threadsStarted = 0;
using BeginThread = uintptr_t(__cdecl*)(void*, unsigned, unsigned(__stdcall*)(void*), void*,
                                        unsigned, unsigned*);
BeginThread g_realBeginThread = nullptr;

uintptr_t __cdecl CountBeginThread(void* security, unsigned stack,
                                   unsigned(__stdcall* entry)(void*), void* argument,
                                   unsigned flags, unsigned* id) {
  InterlockedIncrement(&g_threadsStarted);
  return g_realBeginThread(security, stack, entry, argument, flags, id);
}

std::vector<SYSTEMTIME> TimesSet() {
  EnterCriticalSection(&g_lock);
  std::vector<SYSTEMTIME> copy = g_timesSet;
  LeaveCriticalSection(&g_lock);
  return copy;
}

SYSTEMTIME g_now = {};
void WINAPI FakeLocalTime(SYSTEMTIME* now) {
  *now = g_now;
}
void SetNow(int hour, int minute) {
  g_now = SYSTEMTIME{};
  g_now.wYear = 2024;
  g_now.wMonth = 5;
  g_now.wDay = 17;
  g_now.wHour = static_cast<WORD>(hour);
  g_now.wMinute = static_cast<WORD>(minute);
}

// ---- A local SNTP responder ---------------------------------------------------------------------

enum class Answer { kGood, kZeroTime, kSilence, kShort, kWrongPort, kBefore1970 };

// Seconds since 1900 of 2024-05-17 12:34:56 UTC, and a time in 1968.
constexpr std::uint32_t kGoodSeconds = 3924938096u;
constexpr std::uint32_t kBefore1970Seconds = 0x80000000u;

// Listens on 127.0.0.1 (a port of the system's choice) for one request, answers it as told, and
// ends by itself after ten seconds at the latest.
class Responder {
 public:
  explicit Responder(Answer answer) : m_answer(answer) {
    m_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = 0;
    bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    int length = sizeof local;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~Responder() {
    Finish();
    closesocket(m_socket);
  }
  // Waits until it has answered, or given up.
  void Finish() {
    if (m_thread.joinable()) m_thread.join();
  }
  int Port() const { return m_port; }
  // Whether a 48-byte client request (0x0B first) came.
  bool GotRequest() const { return m_gotRequest; }

 private:
  void Serve() {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_socket, &readable);
    timeval wait = {10, 0};
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) return;
    unsigned char request[64];
    sockaddr_in from = {};
    int fromLength = sizeof from;
    const int got = recvfrom(m_socket, reinterpret_cast<char*>(request), sizeof request, 0,
                             reinterpret_cast<sockaddr*>(&from), &fromLength);
    m_gotRequest = got == 48 && request[0] == 0x0B;
    if (m_answer == Answer::kSilence) return;

    unsigned char reply[48] = {};
    reply[0] = 0x24;  // version 4, server
    reply[1] = 2;
    std::uint32_t seconds = kGoodSeconds;
    if (m_answer == Answer::kZeroTime) seconds = 0;
    if (m_answer == Answer::kBefore1970) seconds = kBefore1970Seconds;
    for (int i = 0; i < 4; ++i) reply[40 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
    const int size = m_answer == Answer::kShort ? 20 : 48;
    SOCKET from_socket = m_socket;
    if (m_answer == Answer::kWrongPort) {
      from_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    }
    sendto(from_socket, reinterpret_cast<char*>(reply), size, 0, reinterpret_cast<sockaddr*>(&from),
           sizeof from);
    if (from_socket != m_socket) closesocket(from_socket);
  }

  Answer m_answer;
  SOCKET m_socket = INVALID_SOCKET;
  int m_port = 0;
  bool m_gotRequest = false;
  std::thread m_thread;
};

// Sends a responder one 48-byte datagram whose first byte is `first` (0x0B: a client's request).
void SendProbe(const Responder& responder, char first) {
  SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in to = {};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<u_short>(responder.Port()));
  char datagram[48] = {first};
  sendto(probe, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  closesocket(probe);
}

// ---- The library, loaded from a program folder of its own ---------------------------------------

class ChimewellLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCriticalSection(&g_lock);
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    folder_ = new harness::ProgramFolder();
    if (!folder_->MakeFolder("Plugin") || !folder_->CopyDeliverable("Plugin\\Chimewell.tvx"))
      return;
    library_ = LoadLibraryA(folder_->File("Plugin\\Chimewell.tvx").c_str());
    if (!library_) return;
    // Nothing answers on this port: a face test's worker ends without a time.
    WriteServer(9);
    redirected_ = ReplaceImport(library_, "KERNEL32.dll", "SetLocalTime",
                                reinterpret_cast<void*>(&RecordSetLocalTime)) != nullptr &&
                  ReplaceImport(library_, "KERNEL32.dll", "GetLocalTime",
                                reinterpret_cast<void*>(&FakeLocalTime)) != nullptr;
    g_realClose = reinterpret_cast<int(WSAAPI*)(SOCKET)>(
        ReplaceImport(library_, "WS2_32.dll", "closesocket", reinterpret_cast<void*>(&CountClose)));
    g_realBeginThread = reinterpret_cast<BeginThread>(ReplaceImport(
        library_, "msvcrt.dll", "_beginthreadex", reinterpret_cast<void*>(&CountBeginThread)));
  }
  static void TearDownTestSuite() {
    // Every worker holds the library until it ends: wait for them before the folder goes.
    const std::string path = folder_->File("Plugin\\Chimewell.tvx");
    if (library_) FreeLibrary(library_);
    harness::WaitUntil([&] { return GetModuleHandleA(path.c_str()) == nullptr; }, 15000);
    delete folder_;
    WSACleanup();
  }
  void SetUp() override {
    ASSERT_NE(nullptr, library_);
    ASSERT_TRUE(redirected_);
    ASSERT_NE(nullptr, g_realClose);
    ASSERT_NE(nullptr, g_realBeginThread);
  }

  static void WriteServer(int port) {
    folder_->Write("Plugin\\Chimewell.INI",
                   "[Server]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(port) + "\r\n");
  }

  ITvPlugin* Button(int index, const RECT& face, COLORREF colour) {
    return CreatePluginObject(library_, ButtonBlock(host_.Handle(), index, face, colour));
  }

  static harness::ProgramFolder* folder_;
  static HMODULE library_;
  static bool redirected_;
  PluginHostWindow host_;
};

harness::ProgramFolder* ChimewellLibrary::folder_ = nullptr;
HMODULE ChimewellLibrary::library_ = nullptr;
bool ChimewellLibrary::redirected_ = false;

TEST_F(ChimewellLibrary, IsRegisteredForButtonsOnly) {
  testsupport::ExpectRegistration(folder_->File("Plugin\\Chimewell.tvx"),
                                  {"Chimewell", PLUGIN_KIND_COMMAND, 0, "時計2", "0. 1. 0"});
}

TEST_F(ChimewellLibrary, OnlyAGoodReplyFromTheServerRecordsATimeToSet) {
  const LONG closedBefore = g_socketsClosed;
  const std::size_t setBefore = TimesSet().size();
  const Answer answers[] = {Answer::kGood,  Answer::kZeroTime,  Answer::kSilence,
                            Answer::kShort, Answer::kWrongPort, Answer::kBefore1970};
  std::vector<std::unique_ptr<Responder>> responders;
  for (Answer answer : answers) {
    responders.emplace_back(new Responder(answer));
    WriteServer(responders.back()->Port());
    // Each instance reads its server when it is made and asks it at once; released right away,
    // it does not wait for its worker, which goes on.
    ITvPlugin* clock = Button(1, RECT{0, 0, 38, 38}, RGB(255, 255, 255));
    ASSERT_NE(nullptr, clock);
    const DWORD start = GetTickCount();
    clock->Release();
    EXPECT_LT(GetTickCount() - start, 500u);
  }
  WriteServer(9);
  // The silent server keeps its worker waiting six seconds.
  const LONG workers = static_cast<LONG>(responders.size());
  EXPECT_TRUE(harness::WaitUntil([&] { return g_socketsClosed - closedBefore >= workers; }, 15000));
  for (const auto& responder : responders) EXPECT_TRUE(responder->GotRequest());
  responders.clear();

  const std::vector<SYSTEMTIME> set = TimesSet();
  ASSERT_EQ(setBefore + 1, set.size());
  // The good reply's time in this machine's local time: 2024-05-17 12:34:56 UTC.
  __time64_t utc = 1715949296;
  const std::tm* local = _localtime64(&utc);
  ASSERT_NE(nullptr, local);
  const SYSTEMTIME& got = set.back();
  EXPECT_EQ(local->tm_year + 1900, got.wYear);
  EXPECT_EQ(local->tm_mon + 1, got.wMonth);
  EXPECT_EQ(local->tm_mday, got.wDay);
  EXPECT_EQ(local->tm_hour, got.wHour);
  EXPECT_EQ(local->tm_min, got.wMinute);
  EXPECT_EQ(local->tm_sec, got.wSecond);
  EXPECT_EQ(0, got.wMilliseconds);
}

TEST_F(ChimewellLibrary, OnlyAnInstanceMadeForItsSettingsStartsNoTimeWorker) {
  const struct {
    int index;
    bool asks;
  } cases[] = {{PLUGIN_INDEX_CONFIGURE, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Responder responder(Answer::kGood);
    WriteServer(responder.Port());
    const LONG threadsBefore = g_threadsStarted;
    const LONG closedBefore = g_socketsClosed;
    const std::size_t setBefore = TimesSet().size();
    ITvPlugin* clock = Button(c.index, RECT{0, 0, 38, 38}, RGB(255, 255, 255));
    ASSERT_NE(nullptr, clock);
    if (c.asks) {
      EXPECT_TRUE(harness::WaitUntil(
          [&] { return g_socketsClosed > closedBefore && TimesSet().size() > setBefore; }, 15000));
    } else {
      // A worker would have asked the server within this time (the other row shows it does).
      harness::PumpMessages(1500);
    }
    EXPECT_EQ(c.asks ? 1 : 0, g_threadsStarted - threadsBefore);
    EXPECT_EQ(c.asks ? 1 : 0, g_socketsClosed - closedBefore);
    EXPECT_EQ(setBefore + (c.asks ? 1 : 0), TimesSet().size());
    clock->Release();
    WriteServer(9);
    if (!c.asks) {
      // Nothing came: the responder waits out its ten seconds unless it is asked once. The test
      // asks it itself, so it ends at once.
      SendProbe(responder, 0x0B);
    }
  }
}

// Ends a responder that was not asked, without counting as a request (the first byte is no
// client's), so it need not wait out its ten seconds.
void Wake(const Responder& responder) {
  SendProbe(responder, 0x00);
}

// A copy of the library in a program folder whose name the code page cannot hold ("Jürgen")
// reads its own settings file, not the one in the folder a best-fit name of its path leads to
// ("Jurgen"): only the server its own file names is asked.
TEST_F(ChimewellLibrary, InAFolderTheCodePageCannotNameItReadsItsOwnSettings) {
  harness::BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  ASSERT_TRUE(folders.MakeOwnFolder(L"Plugin"));
  ASSERT_TRUE(folders.Base().MakeFolder("Jurgen\\Plugin"));
  ASSERT_TRUE(
      folders.CopyIn(harness::BinDir() + "Plugin\\Chimewell.tvx", L"Plugin\\Chimewell.tvx"));
  Responder own(Answer::kZeroTime);
  Responder sibling(Answer::kZeroTime);
  ASSERT_TRUE(folders.WriteOwn(L"Plugin\\Chimewell.INI", "[Server]\r\nHost=127.0.0.1\r\nPort=" +
                                                             std::to_string(own.Port()) + "\r\n"));
  ASSERT_TRUE(harness::WriteFileBytes(
      folders.Sibling("Plugin\\Chimewell.INI"),
      "[Server]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(sibling.Port()) + "\r\n"));

  const std::wstring path = folders.Own(L"Plugin\\Chimewell.tvx");
  HMODULE copy = LoadLibraryW(path.c_str());
  ASSERT_NE(nullptr, copy);
  // No answer here sets a time; the clock stays untouched all the same.
  EXPECT_NE(nullptr, ReplaceImport(copy, "KERNEL32.dll", "SetLocalTime",
                                   reinterpret_cast<void*>(&RecordSetLocalTime)));
  ITvPlugin* clock =
      CreatePluginObject(copy, ButtonBlock(host_.Handle(), 1, RECT{0, 0, 38, 38}, RGB(0, 0, 0)));
  EXPECT_NE(nullptr, clock);
  if (clock) clock->Release();
  FreeLibrary(copy);
  // The worker holds the library until it is done with its server.
  EXPECT_TRUE(harness::WaitUntil([&] { return GetModuleHandleW(path.c_str()) == nullptr; }, 15000));
  Wake(own);
  Wake(sibling);
  own.Finish();
  sibling.Finish();
  EXPECT_TRUE(own.GotRequest()) << "its own server was not asked";
  EXPECT_FALSE(sibling.GotRequest()) << "the best-fit sibling's settings were read";
}

// Dark pixels (drawn in black, or its smoothed edges) in the square.
int CountDark(const Canvas& canvas, const RECT& square) {
  int count = 0;
  for (int y = square.top; y < square.bottom; ++y) {
    for (int x = square.left; x < square.right; ++x) count += GetGValue(canvas.Pixel(x, y)) < 100;
  }
  return count;
}

// The hour hand at 3:00, from the centre (18, 18) to (29, 17): one of the two rows is black in
// every column (column 19 takes the minute hand's shadow, drawn after it).
bool HourHandAtThree(const Canvas& canvas) {
  for (int x = 20; x <= 28; ++x) {
    if (canvas.Pixel(x, 17) != RGB(0, 0, 0) && canvas.Pixel(x, 18) != RGB(0, 0, 0)) return false;
  }
  return true;
}

TEST_F(ChimewellLibrary, AClickSwitchesBetweenTheAnalogAndTheDigitalFace) {
  SetNow(3, 0);
  const RECT face = {0, 0, 38, 38};                        // r 16, centre (18, 18)
  ITvPlugin* clock = Button(2, face, RGB(255, 255, 255));  // drawing colour black
  ASSERT_NE(nullptr, clock);
  for (int code = 0; code <= 700; code += 100) {
    EXPECT_EQ(code >= 100 && code <= 600 ? 1 : 0, clock->Query(code)) << code;
  }
  Canvas analog(40, 40, RGB(255, 255, 255)), digital(40, 40, RGB(255, 255, 255)),
      again(40, 40, RGB(255, 255, 255));
  clock->Draw(analog.Dc());
  analog.SavePng("chimewell_analog_0300.png");
  // 3:00: the hour hand runs from the centre to the right, the minute hand straight up.
  EXPECT_TRUE(HourHandAtThree(analog));
  for (int y = 4; y <= 18; ++y) EXPECT_EQ(RGB(0, 0, 0), analog.Pixel(18, y)) << y;
  // Shadowed hands on a face this size.
  EXPECT_EQ(RGB(0x9B, 0x9B, 0x9B), analog.Pixel(18, 19));

  host_.TakeRedraws();
  EXPECT_EQ(0, clock->Execute());
  clock->Draw(digital.Dc());
  digital.SavePng("chimewell_digital_0300.png");
  EXPECT_EQ(0, clock->Execute());
  clock->Draw(again.Dc());
  const std::vector<MSG> posted = host_.TakeRedraws();
  ASSERT_EQ(2u, posted.size());
  EXPECT_EQ(2u, posted[1].wParam);
  // The digits are not the hands, and the second click brings the same analog face back.
  for (int y = 4; y <= 8; ++y) EXPECT_EQ(RGB(255, 255, 255), digital.Pixel(18, y)) << y;
  EXPECT_GT(CountDark(digital, face), 10);
  EXPECT_EQ(CountDark(analog, face), CountDark(again, face));
  EXPECT_TRUE(HourHandAtThree(again));

  // Ticks repaint when the minute changes, the first one always.
  clock->OnTick();
  clock->OnTick();
  SetNow(3, 1);
  clock->OnTick();
  EXPECT_EQ(2u, host_.TakeRedraws().size());
  char tip[32];
  SetNow(23, 5);
  g_now.wSecond = 9;
  EXPECT_EQ(1, clock->GetTipText(tip, sizeof tip));
  EXPECT_STREQ("2024/5/17 23:5:9 ", tip);
  EXPECT_EQ(-1, clock->Configure());
  clock->Release();
}

}  // namespace
