// The recording test plug-in: what it records, how a test sets its answers, and the helpers that
// install it in a program folder and read its log.
//
// LIBRARIES, built into TestBinDir()\testplugins\ (never the deliverables' Plugin folder). All
// but TestNoCreate and TestMinimal run the recording code (TestPlugin.cpp) on the real skeleton.
//   file                    ProductName        Command  Caption  notes
//   TestPlugin.tvx          TestPlugin         "1"      "1"      icons 101 red, 102 blue
//   TestCommand.tvx         TestCommand        "1"      "0"
//   TestCaption.tvx         TestCaption        "0"      "1"
//   TestNeither.tvx         TestNeither        "0"      "0"      registered, offered nowhere
//   TestZeroOne.tvx         TestZeroOne        "01"     "1 "     registered, offered nowhere
//   TestNeutral.tvx         TestNeutral        "1"      "0"      translation 0000 04b0
//   TestDupA.tvx            TestDup            "1"      "0"      Comments "A"
//   TestDupB.tvx            TestDup            "1"      "0"      Comments "B"
//   TestNoName.tvx          (none)             "1"      "1"      refused
//   TestNoCaptionKey.tvx    TestNoCaptionKey   "1"      (none)   refused
//   TestNoTranslation.tvx   TestNoTranslation  "1"      "1"      no translation table: refused
//   TestNoVersion.tvx       (no version block at all)            refused
//   TestNoCreate.tvx        TestNoCreate       "1"      "1"      only TvPlugin_UnLoad (logged)
//   TestMinimal.tvx         TestMinimal        "1"      "0"      no log: written as the real
//                                                                plug-ins are (MinimalPlugin.cpp)
// (Command, Caption: the version keys "CommandPlugin", "CaptionPlugin".) Every block has
// "ProductVersion" and "Comments"; TestPlugin's Comments are "記録用テスト・プラグイン".
//
// LOG. Every call is appended at once as one line (format: TestPluginLog.h) to the file named by
// the environment variable TAVRIN_TESTPLUGIN_LOG, else "TestPlugin.log" in the launcher's folder
// (GetModuleDir). One line per call, written when the call returns, with the result after "->";
// lines of actions (below) come before the line of the call that ran them. Calls and their keys:
//   #0 Load module=0x..                       the library was loaded (static initialisation)
//   #0 TvPlugin_CreateInstance block=0x.. Index=n -> #serial | null
//   #n Init module=0x.. block=0x.. hWnd=0x.. Index=n Rect=l,t,r,b UNo=n Option="" OptionNull=0|1
//        Work="" WorkNull=0|1 Direction=n ButtonColor=0x00bbggrr PanelColor=.. ColorKey=..
//   #n Release                                then #n Destroyed (the destructor)
//   #n Draw hdc=0x.. Rect=l,t,r,b painted=0|1
//   #n Execute -> n        #n Reserved -> n        #n Configure Option="" Work="" -> n
//   #n GetIconName state=n -> 101 | "name" | null
//   #n GetString id=n size=n [text=""] -> n       (text: what it wrote, when it wrote one)
//   #n OnTick count=n                             (ticks this object received)
//   #n Query code=n -> n
//   #n GetTipText size=n [text=""] -> 0
//   #n Action action="..." answer=..             (one per action run, see Do<Call>)
//   #0 TvPlugin_UnLoad        #0 Unload (FreeLibrary or process end)
// A call that throws (action "throw") is logged with "-> throw".
//
// ANSWERS. Each answer is looked up, first hit wins, in:
//   1. the Option text the object got in Init, read as "key=value;key=value" (no ';' in values);
//   2. the INI file named by TAVRIN_TESTPLUGIN_INI, else "TestPlugin.ini" in the launcher's folder:
//      section [<ProductName>:<Index>] (e.g. [TestPlugin:-1] for a caption, [TestPlugin:3]), then
//      section [<ProductName>]; the INI is read at every call, so a test may change it meanwhile;
//   3. the defaults below.
// Keys:
//   Query<code>        answer of Query(code). Defaults: 100 1, 200 0, 300 1, 400 1, 500 1, 600 0,
//                      any other code 0.
//   Icon<state>        GetIconName(state): a number (MAKEINTRESOURCE), "null", or a resource name.
//                      Default 101 + state (101 red for state 0, 102 blue for state 1).
//   Tip                tip text; %n = GetTipText calls on this object so far (1 at the first),
//                      %i = Index, %u = UNo, %s = serial. Default "<ProductName> %i %n".
//   TipMode            normal (copied, cut to the buffer) | none (writes nothing) |
//                      unterminated (fills the whole buffer with 'T', no terminator).
//   OptionText, WorkText   the texts GetString serves (default: Init's Option and Work, "" for
//                      null; after an accepted Configure: ConfiguredOption, ConfiguredWork).
//   OptionFill, WorkFill   N: serve N characters "abcdefghijklmnopqrstuvwxyzabc..." instead.
//   OptionAnswer, WorkAnswer   N: answer N and write nothing (-1 = an id it does not serve).
//   StringGrow         N: the served texts grow by N 'z' characters at every GetString call.
//   StringMode         normal | unterminated (fills the whole buffer with 'g', answers 0).
//   GetString with any other id leaves "" and answers -1 (the contract).
//   ExecuteAnswer (0), ConfigureAnswer (0), ReservedAnswer (1).
//   ConfiguredOption, ConfiguredWork   when Configure answers 0, the new Option/Work texts.
//   DrawMode           fill (default: fills Rect with DrawColor) | none.
//   DrawColor          RRGGBB hexadecimal, default 00C000.
//   CreateNull         1: TvPlugin_CreateInstance answers null (no Init).
//   Do<Call>           actions run inside that call before it answers, comma-separated; <Call> is
//                      Init, Release, Draw, Execute, Reserved, GetIconName, Configure, GetString,
//                      OnTick, Query, GetTipText (so DoExecute=redraw, DoOnTick=chgicon:1):
//     redraw           PostMessage(hWnd, WM_PANELREDRAW, Index, 0)
//     redraw:<n>       the same with wParam n (-1: the caption)
//     chgicon:<state>  SendMessage(hWnd, WM_PANELCHGICON, Index, state)
//     root             SendMessage(hWnd, WM_GETROOTNODE, Index, 0); logs answer, and for a tree
//                      name="", dir=0|1, size=n, children="a\tb" (the names of its children)
//     module:<name>    SendMessage(hWnd, WM_GETPLUGINMODULE, (WPARAM)"<name>", 0); logs answer
//     box:<text>       MessageBoxA(hWnd, text, "<ProductName>", MB_OK): a modal loop in the call
//     onebox:<text>    the same, unless a box of this action is open on this object already
//                      (then answer=open): calls made inside the box's loop open no second one
//     threadredraw:<ms>  a thread of the object posts WM_PANELREDRAW (Index) after ms; Release
//                      waits for it (logs "ThreadPosted" from the thread)
//     throw            throws std::runtime_error out of the call (tests of the host's guard;
//                      x86_64 only: on i686 nothing can unwind through the host)
#pragma once

#include <string>
#include <vector>

#include "TestPluginLog.h"

namespace harness {
class ProgramFolder;
}

namespace testplugin {

constexpr const char* kLogVariable = "TAVRIN_TESTPLUGIN_LOG";
constexpr const char* kIniVariable = "TAVRIN_TESTPLUGIN_INI";
constexpr const char* kDefaultLogName = "TestPlugin.log";
constexpr const char* kDefaultIniName = "TestPlugin.ini";

// The folder of the test libraries (TestBinDir()\testplugins\), ending in a backslash.
std::string LibraryDir();
// Copies a test library (a file name of the table above) into the folder's "Plugin" subfolder,
// made when missing, under `as` (its own name when empty).
bool Install(const harness::ProgramFolder& folder, const std::string& file = "TestPlugin.tvx",
             const std::string& as = std::string());
// The log at `path`, read with sharing that never blocks the plug-in's writes.
std::vector<LogEntry> ReadLog(const std::string& path);

}  // namespace testplugin
