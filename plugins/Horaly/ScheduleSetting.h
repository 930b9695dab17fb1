// The twelve stored texts of one scheduled-command button (six schedules, six command paths) and
// their section of "Tavrin_Horaly_Plugin.INI" in the launcher's folder.
#pragma once

#include <string>

// Lifetime: owned by a CHoraly, or made on a test's stack. Each text is addressed by its key id
// (IDC_SSCHn, IDC_SCMDn of HoralyRes.h).
class CScheduleSetting {
 public:
  static constexpr int kRows = 6;
  static constexpr const char* kFileName = "Tavrin_Horaly_Plugin.INI";

  // `isNT` false stores paths in the Windows 9x form (see EncodeTabs).
  CScheduleSetting(int uno, bool isNT);
  virtual ~CScheduleSetting();

  // The text of a key id; "" for an id not in the table.
  std::string Get(int keyId) const;
  // Replaces the text of a key id; an id not in the table is ignored. A text Load could not read
  // whole is replaced only by a different text.
  void Set(int keyId, const std::string& text);
  // False for a key id whose text Load could not read whole (too long to read, or changed while
  // it was read): it reads "", and its line is left as it stands by Save until another text is
  // set.
  bool ReadWhole(int keyId) const;
  // Reads and writes all twelve texts in the section named after the UNo ("%07d"); each is read
  // whole, however long, and written so that it reads back as it is (WriteProfileValue). A text
  // the profile functions cannot carry whole, and one not read whole, is not written: its line
  // stays as it stands. Without a file path (the program folder cannot be named) every text
  // reads empty and nothing is written.
  void Load();
  void Save() const;

  // The key ids of row `row` (0..5).
  static int ScheduleKey(int row);
  static int PathKey(int row);
  // The program folder + kFileName; empty when the program folder cannot be named.
  std::string FilePath() const;
  std::string Section() const;

 private:
  int Slot(int keyId) const;

  std::string m_texts[2 * kRows];  // schedule 1, path 1, schedule 2, ...
  bool m_unread[2 * kRows];        // the texts Load could not read whole
  bool m_isNT;
  int m_uno;
};
