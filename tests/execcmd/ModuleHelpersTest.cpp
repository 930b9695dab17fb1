// The module helpers on the real system: shortcut targets, file icons, platform, centring and
// the program folder of the running test.
#include "BestFitFolders.h"
#include "Canvas.h"
#include "ExecTestSupport.h"
#include "IconFileBytes.h"
#include "ImportRedirect.h"
#include "ModuleHelpers.h"
#include "ProgramFileBytes.h"
#include "SjisText.h"

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using harness::Wide;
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

// The colour `icon` draws at the centre of a 32 x 32 square of white, as 0xRRGGBB.
std::uint32_t CentreColour(HICON icon) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 32;
  info.bmiHeader.biHeight = -32;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::uint32_t colour = 0xFFFFFFFF;
  if (dc && bitmap && bits) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::fill_n(static_cast<std::uint32_t*>(bits), 32 * 32, 0x00FFFFFFu);
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    GdiFlush();
    colour = static_cast<std::uint32_t*>(bits)[16 * 32 + 16] & 0x00FFFFFFu;
    SelectObject(dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return colour;
}

// What GetFileIcon gave for a file of the colour 0x20A0E0: that picture when the file is whole,
// no icon when it is damaged. The icon is destroyed.
void ExpectOwnPictureOrNone(HICON icon, bool whole) {
  if (whole) {
    EXPECT_NE(nullptr, icon);
    if (icon) {
      EXPECT_EQ(0x20A0E0u, CentreColour(icon));
    }
  } else {
    EXPECT_EQ(nullptr, icon);
  }
  if (icon) DestroyIcon(icon);
}

std::string SystemDll(const char* name) {
  char folder[MAX_PATH] = "";
  GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder) + "\\" + name;
}

// Writes a shortcut at `link` to "My Computer", which has an item list but no file path, with
// `iconLocation` as its icon (none when empty).
bool MakeComputerShortcut(const std::string& link, const std::wstring& iconLocation) {
  IShellLinkW* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shellLink)))) {
    return false;
  }
  LPITEMIDLIST computer = nullptr;
  bool ok = SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)) &&
            SUCCEEDED(shellLink->SetIDList(computer));
  CoTaskMemFree(computer);
  if (ok && !iconLocation.empty())
    ok = SUCCEEDED(shellLink->SetIconLocation(iconLocation.c_str(), 0));
  IPersistFile* file = nullptr;
  if (ok)
    ok = SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  if (ok) ok = SUCCEEDED(file->Save(Wide(link).c_str(), TRUE));
  if (file) file->Release();
  shellLink->Release();
  return ok;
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

// A shortcut's target is named as the ANSI calls reach it: by its exact name, else by its short
// name, which opens the file in "Jürgen" and not the one in "Jurgen", where the best-fit name
// leads. Where it has neither (a missing file, or a volume without short names: this program's
// call for them is pointed at a stand-in), the shortcut itself is the answer, for the shell to
// resolve.
TEST_F(ModuleHelpers, ResolveLinkNamesTheTargetExactlyOrKeepsTheShortcut) {
  harness::BestFitFolders folders;
  ASSERT_TRUE(folders.Ready());
  ASSERT_TRUE(folders.WriteOwn(L"t.exe", "own"));
  ASSERT_TRUE(harness::WriteFileBytes(folders.Sibling("t.exe"), "sibling"));
  const std::string shortFolder = folders.OwnShortName();
  ASSERT_FALSE(shortFolder.empty()) << "the system gives no short name here";
  const std::string base = folders.Base().Path();
  const struct {
    const char* what;
    std::string link;
    std::wstring target;
    std::string answer;  // empty: the shortcut itself
    const char* bytes;   // what the answer opens
    bool shortNames;
  } cases[] = {
      {"an exact name", base + "exact.lnk", Wide(folders.Sibling("t.exe")),
       folders.Sibling("t.exe"), "sibling", true},
      {"only a short name", base + "own.lnk", folders.Own(L"t.exe"), shortFolder + "t.exe", "own",
       true},
      {"a shortcut reached by its folder's short name", shortFolder + "inside.lnk",
       folders.Own(L"t.exe"), shortFolder + "t.exe", "own", true},
      {"a missing file the code page cannot name", base + "gone.lnk", folders.Own(L"gone.exe"), "",
       nullptr, true},
      {"neither name", base + "own.lnk", folders.Own(L"t.exe"), "", nullptr, false},
  };
  HMODULE self = GetModuleHandleA(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(harness::MakeShortcut(Wide(c.link), c.target));
    void* original = nullptr;
    if (!c.shortNames) {
      original = testsupport::ReplaceImport(self, "KERNEL32.dll", "GetShortPathNameW",
                                            reinterpret_cast<void*>(&harness::NoShortName));
      ASSERT_NE(nullptr, original);
    }
    const std::string answer = ResolveLink(c.link);
    if (original) testsupport::ReplaceImport(self, "KERNEL32.dll", "GetShortPathNameW", original);
    EXPECT_EQ(c.answer.empty() ? c.link : c.answer, answer);
    if (c.bytes) {
      EXPECT_EQ(c.bytes, harness::ReadFileBytes(answer));
    }
  }
  EXPECT_EQ("sibling", harness::ReadFileBytes(folders.Sibling("t.exe")));
}

TEST_F(ModuleHelpers, ResolveLinkOfAShortcutWithoutAFileIsTheShortcut) {
  const std::string link = folder_.File("computer.lnk");
  ASSERT_TRUE(MakeComputerShortcut(link, L""));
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

// Icon files whose directory points outside the file give no icon, and the system's icon readers
// never see them: they would read past the file and end the program. Whole icon files still give
// their own picture at both button sizes, and a whole cursor file still goes to the readers.
TEST_F(ModuleHelpers, DamagedIconFilesGiveNoIconAndWholeOnesTheirPicture) {
  using namespace iconfiles;
  enum Answer { kNoIcon, kOwnPicture, kSomeIcon };
  const std::string image = Image(32, 32, 0x20A0E0);
  const std::uint32_t imageSize = static_cast<std::uint32_t>(image.size());
  const struct {
    const char* what;
    std::string bytes;
    Answer answer;
  } cases[] = {
      {"65,535 images claimed in 22 bytes", TooManyImagesFile(), kNoIcon},
      {"an image offset past the end", Directory(kIcon, 1, {{imageSize, 0x10000}}) + image,
       kNoIcon},
      {"an image running past the end", Directory(kIcon, 1, {{imageSize + 4096, 22}}) + image,
       kNoIcon},
      {"offset and size wrapping around in 32 bits",
       Directory(kIcon, 1, {{0xFFFFFFF0u, 22}}) + image, kNoIcon},
      {"a cursor claiming 65,535 images", Directory(kCursor, 65535, {{imageSize, 22}}) + image,
       kNoIcon},
      {"a whole icon", WholeFile(kIcon, {image}), kOwnPicture},
      {"a whole icon of two images", WholeFile(kIcon, {Image(16, 16, 0x20A0E0), image}),
       kOwnPicture},
      // Wine's extractor takes no cursors, so the shell's icon for the file comes instead.
      {"a whole cursor", WholeFile(kCursor, {image}), kSomeIcon},
  };
  ASSERT_TRUE(folder_.MakeFolder("名前 表"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder_.File("名前 表\\アイコン.ico");
    ASSERT_TRUE(folder_.Write("名前 表\\アイコン.ico", c.bytes));
    for (int size : {22, 32}) {
      HICON icon = GetFileIcon(size, path.c_str(), 0);
      if (c.answer == kNoIcon) {
        EXPECT_EQ(nullptr, icon) << "size " << size;
      } else {
        EXPECT_NE(nullptr, icon) << "size " << size;
      }
      if (icon && c.answer == kOwnPicture) {
        EXPECT_EQ(0x20A0E0u, CentreColour(icon)) << "size " << size;
      }
      if (icon) DestroyIcon(icon);
    }
  }
}

// The file is found where the icon readers find it: a shortcut through its target, a bare name
// along the search path, which begins with the program's folder (here the test program's). The
// current folder is elsewhere, so a check that looked there alone would let the damaged file
// through.
TEST_F(ModuleHelpers, DamagedIconFilesAreFoundByBareNameAndThroughShortcuts) {
  using namespace iconfiles;
  ASSERT_TRUE(folder_.Write("damaged.ico", TooManyImagesFile()));
  ASSERT_TRUE(MakeShortcut(folder_.File("damaged.lnk"), folder_.File("damaged.ico"), ""));
  EXPECT_EQ(nullptr, GetFileIcon(32, folder_.File("damaged.lnk").c_str(), 0));

  char program[MAX_PATH * 4] = "";
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  ASSERT_TRUE(length > 0 && length < sizeof program);
  const std::string name = "bare-" + std::to_string(GetCurrentProcessId()) + ".ico";
  const std::string beside = std::string(program, std::strrchr(program, '\\') + 1) + name;
  char previous[MAX_PATH] = "";
  ASSERT_NE(0u, GetCurrentDirectoryA(MAX_PATH, previous));
  // The test program's folder is shared by every run: the file goes with the test.
  struct Restore {
    const std::string& file;
    const char* folder;
    ~Restore() {
      DeleteFileA(file.c_str());
      SetCurrentDirectoryA(folder);
    }
  } restore{beside, previous};
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.Path().c_str()));
  ASSERT_FALSE(folder_.Exists(name));

  const std::string image = Image(32, 32, 0x20A0E0);
  const struct {
    const char* what;
    std::string bytes;
    bool whole;
  } cases[] = {
      {"65,535 images claimed in 22 bytes", TooManyImagesFile(), false},
      // The readers find it there too: the file's own picture.
      {"a whole icon", WholeFile(kIcon, {image}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(harness::WriteFileBytes(beside, c.bytes));
    ExpectOwnPictureOrNone(GetFileIcon(32, name.c_str(), 0), c.whole);
  }
}

// A fully qualified name goes to the check as it is, without the search along the path: every
// way of spelling one (slashes, the "\\?\" form, a ".." on the way) must still lead the check to
// the very file the readers open.
TEST_F(ModuleHelpers, DamagedIconFilesAreCheckedUnderEverySpellingOfTheirFullName) {
  using namespace iconfiles;
  ASSERT_TRUE(folder_.MakeFolder("sub"));
  const std::string path = folder_.File("icon.ico");
  ASSERT_GE(path.size(), 3u);
  ASSERT_EQ(":\\", path.substr(1, 2));
  std::string slashed = path;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const std::string spellings[] = {
      path,
      slashed,
      "\\\\?\\" + path,
      folder_.File("sub\\..\\icon.ico"),
  };
  const std::string image = Image(32, 32, 0x20A0E0);
  const struct {
    const char* what;
    std::string bytes;
    bool whole;
  } cases[] = {
      {"65,535 images claimed in 22 bytes", TooManyImagesFile(), false},
      {"an image offset past the end",
       Directory(kIcon, 1, {{static_cast<std::uint32_t>(image.size()), 0x10000}}) + image, false},
      {"a whole icon", WholeFile(kIcon, {image}), true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(folder_.Write("icon.ico", c.bytes));
    for (const std::string& spelling : spellings) {
      SCOPED_TRACE(std::string(c.what) + " named " + spelling);
      ExpectOwnPictureOrNone(GetFileIcon(32, spelling.c_str(), 0), c.whole);
    }
  }
}

// A shortcut whose target is no file ("My Computer") is kept as it is, and the shell draws it
// with the icon its icon location names: that file gets the same check as any other, named as
// the shell names it (environment strings expanded; a name the code page cannot hold as it is,
// never a best fit that names another file).
TEST_F(ModuleHelpers, ShortcutsToNoFileHaveTheirIconLocationChecked) {
  using namespace iconfiles;
  enum Answer { kNoIcon, kOwnPicture, kSomeIcon };
  const std::string image = Image(32, 32, 0x20A0E0);
  // The directory says its one image is 0x10A8 bytes long at offset 22; 16 bytes of it follow.
  const std::string damaged =
      Directory(kIcon, 1, {{static_cast<std::uint32_t>(image.size()), 22}}) + image.substr(0, 16);
  ASSERT_EQ(38u, damaged.size());
  ASSERT_EQ(0x10A8u, image.size());
  const std::string whole = WholeFile(kIcon, {image});

  const std::wstring folder = Wide(folder_.Path());
  // Removed here: the folder's own clean-up goes through the ANSI calls, which cannot name them.
  struct WideFiles {
    std::vector<std::wstring> files;
    std::vector<std::wstring> folders;
    ~WideFiles() {
      for (const std::wstring& file : files) DeleteFileW(file.c_str());
      for (const std::wstring& made : folders) RemoveDirectoryW(made.c_str());
      SetEnvironmentVariableW(L"TAVRIN_ICON_FOLDER", nullptr);
    }
  } made;
  // "Jurgen" is what a best-fit conversion makes of "Jürgen": it holds a whole icon where the
  // damaged one lies in "Jürgen".
  for (const wchar_t* name : {L"J\u00FCrgen", L"Jurgen", L"Zo\u00EB"}) {
    ASSERT_TRUE(CreateDirectoryW((folder + name).c_str(), nullptr));
    made.folders.push_back(folder + name);
  }
  const struct {
    const wchar_t* name;
    const std::string* bytes;
  } files[] = {{L"damaged.ico", &damaged},
               {L"whole.ico", &whole},
               {L"J\u00FCrgen\\icon.ico", &damaged},
               {L"Jurgen\\icon.ico", &whole},
               {L"Zo\u00EB\\icon.ico", &whole}};
  for (const auto& file : files) {
    ASSERT_TRUE(harness::WriteFileBytes(folder + file.name, *file.bytes));
    made.files.insert(made.files.begin(), folder + file.name);
  }
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVRIN_ICON_FOLDER", folder.c_str()));

  const struct {
    const char* what;
    std::wstring iconLocation;
    Answer answer;
    const char* ending = ".lnk";
  } cases[] = {
      {"a damaged icon file", folder + L"damaged.ico", kNoIcon},
      // As a shortcut is named by its short name ("ZO_~1.LNK"): no shortcut to follow by the
      // executor's rule, yet the shell draws it as one.
      {"a damaged icon file, the shortcut's name ending in upper case", folder + L"damaged.ico",
       kNoIcon, ".LNK"},
      {"a whole icon file, the shortcut's name ending in upper case", folder + L"whole.ico",
       kOwnPicture, ".LNK"},
      {"a whole icon file", folder + L"whole.ico", kOwnPicture},
      {"no icon location", L"", kSomeIcon},
      {"a damaged icon file through an environment string", L"%TAVRIN_ICON_FOLDER%damaged.ico",
       kNoIcon},
      // Wine's shell does not expand the location and draws another icon; the check must still
      // find the file whole.
      {"a whole icon file through an environment string", L"%TAVRIN_ICON_FOLDER%whole.ico",
       kSomeIcon},
      {"a damaged icon file in a folder the code page cannot name",
       folder + L"J\u00FCrgen\\icon.ico", kNoIcon},
      {"a whole icon file in a folder the code page cannot name", folder + L"Zo\u00EB\\icon.ico",
       kOwnPicture},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string link = folder_.File("computer" + std::to_string(++number) + c.ending);
    ASSERT_TRUE(MakeComputerShortcut(link, c.iconLocation));
    ASSERT_EQ(link, ResolveLink(link)) << "the shortcut is not kept as it is";
    for (int size : {22, 32}) {
      HICON icon = GetFileIcon(size, link.c_str(), 0);
      if (c.answer == kNoIcon) {
        EXPECT_EQ(nullptr, icon) << "size " << size;
      } else {
        EXPECT_NE(nullptr, icon) << "size " << size;
      }
      // The shell's icon for a shortcut comes from its image list, whose mask Wine leaves
      // hiding the picture: its colours are read from the picture itself.
      if (icon && c.answer == kOwnPicture) {
        EXPECT_EQ(0x20A0E0u, harness::PictureCentreColour(icon)) << "size " << size;
      }
      if (icon) DestroyIcon(icon);
    }
  }
}

// The forms of icon data the sweep against Wine's readers found (tests/sweep), which the check
// once called sound and on which the readers end the program, in programs and in icon files (the
// launcher itself among them, its 32-bit icons claiming 0x10000000 x 2 pixels; 16-bit programs
// whose resource table lies above their resident names); a PNG chunk claiming 2 GiB before the
// image data, on which each reading takes seconds; icon groups naming an icon the program lacks,
// for which ExtractIconEx leaves the small icon's handle unset: each gives no icon at once, and
// the test program goes on. The whole files they were made from, PNG icons and large bitmaps among
// them, give their own picture at both button sizes; so does a PNG whose chunk claiming 2 GiB
// follows the image data, which the readers never read.
TEST_F(ModuleHelpers, IconDataTheReadersCannotTakeGivesNoIcon) {
  using namespace iconfiles;
  struct Row {
    std::string what;
    std::string name;
    std::string bytes;
    bool whole;
  };
  std::vector<Row> rows;
  for (const programfiles::ReaderCrashForm& form : programfiles::ReaderCrashPrograms()) {
    rows.push_back({form.what, std::string(form.name) + ".exe", form.bytes, false});
  }
  rows.push_back({"a 256-pixel PNG icon claiming 32768 x 32768 pixels, in an icon file",
                  "png-claim.ico", PngClaimingTooMuchFile(0x20A0E0), false});
  rows.push_back({"a one-byte image ending an icon file on a page", "page-end.ico",
                  OneByteImageOnPageEndFile(), false});
  rows.push_back({"a 32-bit image claiming 0x10000000 x 2 pixels, in an icon file",
                  "bitmap-claim.ico", BitmapClaimingTooWideFile(0x20A0E0), false});
  rows.push_back({"a 4-bit image with a core header whose colour table reads as 32 bits",
                  "core-header.ico", CoreHeaderIconFile(), false});
  const std::string png = PngImage(256, 256, 0x20A0E0);
  rows.push_back(
      {"a PNG image whose tEXt before the image data claims 0x7FFF0000 bytes, in an icon "
       "file",
       "png-text-claim.ico", PngChunkClaimingTooMuchFile(0x20A0E0), false});
  rows.push_back(
      {"a program of a PNG icon whose tEXt before the image data claims 0x7FFF0000 bytes",
       "png-text-claim.exe",
       programfiles::MakePeProgramOf(false, {WithChunkClaiming(png, "tEXt", 0x7FFF0000u, false)})
           .bytes,
       false});
  // The readers look up an icon the group names and do not find it: ExtractIconEx answers an
  // icon, with the small one's handle left unset.
  programfiles::PeProgram lacking = programfiles::MakePeProgramOf(false, {Image(16, 16, 0x20A0E0)});
  programfiles::Put16(lacking.bytes, lacking.groupBytes + 6 + 12, 2);
  rows.push_back({"a program whose icon group names an icon it lacks", "group-lacking.exe",
                  lacking.bytes, false});
  programfiles::NeProgram lackingNe = programfiles::MakeNeProgram();
  programfiles::Put16(lackingNe.bytes,
                      (programfiles::Get32(lackingNe.bytes, lackingNe.groupRow) & 0xFFFF) * 16 + 18,
                      2);
  rows.push_back({"a 16-bit program whose icon group names an icon it lacks",
                  "group-lacking-ne.exe", lackingNe.bytes, false});
  int claimed = 0;
  rows.push_back({"the launcher with its 32-bit icons claiming 0x10000000 x 2 pixels",
                  "launcher-bitmap-claim.exe",
                  programfiles::WithBitmapIconsClaiming(
                      harness::ReadFileBytes(std::string(TAVRIN_BIN_DIR) + "\\Tavrin.exe"), 32,
                      0x10000000u, 2, &claimed),
                  false});
  ASSERT_GT(claimed, 0) << "the launcher has no 32-bit icon";
  rows.push_back({"a program of a 256-pixel PNG icon", "png-whole.exe",
                  programfiles::ProgramWithPngIcon(0x20A0E0), true});
  rows.push_back({"an icon file of a 256-pixel PNG image", "png-whole.ico",
                  WholeFile(kIcon, {PngImage(256, 256, 0x20A0E0)}), true});
  rows.push_back({"an icon file of a 512-pixel PNG image", "png512-whole.ico",
                  WholeFile(kIcon, {PngImage(512, 512, 0x20A0E0)}), true});
  rows.push_back(
      {"an icon file of a PNG image whose tEXt after the image data claims 0x7FFF0000 "
       "bytes",
       "png-text-after.ico", WholeFile(kIcon, {WithChunkClaiming(png, "tEXt", 0x7FFF0000u, true)}),
       true});
  for (const int side : {256, 1024}) {
    rows.push_back({"an icon file of a " + std::to_string(side) + "-pixel 32-bit bitmap",
                    "bitmap" + std::to_string(side) + "-whole.ico",
                    WholeFile(kIcon, {Image(side, side, 0x20A0E0)}), true});
    rows.push_back({"a program of a " + std::to_string(side) + "-pixel 32-bit bitmap icon",
                    "bitmap" + std::to_string(side) + "-whole.exe",
                    programfiles::MakePeProgramOf(false, {Image(side, side, 0x20A0E0)}).bytes,
                    true});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(folder_.Write(row.name, row.bytes));
    const std::string path = folder_.File(row.name);
    EXPECT_EQ(!row.whole, IsDamagedIconFile(path));
    for (int size : {22, 32}) {
      SCOPED_TRACE(size);
      ExpectOwnPictureOrNone(GetFileIcon(size, path.c_str(), 0), row.whole);
    }
  }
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
