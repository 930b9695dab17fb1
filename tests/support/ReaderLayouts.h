// Programs laid out around what the system's icon readers follow, with what Wine's readers took
// from each as measured (tests/execcmd/ReaderLayoutsTest.cpp): a 16-bit (NE) program's header and
// resource table, and a PE program's icon group and the icons it names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ProgramFileBytes.h"

namespace programfiles {

// A program and what Wine's icon readers took from it.
struct ReaderLayout {
  const char* what;
  std::string bytes;
  // The icon images a reader could take for the one the table names, each of its own colour
  // (LayoutColour), at these file offsets.
  std::vector<std::uint64_t> places;
  // The place ExtractIconEx drew, kNoPlace when it gave no large icon, kReadersEnd when the
  // readers ended the program.
  int readersPlace;
  // ExtractIconEx answered that it gave an icon, with no large one and the small one's handle
  // left unset (whatever its caller's stack held).
  bool smallUnset = false;
  // Why the check refuses the program though the readers survive it, or null.
  const char* refused = nullptr;
  // Whether the check reads none of the places but the readers' own: with every other one damaged
  // a sound program stays sound. Not so where the check reads rows the readers pass by.
  bool othersUnread = true;

  // What the check must answer.
  bool Sound() const { return readersPlace != kReadersEnd && !smallUnset && refused == nullptr; }
};

// The layouts: the resource table's and the resident names' offsets in either order, at a
// difference of 0 to 9, past the file, over the header or an icon's bytes; alignment shifts of 0
// to 36; types and groups counting no entry, groups naming icons the table lacks or whose header
// the readers do not take; rows whose bytes pass the file's end; named types; types in either
// order and twice; a table without its closing type, before and after the readers stop.
std::vector<ReaderLayout> SixteenBitLayouts();

// PE programs of two 16-pixel icons, ids 1 (place 0) and 2 (place 1), and a group naming icons by
// id: both, in either order, one the program lacks, none; a header whose reserved word or type
// the readers do not take, or a cursor's; a row's byte count the readers do not use; the icons'
// directory or the root's types out of order, which the readers' binary search then misses
// (after they have gone through the group's rows, which may pass the file's end); the
// icon type's id with a high word; a group's id with the high bit set, as 16-bit programs name
// theirs.
std::vector<ReaderLayout> IconGroupLayouts();

// The 16-bit programs the readers end the program on that the check once called sound: the
// resource table's offset (NE header + 0x24) set above the resident names' at 0x6C, to 0xFFF0
// (past the file) or to 0x0100 (into the icon's bytes), on MakeNeProgram's program.
std::vector<ReaderCrashForm> SixteenBitCrashPrograms();

}  // namespace programfiles
