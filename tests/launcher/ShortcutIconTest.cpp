// The real launcher with a button whose shortcut leads to no file and takes its icon from a
// damaged icon file: the launcher starts, draws the command icon and keeps its data file.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

#include "Archive.h"
#include "Canvas.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "Harness.h"
#include "IconFileBytes.h"

using namespace harness;

namespace {

constexpr DWORD kTimeout = 15000;

// Writes a shortcut at `link` to "My Computer" (an item list, no file path) whose icon is the
// file `iconFile`.
bool MakeComputerShortcut(const std::string& link, const std::string& iconFile) {
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shellLink)))) {
    return false;
  }
  LPITEMIDLIST computer = nullptr;
  bool ok = SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)) &&
            SUCCEEDED(shellLink->SetIDList(computer)) &&
            SUCCEEDED(shellLink->SetIconLocation(iconFile.c_str(), 0));
  CoTaskMemFree(computer);
  IPersistFile* file = nullptr;
  if (ok) {
    ok = SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  }
  wchar_t wide[MAX_PATH] = L"";
  if (ok) ok = MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH) > 0;
  if (ok) ok = SUCCEEDED(file->Save(wide, TRUE));
  if (file) file->Release();
  shellLink->Release();
  return ok;
}

// Visible message boxes of any process but this one (the system's crash box is another
// program's), described and closed so that none outlives the test.
std::string CloseForeignBoxes() {
  std::string seen;
  for (HWND box : FindWindows("#32770", 0)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(box, &owner);
    if (owner == GetCurrentProcessId() || !IsWindowVisible(box)) continue;
    seen += "[" + WindowText(box) + "]";
    PostMessageA(box, WM_CLOSE, 0, 0);
  }
  return seen;
}

}  // namespace

// A shortcut to "My Computer" whose icon location names a damaged icon file (its directory
// claims a 0x10A8-byte image at offset 22 of a 38-byte file) once ended the launcher inside the
// shell's icon reader at every start. Its button now shows the command icon, like the button of
// a missing program beside it, and a clean end writes the same tree back.
TEST(LauncherShortcutIcon, ShortcutToNoFileWithADamagedIconStartsAndKeepsTheDataFile) {
  using namespace iconfiles;
  const bool comReady = SUCCEEDED(CoInitialize(nullptr));
  ProgramFolder folder;
  ASSERT_TRUE(folder.CopyDeliverable("Tavrin.exe"));
  ASSERT_TRUE(folder.CopyDeliverable("PelldeckH.dll"));
  const std::string image = Image(32, 32, 0xE628A0);
  ASSERT_TRUE(
      folder.Write("damaged.ico", Directory(kIcon, 1, {{0x10A8, 22}}) + image.substr(0, 16)));
  ASSERT_TRUE(MakeComputerShortcut(folder.File("computer.lnk"), folder.File("damaged.ico")));
  if (comReady) CoUninitialize();

  cmdlib::CCmdDir root("Dir1", "0", "0", "", "", "", "");
  root.PushCNode(new cmdlib::CCmdElem("computer", folder.File("computer.lnk").c_str(), "", "",
                                      "Normal", "0", ""));
  root.PushCNode(new cmdlib::CCmdElem("missing", folder.File("missing.exe").c_str(), "", "",
                                      "Normal", "0", ""));
  CArchive archive;
  const std::string dataFile = archive.FormatTree(&root);
  ASSERT_TRUE(folder.Write("Pelldeck.dat", dataFile));
  ASSERT_TRUE(folder.Write("Tavrin.INI",
                           "[WINDOW]\r\nPosX=100\r\nPosY=100\r\n[OPTION]\r\nIDS_STASKTRY=0\r\n"
                           "IDS_SBUTTONDISP=0\r\nIDS_SPOINTOPEN=0\r\nIDS_SREVBUTTON=0\r\n"
                           "IDS_SPANELANIM=0\r\n"));
  Process launcher;
  ASSERT_TRUE(launcher.Start(folder.File("Tavrin.exe")));

  // The root panel shows, or a box comes: whichever is first.
  HWND panel = nullptr;
  std::string boxes;
  WaitUntil(
      [&] {
        for (HWND window : FindWindows("TavrinPanel", launcher.Id())) {
          if (IsWindowVisible(window)) panel = window;
        }
        boxes = CloseForeignBoxes();
        return panel != nullptr || !boxes.empty() || !launcher.Running();
      },
      kTimeout);
  EXPECT_EQ("", boxes) << "a box came at start-up";
  ASSERT_NE(nullptr, panel) << "no root panel";
  HWND top = WaitForWindow("Tavrin", launcher.Id(), kTimeout);
  ASSERT_NE(nullptr, top);

  // The default layout: a column of 38-pixel squares below a 10-pixel caption strip. The two
  // buttons' squares match once two captures a moment apart agree (Wine copies a repaint to the
  // display a little later).
  constexpr int kCell = 38;
  constexpr int kCaption = 10;
  RECT rect;
  ASSERT_TRUE(GetWindowRect(panel, &rect));
  ASSERT_EQ(kCaption + 2 * kCell, rect.bottom - rect.top);
  Canvas shown(kCell, 2 * kCell);
  Canvas again(kCell, 2 * kCell);
  const auto differing = [&](const Canvas& a, const Canvas& b, int offset) {
    int count = 0;
    for (int y = 2; y < kCell - 2; ++y) {
      for (int x = 2; x < kCell - 2; ++x) {
        if (a.Pixel(x, y) != b.Pixel(x, y + offset)) ++count;
      }
    }
    return count;
  };
  EXPECT_TRUE(WaitUntil(
      [&] {
        shown.CaptureScreen(rect.left, rect.top + kCaption);
        PumpMessages(150);
        again.CaptureScreen(rect.left, rect.top + kCaption);
        return differing(shown, again, 0) == 0 && differing(shown, again, kCell) == 0 &&
               differing(shown, shown, kCell) == 0;
      },
      5000))
      << "the shortcut's button does not show the command icon";
  bool flat = true;
  for (int y = 2; y < kCell - 2; ++y) {
    for (int x = 2; x < kCell - 2; ++x) {
      if (shown.Pixel(x, kCell + y) != shown.Pixel(2, kCell + 2)) flat = false;
    }
  }
  EXPECT_FALSE(flat) << "no command icon on the missing program's button";
  EXPECT_TRUE(SaveScreenshot("launcher-shortcut-damaged-icon.png", panel));
  EXPECT_EQ("", CloseForeignBoxes()) << "a box came";

  DWORD_PTR answer = 0;
  SendMessageTimeoutA(top, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  DWORD code = 0xDEAD;
  EXPECT_TRUE(launcher.WaitExit(kTimeout, &code)) << "the launcher did not end";
  EXPECT_EQ(0u, code);
  EXPECT_EQ(dataFile, folder.Read("Pelldeck.dat")) << "not the tree that was read";
}
