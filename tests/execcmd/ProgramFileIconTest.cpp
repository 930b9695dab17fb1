// The program-file check on the real system: every PE file of the system folder and every program
// and plug-in of both builds is sound, and the launcher keeps its own icon; the launcher cut short
// or with its top-level resource entries pointing farEntries outside gives no icon, and goes to
// neither of the system's icon readers.
#include "ExecTestSupport.h"
#include "ModuleHelpers.h"
#include "ProgramFileBytes.h"
#include "ProgramFileCheck.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using ProgramFileIcons = ExecFixture;

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whether the file begins as a PE file: "MZ", and "PE\0\0" where its DOS header says.
bool IsPeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char dos[64] = {};
  if (!file.read(dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return false;
  std::uint32_t header = 0;
  std::memcpy(&header, dos + 0x3C, sizeof header);
  char signature[4] = {};
  return file.seekg(header).read(signature, sizeof signature) &&
         std::memcmp(signature, "PE\0\0", 4) == 0;
}

// Every file below `folder` (with subfolders), with a backslash at its end.
void ListFiles(const std::string& folder, std::vector<std::string>* files) {
  WIN32_FIND_DATAA found = {};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ListFiles(folder + name + "\\", files);
    } else {
      files->push_back(folder + name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

bool HasProgramExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".exe" || extension == ".dll" || extension == ".tvx";
}

struct Walked {
  int files = 0;
  std::vector<std::string> refused;
};

// Judges every PE file among `files`.
Walked JudgeAll(const std::vector<std::string>& files) {
  Walked walked;
  for (const std::string& file : files) {
    if (!IsPeFile(file)) continue;
    ++walked.files;
    if (IsDamagedIconFile(file)) walked.refused.push_back(file);
  }
  return walked;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "\n  " + name;
  return text;
}

TEST_F(ProgramFileIcons, EverySystemFileAndEveryProgramOfBothBuildsIsSound) {
  char system[MAX_PATH] = "";
  ASSERT_NE(0u, GetSystemDirectoryA(system, MAX_PATH));
  std::vector<std::string> systemFiles;
  WIN32_FIND_DATAA found = {};
  HANDLE search = FindFirstFileA((std::string(system) + "\\*").c_str(), &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      systemFiles.push_back(std::string(system) + "\\" + found.cFileName);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  const Walked systemWalk = JudgeAll(systemFiles);
  std::printf("system folder %s: %d PE files walked\n", system, systemWalk.files);
  EXPECT_GE(systemWalk.files, 300);
  EXPECT_TRUE(systemWalk.refused.empty()) << "refused:" << Joined(systemWalk.refused);

  // The builds' programs, plug-ins and libraries; the i686 build lies beside this one.
  const struct {
    const char* build;
    std::string folder;
  } builds[] = {{"x86_64", std::string(TAVRIN_BIN_DIR) + "\\"},
                {"i686", std::string(TAVRIN_X86_BIN_DIR) + "\\"}};
  for (const auto& build : builds) {
    std::vector<std::string> files;
    ListFiles(build.folder, &files);
    std::vector<std::string> programs;
    for (const std::string& file : files) {
      if (HasProgramExtension(file)) programs.push_back(file);
    }
    const Walked walked = JudgeAll(programs);
    std::printf("%s build %s: %d PE files walked\n", build.build, build.folder.c_str(),
                walked.files);
    // Without the build there is nothing to vouch for: that must not pass as a green test.
    ASSERT_GE(walked.files, 3) << "the " << build.build << " build's programs are missing from "
                               << build.folder << " (build it first: scripts/build.sh)";
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), build.folder + "Tavrin.exe"))
        << build.folder;
    EXPECT_TRUE(walked.refused.empty()) << "refused:" << Joined(walked.refused);
  }
}

// The launcher of each build whole keeps its icon; cut short as a half-downloaded copy is (at
// 400,000 bytes, nine tenths into its resource section) or with its top-level resource entries
// pointing farEntries outside, it gives none.
TEST_F(ProgramFileIcons, TheLauncherKeepsItsIconAndDamagedCopiesGiveNone) {
  for (const std::string& source : {std::string(TAVRIN_BIN_DIR) + "\\Tavrin.exe",
                                    std::string(TAVRIN_X86_BIN_DIR) + "\\Tavrin.exe"}) {
    const std::string whole = ReadWhole(source);
    ASSERT_GT(whole.size(), 400000u) << source;
    ASSERT_FALSE(IsDamagedIconFile(source)) << source;
    HICON own = GetFileIcon(32, source.c_str(), 0);
    EXPECT_NE(nullptr, own) << source;
    if (own) DestroyIcon(own);

    // The resource section, from the section table.
    const std::uint32_t header = programfiles::Get32(whole, 0x3C);
    const std::size_t sections = static_cast<unsigned char>(whole[header + 6]);
    const std::size_t optional = header + 24;
    const std::size_t optionalSize = programfiles::Get32(whole, header + 20) & 0xFFFF;
    const bool pe32 = (programfiles::Get32(whole, optional) & 0xFFFF) == 0x10b;
    const std::uint32_t root = programfiles::Get32(whole, optional + (pe32 ? 96 : 112) + 16);
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
    for (std::size_t i = 0; i < sections; ++i) {
      const std::size_t row = optional + optionalSize + 40 * i;
      if (programfiles::Get32(whole, row + 12) == root) {
        rawSize = programfiles::Get32(whole, row + 16);
        rawOffset = programfiles::Get32(whole, row + 20);
      }
    }
    ASSERT_NE(0u, rawOffset) << source;
    std::string farEntries = whole;
    const std::uint32_t counts = programfiles::Get32(farEntries, rawOffset + 12);
    for (std::uint32_t i = 0; i < (counts & 0xFFFF) + (counts >> 16); ++i) {
      programfiles::Put32(farEntries, rawOffset + 20 + 8 * i, 0x80000000u | 0x7FFFFF00u);
    }
    const struct {
      const char* what;
      std::string bytes;
    } damaged[] = {
        {"cut at 400,000 bytes", whole.substr(0, 400000)},
        {"cut nine tenths into its resources", whole.substr(0, rawOffset + rawSize * 9 / 10)},
        {"cut 16 bytes into its resources", whole.substr(0, rawOffset + 16)},
        {"top-level resource entries farEntries outside", farEntries},
    };
    for (const auto& d : damaged) {
      ASSERT_TRUE(folder_.Write("damaged.exe", d.bytes));
      const std::string path = folder_.File("damaged.exe");
      EXPECT_TRUE(IsDamagedIconFile(path)) << source << ": " << d.what;
      for (const int size : {16, 32}) {
        HICON icon = GetFileIcon(size, path.c_str(), 0);
        EXPECT_EQ(nullptr, icon) << source << ": " << d.what;
        if (icon) DestroyIcon(icon);
      }
    }
  }
}

// A small program built here, through the handle reader: whole, it is sound; every damaged form
// of its tree the check knows is refused through the file as through the bytes.
TEST_F(ProgramFileIcons, TheFileReaderAgreesWithTheBytes) {
  const programfiles::PeProgram program = programfiles::MakePeProgram(false, 2);
  std::vector<std::pair<const char*, std::string>> files = {{"whole", program.bytes}};
  std::string farEntries = program.bytes;
  programfiles::Put32(farEntries, program.root + 20, 0x80000000u | 0x7FFFFFF0u);
  files.push_back({"far entries", farEntries});
  files.push_back({"cut", program.bytes.substr(0, program.firstImage + 10)});
  for (const auto& file : files) {
    ASSERT_TRUE(folder_.Write("small.exe", file.second));
    const std::string& bytes = file.second;
    const ProgramFileReader read = [&bytes](std::uint64_t offset, void* out, std::size_t size) {
      if (offset > bytes.size() || size > bytes.size() - offset) return false;
      std::memcpy(out, bytes.data() + offset, size);
      return true;
    };
    const bool damaged = CheckProgramFile(read, bytes.size()) == ProgramFileCheck::kDamaged;
    EXPECT_EQ(damaged, IsDamagedIconFile(folder_.File("small.exe"))) << file.first;
  }
}

}  // namespace
