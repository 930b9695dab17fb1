// The parsed rows of one scheduled-command button (see ScheduleList.h).
#include "ScheduleList.h"

#include "ScheduleSetting.h"

// Turns a button's stored texts into rows that can be asked whether they are due at a given
// minute. Until Load has run no row has a path, so none is due. An empty path is also how a parsed
// but inactive row is switched off, which Matches checks before it compares the time.
CScheduleItem::CScheduleItem() : m_fields(), m_path() {}

CScheduleItem::~CScheduleItem() {}

void CScheduleItem::Load(const std::string& schedule, const std::string& path) {
  const horaly::ParseResult result = horaly::ParseSchedule(schedule, &m_fields);
  m_path = result == horaly::ParseResult::kActive ? path : std::string();
}

bool CScheduleItem::Matches(int month, int day, int hour, int minute, int weekday) const {
  if (m_path.empty()) return false;
  return horaly::ScheduleMatches(m_fields, month, day, hour, minute, weekday);
}

CScheduleList::CScheduleList() {}

CScheduleList::~CScheduleList() {}

void CScheduleList::Load(const CScheduleSetting& settings) {
  for (int row = 0; row < kRows; ++row) {
    m_items[row].Load(settings.Get(CScheduleSetting::ScheduleKey(row)),
                      settings.Get(CScheduleSetting::PathKey(row)));
  }
}

std::string CScheduleList::GetDueCommand(int row, int month, int day, int hour, int minute,
                                         int weekday) const {
  if (row < 0 || row >= kRows) return std::string();
  // Matches is true only for a row with a path, so "" here means there is nothing to run.
  if (!m_items[row].Matches(month, day, hour, minute, weekday)) return std::string();
  return m_items[row].GetPath();
}
