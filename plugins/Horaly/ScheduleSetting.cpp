// The stored texts of one scheduled-command button (see ScheduleSetting.h).
#include "ScheduleSetting.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "HoralyRes.h"
#include "ModuleHelpers.h"
#include "ScheduleRules.h"

namespace {

const int kScheduleKeys[CScheduleSetting::kRows] = {IDC_SSCH1, IDC_SSCH2, IDC_SSCH3,
                                                    IDC_SSCH4, IDC_SSCH5, IDC_SSCH6};
const int kPathKeys[CScheduleSetting::kRows] = {IDC_SCMD1, IDC_SCMD2, IDC_SCMD3,
                                                IDC_SCMD4, IDC_SCMD5, IDC_SCMD6};
const char* const kKeyNames[2 * CScheduleSetting::kRows] = {
    "IDC_SSCH1", "IDC_SCMD1", "IDC_SSCH2", "IDC_SCMD2", "IDC_SSCH3", "IDC_SCMD3",
    "IDC_SSCH4", "IDC_SCMD4", "IDC_SSCH5", "IDC_SCMD5", "IDC_SSCH6", "IDC_SCMD6"};

// Read with room beyond the longest schedule, so that an over-long one is seen as such and
// refused rather than cut to something that parses.
constexpr DWORD kReadBufferSize = 1024;

}  // namespace

CScheduleSetting::CScheduleSetting(int uno, bool isNT) : m_texts(), m_isNT(isNT), m_uno(uno) {}

CScheduleSetting::~CScheduleSetting() {}

int CScheduleSetting::ScheduleKey(int row) {
  return row >= 0 && row < kRows ? kScheduleKeys[row] : 0;
}

int CScheduleSetting::PathKey(int row) {
  return row >= 0 && row < kRows ? kPathKeys[row] : 0;
}

int CScheduleSetting::Slot(int keyId) const {
  for (int row = 0; row < kRows; ++row) {
    if (kScheduleKeys[row] == keyId) return 2 * row;
    if (kPathKeys[row] == keyId) return 2 * row + 1;
  }
  return -1;
}

std::string CScheduleSetting::Get(int keyId) const {
  const int slot = Slot(keyId);
  return slot >= 0 ? m_texts[slot] : std::string();
}

void CScheduleSetting::Set(int keyId, const std::string& text) {
  const int slot = Slot(keyId);
  if (slot >= 0) m_texts[slot] = text;
}

std::string CScheduleSetting::FilePath() const {
  return GetModuleDir() + kFileName;
}

std::string CScheduleSetting::Section() const {
  char section[16];
  std::snprintf(section, sizeof section, "%07d", m_uno);
  return section;
}

void CScheduleSetting::Load() {
  const std::string file = FilePath(), section = Section();
  std::vector<char> buffer(kReadBufferSize);
  for (int slot = 0; slot < 2 * kRows; ++slot) {
    buffer[0] = '\0';
    const DWORD length = GetPrivateProfileStringA(section.c_str(), kKeyNames[slot], "",
                                                  buffer.data(), kReadBufferSize, file.c_str());
    const std::string text(buffer.data(), length);
    m_texts[slot] = m_isNT ? text : horaly::DecodeTabs(text);
  }
}

void CScheduleSetting::Save() const {
  const std::string file = FilePath(), section = Section();
  for (int slot = 0; slot < 2 * kRows; ++slot) {
    const std::string text = m_isNT ? m_texts[slot] : horaly::EncodeTabs(m_texts[slot]);
    WritePrivateProfileStringA(section.c_str(), kKeyNames[slot], text.c_str(), file.c_str());
  }
}
