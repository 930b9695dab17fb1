// Small program files for the tests, as bytes: a PE image whose one section holds a resource tree
// of icons and an icon group, and a 16-bit (NE) program with an icon, with the places of the
// fields a test damages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace programfiles {

void Put16(std::string& bytes, std::size_t at, std::uint32_t value);
void Put32(std::string& bytes, std::size_t at, std::uint32_t value);
std::uint32_t Get32(const std::string& bytes, std::size_t at);

// A PE program (PE32+, or PE32 with `pe32`) with `icons` icons of 16 x 16 pixels, one icon group
// "MAINICON" listing them all. Its one section ".rsrc" (at
// image address 0x1000) holds the tree: root, type directories, name directories, language
// directories, data entries, the group's name, then the data. File offsets of what tests damage:
struct PeProgram {
  std::string bytes;
  std::size_t header = 0;              // "PE\0\0"
  std::size_t optional = 0;            // the optional header
  std::size_t resourceSlot = 0;        // the resource data-directory slot (address, size)
  std::size_t sectionRow = 0;          // the section's row in the section table
  std::size_t root = 0;                // the tree's root directory (16-byte header, then entries)
  std::size_t iconNames = 0;           // the icon type's directory
  std::size_t firstIconLanguages = 0;  // the first icon's language directory
  std::size_t firstIconData = 0;       // the first icon's data entry
  std::size_t groupNames = 0;          // the icon-group type's directory
  std::size_t groupData = 0;           // the group's data entry
  std::size_t groupBytes = 0;          // the group's data
  std::size_t firstImage = 0;          // the first icon's image
  std::size_t imagesEnd = 0;           // where the last image ends
  std::uint32_t sectionAddress = 0x1000;
};
PeProgram MakePeProgram(bool pe32, int icons);
// The same with `images` as its icons' data (bitmaps, PNG images or any bytes), in order.
PeProgram MakePeProgramOf(bool pe32, const std::vector<std::string>& images);

// `program` with `size` bytes of its first icon's image moved to the end of the file, so that the
// file ends exactly on a 4 KiB page; the section grows to hold it and the icon's data entry says
// the new place and size.
std::string WithIconAtPageEnd(const PeProgram& program, std::size_t size);

// The file offset of the icon group's language directory.
std::size_t GroupLanguages(const PeProgram& program);

// A form of damage that Wine's icon readers end the program on, built on a small program or icon
// file, and the same file whole.
struct ReaderCrashForm {
  const char* what;
  const char* name;  // a short file name for it, without extension
  std::string bytes;
};

// The forms the sweep against Wine's readers found in programs that the check once called sound
// (tests/sweep): an icon group's language directory counting no entry, the bytes after it
// pointing outside; the root naming the icon group 0x0001000E, over a names' entry pointing
// outside; a one-byte icon image ending the file on a page; the headers' size (SizeOfHeaders)
// reaching past the tree's address, which the readers then take for a file offset; a 32-bit
// bitmap icon claiming 0x10000000 x 2 pixels; a 256-pixel PNG icon claiming 32768 x 32768 pixels.
std::vector<ReaderCrashForm> ReaderCrashPrograms();

// A program whose one icon is a 256-pixel PNG image of colour `rgb`, and its first bitmap icon of
// 16 pixels: sound, drawn by the readers.
std::string ProgramWithPngIcon(std::uint32_t rgb);

// `program`, a PE file, with the header of every icon image (type 3) of the BITMAPINFOHEADER kind
// and `bits` bits a pixel claiming `width` x `height` (WithBitmapClaim); `changed` (when given)
// gets how many images it changed.
std::string WithBitmapIconsClaiming(std::string program, std::uint16_t bits, std::uint32_t width,
                                    std::uint32_t height, int* changed = nullptr);

// A 16-bit program with one icon and one icon group naming it. File offsets of what tests damage:
struct NeProgram {
  std::string bytes;
  std::size_t header = 0;    // "NE"
  std::size_t table = 0;     // the resource table (its shift word)
  std::size_t iconRow = 0;   // the icon's row (offset, length, ...)
  std::size_t groupRow = 0;  // the group's row
};
NeProgram MakeNeProgram();

}  // namespace programfiles
