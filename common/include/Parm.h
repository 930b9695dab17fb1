// The settings store: every setting of the launcher's look and behaviour, kept in "Tavrin.INI".
#pragma once

#include "ParmTable.h"

#include <string>

// Lifetime: whoever makes or clones an object owns it (the launcher keeps one live object and
// replaces it by a clone when a settings window applies its changes). Used on one thread.
//
// Settings are addressed by their ids (ParmId.h). Values are stored exactly as given, with no
// range check: the code that uses a setting clamps it where it matters.
class CParm {
 public:
  // The settings file in the program folder.
  static constexpr const char* kFileName = "Tavrin.INI";

  // PosX = PosY = 100, every integer setting at its default, the texts empty.
  CParm();
  virtual ~CParm();
  CParm& operator=(const CParm&) = delete;

  // Reads the whole settings file; a missing file or key gives the default. Reports nothing.
  // Texts are read whole, however long: what is read is what Save writes back. A text that
  // cannot be read whole (the file changed while it was read) has its default and is never
  // written back (see Save). Without a file path (FilePath) nothing is read and every key has its
  // default.
  void Load();
  // Writes every key, in table order, whether it changed or not, each so that the profile
  // reader gives back the value held (ProfileWriteForm). Reports nothing. Two kinds of text are
  // not written, their lines left as they stand in the file: one the profile functions cannot
  // carry whole (ProfileCarries: a line break, more than kMaxProfileValueUnits characters, bytes
  // the code page does not hold), and one that Load could not read whole and that was not set
  // since. Without a file path nothing is written.
  void Save();
  // A new object with the same values, owned by the caller.
  CParm* Clone() const;

  // The integer setting of `id`; 0 for any id that is not an integer setting.
  int GetParmInt(int id) const;
  // Stores `value` unchanged; ignored for any id that is not an integer setting.
  void SetParmInt(int id, int value);
  // A copy of the text setting of `id`; "" for any id that is not a text setting.
  std::string GetParmString(int id) const;
  // Replaces the text setting of `id`; ignored for any id that is not a text setting. The value
  // is kept as given; Save writes it only where the profile functions carry it whole, so a
  // value from the user is checked (ProfileCarries) where it comes in.
  void SetParmString(int id, std::string value);

  void SetPos(int x, int y) {
    m_posX = x;
    m_posY = y;
  }
  int GetPosX() const { return m_posX; }
  int GetPosY() const { return m_posY; }

  // The path of the settings file: the program folder followed by kFileName; empty when the
  // program folder cannot be named (GetModuleDir), whose settings file is then out of reach.
  static std::string FilePath();

 private:
  CParm(const CParm& other) = default;

  int m_posX;
  int m_posY;
  int m_ints[kParmIntCount];
  std::string m_texts[kParmTextCount];
  // Texts Load could not read whole: their lines stay in the file until a text is set.
  bool m_textsUnread[kParmTextCount];
};
