// The check of a program or library file ("MZ"), made before the file goes to the system's icon
// readers, which take its headers and resource tree on trust and read wherever they point.
#pragma once

#include <cstdint>

#include "PeResourceTree.h"

// What a file's headers say about it.
enum class ProgramFileCheck {
  kNotProgramFile,  // it does not begin with "MZ": an icon, a document, anything else
  kSound,           // everything an icon reader may walk lies inside the file
  kDamaged,         // something an icon reader may walk lies outside the file, or cannot be read
};

// The most directory entries and icon-group rows a walk reads, all together: many times what the
// largest icon libraries hold, and a bound on the work a hostile file can ask for.
constexpr std::uint32_t kProgramFileMaxWalkedEntries = 1u << 17;

// Judges the file of `fileSize` bytes read through `read`, from its headers and directories and
// the first bytes of each icon image, never from the rest of an image. A file that begins with
// "MZ":
// - shorter than its 64-byte DOS header: damaged (a reader takes its fields from past the end);
// - whose DOS header points at or past the end: sound (a plain DOS program; readers stop there);
// - whose 4-byte signature there is cut by the end: damaged;
// - with "PE\0\0" there: sound only when the file header, the optional header (PE32 or PE32+),
//   the section table (at most 96 sections) and every section's raw bytes lie inside the file,
//   and, when there is a resource tree, its root directory, and under it the icon (type 3) and
//   icon-group (type 14) subtrees, the types found by their ids' low word as the readers find
//   them: every directory and its entries, every name, every data entry (types, then names, then
//   languages, then data, as the readers expect) lie inside the root's section and the file, and
//   the bytes each data entry names lie inside their section and the file; no language directory
//   is empty (the readers take its first entry whatever it counts), no directory is reached
//   twice, at most kProgramFileMaxWalkedEntries entries and group rows are read, each icon group's
//   count of images fits the group's size, each icon image is sound (IconImageSoundAt), and, where
//   the readers find the icons' directory (a binary search on the root's ids, by their low word),
//   every icon a group may name is one they find there by the same search: each row's id, or 0
//   for a group that counts no row or whose header they do not take (its reserved word not 0, or
//   its type's two low bits 0). No resource tree, or one without icons, is sound.
//   Every address, the tree's root and each data entry's, is found in the file as the readers
//   find it, by one rule (PeResourceTree::SectionOf): in the first section of the table whose
//   start is at most the address and whose end, its start plus its raw size summed in 32 bits,
//   lies beyond it, at the section's file offset plus the address's distance from its start. A
//   section whose end passes 2^32 wraps below its start and holds nothing; the size of what is
//   read there and the virtual size play no part. A root address below the headers' size
//   (SizeOfHeaders) is damage: the readers take it for a file offset;
// - with "NE" there (a 16-bit program): sound only when its header, its resource table as far as
//   the readers walk it (to the closing type, or until they have met both the icon type 0x8003
//   and the icon-group type 0x800E) and, for icons and icon groups, every resource's bytes,
//   its offset and length shifted by at most 16, lie inside the file (the same bound on entries,
//   the same group rule, the same image rule), and, where an icon type is met, every icon a
//   group may name is a row of the last icon type met whose id is the group's with the high bit
//   set. A header whose resource table the readers take for none is sound: the resident-name
//   table's offset at most 8 past the resource table's, and not below it;
// - with anything else there (a DOS program, other formats): sound, as the readers give no icon.
// A read failing inside the file counts as damaged: nothing vouches for the file then.
ProgramFileCheck CheckProgramFile(const ProgramFileReader& read, std::uint64_t fileSize);
