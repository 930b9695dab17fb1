// The stored texts of one scheduled-command button (see ScheduleSetting.h).
#include "ScheduleSetting.h"

#include <windows.h>

#include <cstddef>
#include <cstdio>

#include "HoralyRes.h"
#include "ModuleHelpers.h"
#include "ProfileFile.h"
#include "ScheduleRules.h"

namespace {

const int kScheduleKeys[CScheduleSetting::kRows] = {IDC_SSCH1, IDC_SSCH2, IDC_SSCH3,
                                                    IDC_SSCH4, IDC_SSCH5, IDC_SSCH6};
const int kPathKeys[CScheduleSetting::kRows] = {IDC_SCMD1, IDC_SCMD2, IDC_SCMD3,
                                                IDC_SCMD4, IDC_SCMD5, IDC_SCMD6};
const char* const kKeyNames[2 * CScheduleSetting::kRows] = {
    "IDC_SSCH1", "IDC_SCMD1", "IDC_SSCH2", "IDC_SCMD2", "IDC_SSCH3", "IDC_SCMD3",
    "IDC_SSCH4", "IDC_SCMD4", "IDC_SSCH5", "IDC_SCMD5", "IDC_SSCH6", "IDC_SCMD6"};

}  // namespace

CScheduleSetting::CScheduleSetting(int uno, bool isNT)
    : m_texts(), m_unread(), m_isNT(isNT), m_uno(uno) {}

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
  // The dialog sets every text back; one not read whole keeps its line unless it was changed.
  if (slot < 0 || (m_unread[slot] && text == m_texts[slot])) return;
  m_texts[slot] = text;
  m_unread[slot] = false;
}

bool CScheduleSetting::ReadWhole(int keyId) const {
  const int slot = Slot(keyId);
  return slot < 0 || !m_unread[slot];
}

std::string CScheduleSetting::FilePath() const {
  const std::string folder = GetModuleDir();
  return folder.empty() ? std::string() : folder + kFileName;
}

std::string CScheduleSetting::Section() const {
  char section[16];
  std::snprintf(section, sizeof section, "%07d", m_uno);
  return section;
}

void CScheduleSetting::Load() {
  const std::string file = FilePath(), section = Section();
  if (file.empty()) {
    // No file of its own: every text as without one (a bare name would be looked up in the
    // Windows folder).
    for (std::string& text : m_texts) text.clear();
    for (bool& unread : m_unread) unread = false;
    return;
  }
  const CProfileFile profile(file);
  for (int slot = 0; slot < 2 * kRows; ++slot) {
    // Whole, however long: an over-long schedule must be seen as such and refused, and a row
    // the dialog leaves alone is written back as it was read.
    std::string text;
    m_unread[slot] = !horaly::ReadWholeText(profile.Reader(section.c_str(), kKeyNames[slot], ""),
                                            profile.Limit(), &text);
    m_texts[slot] = m_isNT ? text : horaly::DecodeTabs(text);
  }
}

void CScheduleSetting::Save() const {
  const std::string file = FilePath(), section = Section();
  if (file.empty()) return;
  for (int slot = 0; slot < 2 * kRows; ++slot) {
    if (m_unread[slot]) continue;
    const std::string text = m_isNT ? m_texts[slot] : horaly::EncodeTabs(m_texts[slot]);
    WriteProfileValue(section.c_str(), kKeyNames[slot], text, file);
  }
}
