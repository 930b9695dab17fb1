// Small program files for the tests, as bytes: a PE image whose one section holds a resource tree
// of icons and an icon group, and a 16-bit (NE) program with an icon, with the places of the
// fields a test damages; PE images of many sections laid out around one address of their tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace programfiles {

void Put16(std::string& bytes, std::size_t at, std::uint32_t value);
void Put32(std::string& bytes, std::size_t at, std::uint32_t value);
std::uint32_t Get32(const std::string& bytes, std::size_t at);

// One row of a PE file's section table.
struct SectionRow {
  std::uint32_t address = 0;      // VirtualAddress
  std::uint32_t rawSize = 0;      // SizeOfRawData
  std::uint32_t rawOffset = 0;    // PointerToRawData
  std::uint32_t virtualSize = 0;  // VirtualSize
};

// What PeHeaders lays out: the optional header's kind, the headers' size (SizeOfHeaders, the
// bytes PeHeaders makes), the resource slot and the section table, in order.
struct PeLayout {
  bool pe32 = false;
  std::size_t headersSize = 0x200;
  std::uint32_t rootAddress = 0;
  std::uint32_t rootSize = 0;
  std::vector<SectionRow> sections;
};

// The headers of a PE program: the DOS header, "PE\0\0" at 0x40, the file header, the optional
// header (with its sixteen data directories) and the section table, in `layout.headersSize`
// bytes. The sections' bytes are the caller's to place after them.
std::string PeHeaders(const PeLayout& layout);
// Where PeHeaders puts the section table; each row takes 40 bytes.
std::size_t SectionTableAt(bool pe32);

// Where a data entry says a resource's bytes lie: their address in the image, their size.
struct DataPlace {
  std::uint32_t address;
  std::uint32_t size;
};

// A resource tree as bytes from its root: the icon type (3) naming icons of ids 1, 2, ... whose
// data lie at `icons`, and the icon-group type (14) naming a group of id 1 whose data lie at
// `group`; each in language 0x411.
std::string ResourceTreeOf(const DataPlace& group, const std::vector<DataPlace>& icons);

// An icon group's data listing one 16-pixel, 32-bit icon: the icon of id `id`, of `imageSize`
// bytes.
std::string IconGroupOf(std::uint16_t id, std::uint32_t imageSize);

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

// The forms of programs that the check once called sound and on which Wine's readers end the
// program, most found by the sweep against them (tests/sweep): an icon group's language
// directory counting no entry, the bytes after it pointing outside; the root naming the icon
// group 0x0001000E, over a names' entry pointing outside; a one-byte icon image ending the file
// on a page; the headers' size (SizeOfHeaders) reaching past the tree's address, which the
// readers then take for a file offset; a 32-bit bitmap icon claiming 0x10000000 x 2 pixels; a
// 256-pixel PNG icon claiming 32768 x 32768 pixels; two sections both starting at 0xFFFFF000,
// the first (whose end wraps to 0 in 32 bits, so that the readers pass it by) holding an empty
// tree, the second a root whose icon-group entry points 2 GiB away; and the 16-bit programs of
// SixteenBitCrashPrograms, whose resource table lies above their resident names.
std::vector<ReaderCrashForm> ReaderCrashPrograms();

// How a program built from a section layout reaches the address laid out: as its tree's root,
// as its icon group's data or as its icon's image.
enum class Reached { kRoot, kGroup, kImage };
const char* NameOf(Reached reached);

// A section table around one address, and where the system's readers find that address in it,
// as measured under Wine (tests/execcmd/ProgramFileSectionsTest.cpp).
struct SectionLayout {
  const char* what;
  std::uint32_t address;
  // In table order. A raw offset of kLaidOut is given by the builder: the row's own bytes in the
  // file; one of kOutsideTheFile lies far past its end.
  std::vector<SectionRow> sections;
  // The place the readers take (an index into LayoutProgram::places), kNoPlace when they find
  // none and give no icon, kReadersEnd when they end the program.
  int readersPlace;
  // Why the check refuses the program whichever place is damaged, or null.
  const char* refused = nullptr;
  // An address below the headers' size, which a tree's root never has: data only.
  bool dataOnly = false;
};
constexpr std::uint32_t kLaidOut = 0;
constexpr std::uint32_t kOutsideTheFile = 0x7FFF0000u;
constexpr int kNoPlace = -1;
constexpr int kReadersEnd = -2;

// The layouts: ends wrapping 32 bits (and one just short of it), two sections of one start in
// either order, overlapping ones, a raw size of 0 or shorter than the data, raw bytes past the
// file's end or outside it, the resource section after others, virtual sizes that say
// otherwise, an address below the headers' size.
std::vector<SectionLayout> SectionLayouts();

// A program of `layout` (PE32 with `pe32`, else PE32+) whose headers take 0x1000 bytes: every
// place a reader could take for the address (each section starting at or below it whose bytes
// lie in the file, in table order, then the address itself as a file offset when it lies below
// the headers' size) holds what is reached there, each with a picture of its own colour
// (LayoutColour): a whole tree whose further data lie in sections of their own, an icon group
// naming an icon of its own, or an icon's image. Everything else the program needs lies in
// sections of their own, after the layout's in the table, at addresses no layout reaches.
struct LayoutProgram {
  std::string bytes;
  std::vector<std::uint64_t> places;  // file offsets
};
LayoutProgram ProgramOfLayout(const SectionLayout& layout, Reached reached, bool pe32);
std::uint32_t LayoutColour(int place);
constexpr int kMaxLayoutPlaces = 8;

// Damages what a program of a layout holds at `place` so that the check must refuse it, should
// it read there: a root naming the icon group at a directory 2 GiB away, a group counting 65,535
// icons in its 20 bytes, an image of no known header.
void DamageLayoutPlace(std::string& bytes, Reached reached, std::uint64_t place);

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
