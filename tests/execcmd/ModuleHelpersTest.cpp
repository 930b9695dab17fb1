// The module helpers on the real system: shortcut targets, file icons, platform, centring and
// the program folder of the running test.
#include "ExecTestSupport.h"
#include "ModuleHelpers.h"
#include "SjisText.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <thread>

namespace {

using ModuleHelpers = ExecFixture;

SIZE IconSize(HICON icon) {
  SIZE size = {0, 0};
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return size;
  BITMAP bitmap = {};
  if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap)) {
    size.cx = bitmap.bmWidth;
    size.cy = bitmap.bmHeight;
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

std::string SystemDll(const char* name) {
  char folder[MAX_PATH] = "";
  GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder) + "\\" + name;
}

}  // namespace

TEST_F(ModuleHelpers, ResolveLinkFollowsOnlyReadableShortcuts) {
  ASSERT_TRUE(folder_.MakeFolder("先 表"));
  const std::string target = folder_.File("先 表\\ソフト.exe");
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe", "先 表\\ソフト.exe"));
  const std::string link = folder_.File("表示.lnk");
  ASSERT_TRUE(MakeShortcut(link, target, "--ignored"));
  EXPECT_EQ(target, ResolveLink(link));

  // Not shortcuts by name: answered unchanged without being opened.
  ASSERT_TRUE(MakeShortcut(folder_.File("upper.LNK"), target, ""));
  for (const std::string& path :
       {folder_.File("upper.LNK"), std::string(".lnk"), target, link + ".txt", std::string(""),
        folder_.File("x.lnk\\表示.lnk")}) {
    EXPECT_EQ(path, ResolveLink(path));
  }
  // Shortcuts by name that cannot be read: unchanged, so the shell gets the file itself.
  ASSERT_TRUE(folder_.Write("broken.lnk", "this is not a shortcut"));
  EXPECT_EQ(folder_.File("broken.lnk"), ResolveLink(folder_.File("broken.lnk")));
  EXPECT_EQ(folder_.File("missing.lnk"), ResolveLink(folder_.File("missing.lnk")));
}

TEST_F(ModuleHelpers, ResolveLinkOfAShortcutWithoutAFileIsTheShortcut) {
  // A shortcut to "My Computer" has an item list but no file path.
  IShellLinkA* shellLink = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkA, reinterpret_cast<void**>(&shellLink))));
  LPITEMIDLIST computer = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)));
  ASSERT_TRUE(SUCCEEDED(shellLink->SetIDList(computer)));
  CoTaskMemFree(computer);
  IPersistFile* file = nullptr;
  ASSERT_TRUE(
      SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
  const std::string link = folder_.File("computer.lnk");
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
  const HRESULT saved = file->Save(wide, TRUE);
  file->Release();
  shellLink->Release();
  ASSERT_TRUE(SUCCEEDED(saved));

  EXPECT_EQ(link, ResolveLink(link));
}

TEST_F(ModuleHelpers, ResolveLinkWithoutComAnswersThePath) {
  const std::string link = folder_.File("r.lnk");
  ASSERT_TRUE(MakeShortcut(link, folder_.File("recorder.exe"), ""));
  std::string answer;
  std::thread([&] { answer = ResolveLink(link); }).join();  // a thread that never set up COM
  EXPECT_EQ(link, answer);
}

TEST_F(ModuleHelpers, FileIconSizeFollowsTheButtonSize) {
  const std::string shell = SystemDll("shell32.dll");
  HICON small = GetFileIcon(22, shell.c_str(), 3);
  HICON large = GetFileIcon(23, shell.c_str(), 3);
  ASSERT_NE(nullptr, small);
  ASSERT_NE(nullptr, large);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), IconSize(small).cx);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), IconSize(large).cx);
  DestroyIcon(small);
  DestroyIcon(large);

  // Through a shortcut: the target's icon.
  const std::string link = folder_.File("shell.lnk");
  ASSERT_TRUE(MakeShortcut(link, shell, ""));
  HICON viaLink = GetFileIcon(32, link.c_str(), 3);
  EXPECT_NE(nullptr, viaLink);
  if (viaLink) DestroyIcon(viaLink);

  // A file with no icons of its own gets the shell's icon for it.
  ASSERT_TRUE(folder_.Write("plain.txt", "text"));
  HICON shellIcon = GetFileIcon(32, folder_.File("plain.txt").c_str(), 0);
  EXPECT_NE(nullptr, shellIcon);
  if (shellIcon) DestroyIcon(shellIcon);
}

TEST(ModuleHelpersPlain, PlatformIsNT) {
  EXPECT_TRUE(IsNT());
}

TEST(ModuleHelpersPlain, CentringOnTheScreen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(width, 200);
  EXPECT_EQ((width - 100) / 2, CenterX(100));
  EXPECT_EQ((width - 101) / 2, CenterX(101));
  EXPECT_EQ((height - 51) / 2, CenterY(51));
  EXPECT_EQ(0, CenterX(width));
  EXPECT_EQ(0, CenterX(width + 1));
  EXPECT_EQ(0, CenterX(100000));
  EXPECT_EQ(0, CenterY(height + 1));
  if (width == 1024) {
    EXPECT_EQ(462, CenterX(100));
    EXPECT_EQ(461, CenterX(102));
  }
}

TEST(ModuleHelpersPlain, ModuleDirIsTheTestProgramsFolder) {
  char path[MAX_PATH * 4] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string expected = path;
  expected.erase(expected.rfind('\\') + 1);
  EXPECT_EQ(expected, GetModuleDir());
}

TEST(ModuleHelpersPlain, LeadByteTableMatchesTheSystemsCodePage932) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(IsDBCSLeadByteEx(932, static_cast<BYTE>(byte)) != FALSE,
              IsSjisLeadByte(static_cast<unsigned char>(byte)))
        << byte;
  }
}

// String-table texts are loaded whole, however long (the test program's table holds a text of
// 1,800 bytes, far beyond a first buffer), and a missing one gives the fallback.
TEST(ModuleHelpersPlain, ResourceTextsLoadWhole) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "長い文";
  EXPECT_EQ(expected, LoadResourceText(self, 9901));
  EXPECT_EQ("fallback", LoadResourceText(self, 9902, "fallback"));
  EXPECT_EQ("", LoadResourceText(self, 9902));
}
