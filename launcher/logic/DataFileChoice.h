// What a data-file name typed into the button-settings window means: a listed file to switch to,
// a new file to create, or a name that cannot be a data file.
#pragma once

#include <string>
#include <vector>

#include "PathBeside.h"

namespace launcherlogic {

struct DataFileChoice {
  enum Kind {
    kListed,   // `name` is a listed data file (the listed spelling)
    kNew,      // `name` may be created: a plain file name ending in ".dat"
    kInvalid,  // no data file can have this name
    kTooLong,  // `name` is a plain file name, longer than a name may be (kMaxDataFileName)
  };
  Kind kind;
  std::string name;
};

// The longest data-file name accepted, in UTF-16 units as Windows counts it (a Japanese character
// counts one): the file system's limit for one name.
constexpr std::size_t kMaxDataFileName = kLongestFileName;

// Names are matched first byte for byte, then with ASCII letters in either case (Windows finds
// "pelldeck.DAT" as "Pelldeck.dat"; walking by characters, so trail bytes are never folded).
// A name that matches nothing gets ".dat" appended unless it already ends so (in any case), is
// matched once more, and is new when it is a plain file name of at most kMaxDataFileName units.
DataFileChoice ChooseDataFile(const std::string& typed, const std::vector<std::string>& listed);

// True when the two names are equal with ASCII letters folded, walking by Shift_JIS characters.
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace launcherlogic
