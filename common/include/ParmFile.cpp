// Reading and writing "Tavrin.INI" for CParm through the system's profile functions.
#include "Parm.h"

#include "ModuleHelpers.h"
#include "ProfileFile.h"
#include "ProfileText.h"

#include <windows.h>

namespace {

// A settings file larger than this is not read at once: the profile functions read it key by key.
constexpr DWORD kMaxFileBytes = 1024 * 1024;

// The whole file, for reading every key from one copy instead of one platform call per key (each
// of which reads the file again). False when it cannot be read or is too large.
bool ReadWholeFile(const std::string& path, std::string* bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = false;
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE && size <= kMaxFileBytes) {
    bytes->assign(size, '\0');
    DWORD got = 0;
    ok = size == 0 || (ReadFile(file, &(*bytes)[0], size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  return ok;
}

// One integer setting: from the copy when its value is a plain number, else as the profile
// reader gives it.
int ReadInt(const CProfileText* text, const char* section, const char* key, int fallback,
            const std::string& file) {
  if (text) {
    std::string value;
    int number = 0;
    switch (text->Find(section, key, &value)) {
      case CProfileText::Lookup::kMissing:
        return fallback;
      case CProfileText::Lookup::kFound:
        if (CProfileText::PlainInt(value, &number)) return number;
        break;
      case CProfileText::Lookup::kUnsure:
        break;
    }
  }
  return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, file.c_str()));
}

// One text setting, whole however long: a value cut here would be saved back cut at the end.
// False, with the default, when it could not be read whole.
bool ReadText(const CProfileText* text, const char* section, const char* key, const char* fallback,
              const CProfileFile& profile, std::string* value) {
  return ProfileTextValue(text, section, key, fallback ? fallback : "",
                          profile.Reader(section, key, fallback), profile.Limit(), value);
}

}  // namespace

std::string CParm::FilePath() {
  const std::string folder = GetModuleDir();
  return folder.empty() ? std::string() : folder + kFileName;
}

void CParm::Load() {
  const std::string file = FilePath();
  // Read once; a key whose value the copy cannot give as the profile reader would goes to the
  // profile functions. Without a file every key has its default.
  std::string bytes;
  CProfileText parsed;
  // Without a path no file is looked at: a bare name would send the profile functions to the
  // Windows folder's file of that name.
  const bool haveFile = !file.empty() && ReadWholeFile(file, &bytes);
  const CProfileText* text = nullptr;
  if (!haveFile && (file.empty() || GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)) {
    text = &parsed;  // no file: empty, every key missing
  } else if (haveFile && parsed.Parse(bytes)) {
    text = &parsed;
  }
  m_posX = ReadInt(text, kParmWindowSection, kParmPosXKey, kParmPosXDefault, file);
  m_posY = ReadInt(text, kParmWindowSection, kParmPosYKey, kParmPosYDefault, file);
  for (std::size_t i = 0; i < kParmIntCount; ++i) {
    const ParmEntry& entry = kParmTable[i];
    m_ints[i] = ReadInt(text, kParmOptionSection, entry.key, entry.intDefault, file);
  }
  const CProfileFile profile(file);
  for (std::size_t i = 0; i < kParmTextCount; ++i) {
    const ParmEntry& entry = kParmTable[kParmIntCount + i];
    m_textsUnread[i] =
        !ReadText(text, kParmOptionSection, entry.key, entry.textDefault, profile, &m_texts[i]);
  }
}

void CParm::Save() {
  const std::string file = FilePath();
  if (file.empty()) return;
  WriteProfileValue(kParmWindowSection, kParmPosXKey, std::to_string(m_posX), file);
  WriteProfileValue(kParmWindowSection, kParmPosYKey, std::to_string(m_posY), file);
  for (std::size_t i = 0; i < kParmIntCount; ++i) {
    WriteProfileValue(kParmOptionSection, kParmTable[i].key, std::to_string(m_ints[i]), file);
  }
  // A text the write cannot carry whole, or one not read whole, is not written at all: anything
  // written in its place would be another value, read back at the next start.
  for (std::size_t i = 0; i < kParmTextCount; ++i) {
    if (m_textsUnread[i]) continue;
    WriteProfileValue(kParmOptionSection, kParmTable[kParmIntCount + i].key, m_texts[i], file);
  }
}
