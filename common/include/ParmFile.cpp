// Reading and writing "Tavrin.INI" for CParm through the system's profile functions.
#include "Parm.h"

#include "ModuleHelpers.h"
#include "SjisText.h"

#include <windows.h>

namespace {

// Larger than any text setting may be, so the cut to kMaxTextLength below is ours, made at a
// character boundary, and not the profile reader's.
constexpr DWORD kReadBufferSize = 1024;

void WriteValue(const char* section, const char* key, const std::string& value,
                const std::string& file) {
  // A line break in a value would start a new line, and so a new key, in the file.
  const std::string oneLine = value.substr(0, value.find_first_of("\r\n"));
  WritePrivateProfileStringA(section, key, oneLine.c_str(), file.c_str());
}

}  // namespace

std::string CParm::FilePath() {
  return GetModuleDir() + kFileName;
}

void CParm::Load() {
  const std::string file = FilePath();
  m_posX = static_cast<int>(
      GetPrivateProfileIntA(kParmWindowSection, kParmPosXKey, kParmPosXDefault, file.c_str()));
  m_posY = static_cast<int>(
      GetPrivateProfileIntA(kParmWindowSection, kParmPosYKey, kParmPosYDefault, file.c_str()));
  for (std::size_t i = 0; i < kParmIntCount; ++i) {
    const ParmEntry& entry = kParmTable[i];
    m_ints[i] = static_cast<int>(
        GetPrivateProfileIntA(kParmOptionSection, entry.key, entry.intDefault, file.c_str()));
  }
  for (std::size_t i = 0; i < kParmTextCount; ++i) {
    const ParmEntry& entry = kParmTable[kParmIntCount + i];
    char buffer[kReadBufferSize] = "";
    const DWORD length = GetPrivateProfileStringA(kParmOptionSection, entry.key, entry.textDefault,
                                                  buffer, kReadBufferSize, file.c_str());
    const std::size_t got = length < kReadBufferSize ? length : kReadBufferSize - 1;
    m_texts[i].assign(buffer, SjisCutLength(buffer, got, kMaxTextLength));
  }
}

void CParm::Save() {
  const std::string file = FilePath();
  WriteValue(kParmWindowSection, kParmPosXKey, std::to_string(m_posX), file);
  WriteValue(kParmWindowSection, kParmPosYKey, std::to_string(m_posY), file);
  for (std::size_t i = 0; i < kParmIntCount; ++i) {
    WriteValue(kParmOptionSection, kParmTable[i].key, std::to_string(m_ints[i]), file);
  }
  for (std::size_t i = 0; i < kParmTextCount; ++i) {
    WriteValue(kParmOptionSection, kParmTable[kParmIntCount + i].key, m_texts[i], file);
  }
}
