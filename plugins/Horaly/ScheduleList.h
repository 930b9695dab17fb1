// The parsed rows of one scheduled-command button.
#pragma once

#include <string>

#include "ScheduleRules.h"

class CScheduleSetting;

// One row: its five fields and the path it runs. Lifetime: owned by a CScheduleList.
class CScheduleItem {
 public:
  CScheduleItem();
  virtual ~CScheduleItem();

  // Parses `schedule`; the row keeps `path` only when the schedule is active, so an inactive row
  // (empty, every field "any", refused as too long) never fires.
  void Load(const std::string& schedule, const std::string& path);
  // Month 1..12, day 1..31, weekday 0 (Sunday)..6. A row without a path never matches.
  bool Matches(int month, int day, int hour, int minute, int weekday) const;
  std::string GetPath() const { return m_path; }

 private:
  horaly::ScheduleFields m_fields;
  std::string m_path;
};

// The six rows. Lifetime: owned by a CHoraly of a button (none for a Configure instance).
class CScheduleList {
 public:
  static constexpr int kRows = 6;

  CScheduleList();
  virtual ~CScheduleList();

  void Load(const CScheduleSetting& settings);
  // Row `row`'s path when row is 0..5 and it matches the local time; "" otherwise.
  std::string GetDueCommand(int row, int month, int day, int hour, int minute, int weekday) const;

 private:
  CScheduleItem m_items[kRows];
};
