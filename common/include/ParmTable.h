// The one table of every setting in "Tavrin.INI": id, key, type and default, in file order.
#pragma once

#include <cstddef>

enum class ParmType { Int, Text };

struct ParmEntry {
  int id;
  // The key in the file: the id's name (IDS_SNOCLOSE for 5244).
  const char* key;
  ParmType type;
  int intDefault;           // Int rows
  const char* textDefault;  // Text rows (Shift_JIS)
};

// Section and keys of the root panel's position, and their defaults when the file has none.
extern const char kParmWindowSection[];  // "WINDOW"
extern const char kParmOptionSection[];  // "OPTION"
extern const char kParmPosXKey[];
extern const char kParmPosYKey[];
constexpr int kParmPosXDefault = 60;
constexpr int kParmPosYDefault = 10;

constexpr std::size_t kParmIntCount = 53;
constexpr std::size_t kParmTextCount = 5;
constexpr std::size_t kParmCount = kParmIntCount + kParmTextCount;

// The whole table: the 53 integer rows, then the 5 text rows, each group in file order.
extern const ParmEntry kParmTable[kParmCount];

// Position of `id` among the integer rows (0..52), or -1 when it is not an integer setting.
int ParmIntIndex(int id);
// Position of `id` among the text rows (0..4), or -1 when it is not a text setting.
int ParmTextIndex(int id);
