// Programs laid out around what the icon readers follow, for the tests (see ReaderLayouts.h).
#include "ReaderLayouts.h"

#include "IconFileBytes.h"

namespace programfiles {

namespace {

// "NE" right after the 64-byte DOS header.
constexpr std::size_t kHeader = 0x40;
constexpr std::size_t kResourcesField = kHeader + 0x24;
constexpr std::size_t kResidentNamesField = kHeader + 0x26;
// Where the layouts put their parts: the table right after the NE header, one group, and icon
// images a place apart (each image takes 0x468 bytes).
constexpr std::uint16_t kTableOffset = 0x40;
constexpr std::size_t kGroupAt = 0x200;
constexpr std::size_t kPlaceAt[] = {0x400, 0xA00, 0x1000};
constexpr std::size_t kFileBytes = 0x1800;
constexpr std::size_t kPage = 0x1000;

// A row of a type: offset and length in units of the shift, and the resource's id.
struct Row {
  std::uint16_t offset;
  std::uint16_t length;
  std::uint16_t id;
};

struct Type {
  std::uint16_t id;
  std::vector<Row> rows;
};

std::size_t ImageBytes() {
  return iconfiles::Image(16, 16, 0).size();
}

// Units of `1 << shift` bytes that hold `bytes`.
std::uint16_t Units(std::size_t bytes, unsigned shift) {
  return static_cast<std::uint16_t>((bytes + (std::size_t{1} << shift) - 1) >> shift);
}

// A 16-bit program of `size` bytes: the DOS header pointing at "NE", the rest zeros.
std::string Blank(std::size_t size) {
  std::string file(size, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, static_cast<std::uint32_t>(kHeader));
  file[kHeader] = 'N';
  file[kHeader + 1] = 'E';
  return file;
}

// Writes the resource table (`shift`, the types, and the closing 0 when `closed`) at the header
// plus `at`, and sets the header's offsets: the table's, and the resident names' right after it.
// Answers the table's length.
std::size_t WriteTable(std::string& file, std::uint16_t at, std::uint16_t shift,
                       const std::vector<Type>& types, bool closed = true) {
  std::string table;
  Put16(table, 0, shift);
  for (const Type& type : types) {
    const std::size_t head = table.size();
    Put16(table, head, type.id);
    Put16(table, head + 2, static_cast<std::uint32_t>(type.rows.size()));
    Put32(table, head + 4, 0);
    for (const Row& row : type.rows) {
      const std::size_t place = table.size();
      Put16(table, place, row.offset);
      Put16(table, place + 2, row.length);
      Put16(table, place + 4, 0x1C30);  // moveable, shareable, preloaded
      Put16(table, place + 6, row.id);
      Put32(table, place + 8, 0);
    }
  }
  if (closed) Put16(table, table.size(), 0);
  Put16(file, kResourcesField, at);
  Put16(file, kResidentNamesField, static_cast<std::uint32_t>(at + table.size()));
  file.replace(kHeader + at, table.size(), table);
  return table.size();
}

void PutIcon(std::string& file, std::size_t at, int place) {
  const std::string image = iconfiles::Image(16, 16, LayoutColour(place));
  file.replace(at, image.size(), image);
}

// An icon group naming `ids`, each a 16-pixel icon of 32 bits, under the header's reserved word
// and type.
void PutGroup(std::string& file, std::size_t at, const std::vector<std::uint16_t>& ids,
              std::uint16_t reserved = 0, std::uint16_t type = 1) {
  std::string group;
  Put16(group, 0, reserved);
  Put16(group, 2, type);
  Put16(group, 4, static_cast<std::uint32_t>(ids.size()));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::size_t row = 6 + 14 * i;
    Put16(group, row, 16 | (16 << 8));
    Put16(group, row + 4, 1);
    Put16(group, row + 6, 32);
    Put32(group, row + 8, static_cast<std::uint32_t>(ImageBytes()));
    Put16(group, row + 12, ids[i]);
  }
  file.replace(at, group.size(), group);
}

// The rows of the standard table at shift 4: the icon at place `place`, of id `id`; the group.
Row IconRow(int place = 0, std::uint16_t id = 0x8001) {
  return {static_cast<std::uint16_t>(kPlaceAt[place] >> 4), Units(ImageBytes(), 4), id};
}
Row GroupRow() {
  return {static_cast<std::uint16_t>(kGroupAt >> 4), 2, 0x8001};
}

// The standard program: the table after the header (shift 4; the icon type, then the group
// type), the group naming icon 1, icon 1 at place 0.
std::string Standard(const std::vector<Type>& types, std::size_t size = kFileBytes) {
  std::string file = Blank(size);
  WriteTable(file, kTableOffset, 4, types);
  PutGroup(file, kGroupAt, {1});
  PutIcon(file, kPlaceAt[0], 0);
  return file;
}

std::vector<Type> StandardTypes() {
  return {{0x8003, {IconRow()}}, {0x800E, {GroupRow()}}};
}

}  // namespace

std::vector<ReaderLayout> SixteenBitLayouts() {
  const char* const kShiftBeyond16 =
      "a shift beyond 16: the readers sum a row's place in 32 bits and shift by what is left "
      "over 32";
  const char* const kPastTheEnd = "the table runs past the file's end";
  const char* const kRowPastTheEnd = "a row's bytes run past the file's end";
  const std::size_t image = ImageBytes();
  std::vector<ReaderLayout> layouts;
  const auto add = [&](const char* what, std::string bytes, std::vector<std::uint64_t> places,
                       int readersPlace) -> ReaderLayout& {
    layouts.push_back({what, std::move(bytes), std::move(places), readersPlace});
    return layouts.back();
  };
  const std::vector<std::uint64_t> place0 = {kPlaceAt[0]};
  const auto withOffsets = [&](std::uint16_t resources, std::uint16_t residentNames) {
    std::string file = Standard(StandardTypes());
    Put16(file, kResourcesField, resources);
    Put16(file, kResidentNamesField, residentNames);
    return file;
  };

  // The two offsets: the readers walk the table unless the resident names lie 0 to 8 bytes after
  // it, and wherever it points.
  add("the resident names right after the table", Standard(StandardTypes()), place0, 0);
  add("the resident names at the table's offset: no table", withOffsets(0x40, 0x40), place0,
      kNoPlace);
  add("the resident names 8 bytes after the table: no table", withOffsets(0x40, 0x48), place0,
      kNoPlace);
  add("the resident names 9 bytes after the table", withOffsets(0x40, 0x49), place0, 0);
  add("the resident names one byte before the table", withOffsets(0x40, 0x3F), place0, 0);
  add("the resident names at offset 0, before the table", withOffsets(0x40, 0), place0, 0);
  add("the table at 0xFFF0, past the file, the resident names at 0x6C", withOffsets(0xFFF0, 0x6C),
      place0, kReadersEnd);
  {
    // The file ends inside its last page; the table lies past the end on that page, whose zeros
    // read as an empty table.
    std::string file = Standard(StandardTypes(), kFileBytes + 0x10);
    Put16(file, kResourcesField, static_cast<std::uint32_t>(kFileBytes + 0x100 - kHeader));
    add("the table past the file's end, on its last page", file, place0, kNoPlace).refused =
        kPastTheEnd;
  }
  add("the table inside the icon's pixels, the resident names at 0x6C",
      withOffsets(static_cast<std::uint16_t>(kPlaceAt[0] + 0x100 - kHeader), 0x6C), place0,
      kReadersEnd);
  add("the table inside the icon's mask, whose zeros read as an empty table",
      withOffsets(static_cast<std::uint16_t>(kPlaceAt[0] + image - 0x20 - kHeader), 0x6C), place0,
      kNoPlace);
  {
    std::string file = Blank(kFileBytes);
    WriteTable(file, 0x30, 4, StandardTypes());
    PutGroup(file, kGroupAt, {1});
    PutIcon(file, kPlaceAt[0], 0);
    add("the table over the header's last 16 bytes", file, place0, 0);
  }
  {
    // Its first word, the shift, is the field that places the table, 0x24; the type after it is
    // the resident names' field, 0x8003.
    std::string file = Blank(kFileBytes);
    WriteTable(file, 0x24, 0x24, StandardTypes());
    PutGroup(file, kGroupAt, {1});
    PutIcon(file, kPlaceAt[0], 0);
    add("the table at the header's own offsets: shift 36", file, place0, 0).refused =
        kShiftBeyond16;
  }

  // The alignment shift: a row's offset and length in units of 2^shift.
  const auto shifted = [&](std::uint16_t shift, std::uint16_t iconOffset, std::uint16_t groupOffset,
                           std::size_t iconAt, std::size_t groupAt, std::size_t size) {
    const unsigned units = shift & 31u;
    std::string file = Blank(size);
    WriteTable(file, kTableOffset, shift,
               {{0x8003, {{iconOffset, Units(image, units), 0x8001}}},
                {0x800E, {{groupOffset, Units(20, units), 0x8001}}}});
    PutGroup(file, groupAt, {1});
    PutIcon(file, iconAt, 0);
    return file;
  };
  add("shift 0", shifted(0, 0x400, 0x200, 0x400, 0x200, kFileBytes), place0, 0);
  add("shift 9", shifted(9, 2, 1, 0x400, 0x200, kFileBytes), place0, 0);
  add("shift 16", shifted(16, 1, 2, 0x10000, 0x20000, 0x30000), {0x10000}, 0);
  add("shift 17", shifted(17, 1, 2, 0x20000, 0x40000, 0x60000), {0x20000}, 0).refused =
      kShiftBeyond16;
  add("shift 17, the icon's place 0x8001 << 17 wrapping to 0x20000 in 32 bits",
      shifted(17, 0x8001, 0x8002, 0x20000, 0x40000, 0x60000), {0x20000}, 0)
      .refused = kShiftBeyond16;
  add("shift 36, taken as 4", shifted(36, 0x40, 0x20, 0x400, 0x200, kFileBytes), place0, 0)
      .refused = kShiftBeyond16;

  // Counts, and the icons a group names.
  // Without a group the readers look no icon up; the check still reads the icon type's rows.
  add("the group type counts no group", Standard({{0x8003, {IconRow()}}, {0x800E, {}}}), place0,
      kNoPlace)
      .othersUnread = false;
  add("the icon type counts no icon", Standard({{0x8003, {}}, {0x800E, {GroupRow()}}}), place0,
      kNoPlace)
      .smallUnset = true;
  {
    std::string file = Standard(StandardTypes());
    PutGroup(file, kGroupAt, {2});
    add("the group names icon 2, the icon is 1", file, place0, kNoPlace).smallUnset = true;
  }
  {
    std::string file = Standard({{0x8003, {IconRow(0, 0x8000)}}, {0x800E, {GroupRow()}}});
    PutGroup(file, kGroupAt, {});
    add("the group counts no row, the icon's id is 0x8000", file, place0, 0);
  }
  {
    std::string file = Standard(StandardTypes());
    PutGroup(file, kGroupAt, {});
    add("the group counts no row, no icon's id is 0x8000", file, place0, kNoPlace).smallUnset =
        true;
  }
  {
    std::string file = Standard(StandardTypes());
    PutGroup(file, kGroupAt, {1}, 1);
    add("the group's reserved word is 1", file, place0, kNoPlace).smallUnset = true;
  }
  {
    std::string file = Standard(StandardTypes());
    PutGroup(file, kGroupAt, {1}, 0, 4);
    add("the group's type is 4", file, place0, kNoPlace).smallUnset = true;
  }
  {
    std::string file = Standard(StandardTypes());
    PutGroup(file, kGroupAt, {1}, 0, 3);
    add("the group's type is 3", file, place0, 0);
  }
  {
    // The icon type first: the readers jump its rows to the next type, far past the file.
    std::string file = Standard(StandardTypes());
    Put16(file, kHeader + kTableOffset + 2 + 2, 0xFFFF);
    add("the icon type claims 65,535 rows", file, place0, kReadersEnd);
  }

  // Rows whose bytes, once shifted, pass the file's end.
  add("the icon's offset past the file's end",
      Standard({{0x8003, {{0xFFF0, Units(image, 4), 0x8001}}}, {0x800E, {GroupRow()}}}), place0,
      kReadersEnd);
  add("the icon's length past the file's end",
      Standard({{0x8003, {{IconRow().offset, 0xFFFF, 0x8001}}}, {0x800E, {GroupRow()}}}), place0, 0)
      .refused = kRowPastTheEnd;
  add("the group's offset past the file's end",
      Standard({{0x8003, {IconRow()}}, {0x800E, {{0xFFF0, 2, 0x8001}}}}), place0, kReadersEnd);
  add("the group's length past the file's end",
      Standard({{0x8003, {IconRow()}}, {0x800E, {{GroupRow().offset, 0xFFFF, 0x8001}}}}), place0, 0)
      .refused = kRowPastTheEnd;
  add("beside icon 1, an icon 2 past the file's end",
      Standard({{0x8003, {IconRow(), {0xFFF0, 2, 0x8002}}}, {0x800E, {GroupRow()}}}), place0, 0)
      .refused = kRowPastTheEnd;

  // Named types and type ids.
  add("a named type of one row before the icons",
      Standard(
          {{0x0050, {{0x7000, 0x7000, 0x0060}}}, {0x8003, {IconRow()}}, {0x800E, {GroupRow()}}}),
      place0, 0);
  {
    std::string file = Standard({{0x0050, {}}, {0x8003, {IconRow()}}, {0x800E, {GroupRow()}}});
    Put16(file, kHeader + kTableOffset + 2 + 2, 0xFFFF);
    add("a named type claiming 65,535 rows before the icons", file, place0, kReadersEnd);
  }
  // Without an icon type the readers look no icon up: no icon, and no handle left unset.
  add("the icons under the named type 0x0003",
      Standard({{0x0003, {IconRow()}}, {0x800E, {GroupRow()}}}), place0, kNoPlace);
  add("the group under the named type 0x000E",
      Standard({{0x8003, {IconRow()}}, {0x000E, {GroupRow()}}}), place0, kNoPlace)
      .othersUnread = false;
  add("the group under the type 0x880E", Standard({{0x8003, {IconRow()}}, {0x880E, {GroupRow()}}}),
      place0, kNoPlace)
      .othersUnread = false;

  // Order, and types met twice: the readers take the last of each kind met before they stop.
  add("the group type before the icon type",
      Standard({{0x800E, {GroupRow()}}, {0x8003, {IconRow()}}}), place0, 0);
  {
    std::string file =
        Standard({{0x8003, {IconRow(1)}}, {0x8003, {IconRow(0)}}, {0x800E, {GroupRow()}}});
    PutIcon(file, kPlaceAt[1], 1);
    add("two icon types, each with an icon 1", file, {kPlaceAt[0], kPlaceAt[1]}, 0).othersUnread =
        false;
  }
  {
    std::string file =
        Standard({{0x800E, {GroupRow()}},
                  {0x800E, {{static_cast<std::uint16_t>((kGroupAt + 0x40) >> 4), 2, 0x8001}}},
                  {0x8003, {IconRow(1, 0x8001), IconRow(0, 0x8002)}}});
    PutGroup(file, kGroupAt + 0x40, {2});
    PutIcon(file, kPlaceAt[1], 1);
    add("two group types, naming icon 1 and then icon 2", file, {kPlaceAt[0], kPlaceAt[1]}, 0)
        .othersUnread = false;
  }
  {
    std::string file = Standard({{0x8003, {IconRow(1), IconRow(0)}}, {0x800E, {GroupRow()}}});
    PutIcon(file, kPlaceAt[1], 1);
    add("two icon rows of id 1", file, {kPlaceAt[0], kPlaceAt[1]}, 0).othersUnread = false;
  }

  // The table's end.
  {
    // After both types, a type whose rows would run far past the file: the readers stop first.
    std::string file = Standard(StandardTypes(), kPage);
    const std::size_t closing = kHeader + kTableOffset + 2 + 2 * (8 + 12);
    Put16(file, closing, 0x8005);
    Put16(file, closing + 2, 0xFFFF);
    add("after both types, a type of 65,535 rows and no end, the file ending on a page", file,
        place0, 0);
  }
  {
    // Types of no row over everything after the shift word, to the file's end on a page: the last
    // one's reserved bytes are the page's last, so that the readers look for the next type past
    // the file.
    std::string file = Standard(StandardTypes(), kPage);
    for (std::size_t at = kHeader + kTableOffset + 2; at + 4 <= kPage; at += 8) {
      Put16(file, at, 0x8005);
      Put16(file, at + 2, 0);
    }
    add("no closing type, the table running to the file's end on a page", file, {}, kReadersEnd);
  }
  {
    // The table's last type ends the file inside its page; the closing word, past the end, is
    // read as the page's zero.
    std::string file = Blank(kHeader + kTableOffset + 2 + 8);
    WriteTable(file, kTableOffset, 4, {{0x8005, {}}}, false);
    add("the closing type past the file's end, on its last page", file, {}, kNoPlace).refused =
        kPastTheEnd;
  }
  return layouts;
}

std::vector<ReaderLayout> IconGroupLayouts() {
  const char* const kLacked = "a row names an icon the program lacks";
  std::vector<ReaderLayout> layouts;
  const PeProgram base = MakePeProgramOf(false, {iconfiles::Image(16, 16, LayoutColour(0)),
                                                 iconfiles::Image(16, 16, LayoutColour(1))});
  const std::vector<std::uint64_t> places = {
      base.firstImage,
      base.root + (Get32(base.bytes, base.firstIconData + 16) - base.sectionAddress)};
  const auto add = [&](const char* what, int readersPlace, auto change) -> ReaderLayout& {
    PeProgram program = base;
    change(program);
    layouts.push_back({what, program.bytes, places, readersPlace});
    // The check reads every icon image of the program, whichever the readers take.
    layouts.back().othersUnread = false;
    return layouts.back();
  };
  // The group's rows: 14 bytes each after its 6-byte header, the icon's id last.
  const auto ids = [](PeProgram& p, std::uint16_t first, std::uint16_t second) {
    Put16(p.bytes, p.groupBytes + 6 + 12, first);
    Put16(p.bytes, p.groupBytes + 6 + 14 + 12, second);
  };
  // Both icons' entries in the icons' directory swapped: the ids 2, then 1.
  const auto swapIcons = [](PeProgram& p) {
    const std::string first = p.bytes.substr(p.iconNames + 16, 8);
    p.bytes.replace(p.iconNames + 16, 8, p.bytes.substr(p.iconNames + 24, 8));
    p.bytes.replace(p.iconNames + 24, 8, first);
  };

  // Both rows alike (16 pixels, 32 bits): the readers take the first.
  add("the group names icons 1 and 2", 0, [](PeProgram&) {});
  add("the group names icons 2 and 1", 1, [&](PeProgram& p) { ids(p, 2, 1); });
  add("the group names icon 3 first, the program has 1 and 2", kNoPlace, [&](PeProgram& p) {
    ids(p, 3, 1);
  }).smallUnset = true;
  add("the group names icons 1 and 3", 0, [&](PeProgram& p) { ids(p, 1, 3); }).refused = kLacked;
  add("the group names icon 0x8001 first, as a 16-bit program's would", kNoPlace,
      [&](PeProgram& p) { ids(p, 0x8001, 2); })
      .smallUnset = true;
  add("the group counts no row", kNoPlace, [](PeProgram& p) {
    Put16(p.bytes, p.groupBytes + 4, 0);
  }).smallUnset = true;
  add("the group's reserved word is 1", kNoPlace, [](PeProgram& p) {
    Put16(p.bytes, p.groupBytes, 1);
  }).smallUnset = true;
  add("the group's type is 4", kNoPlace, [](PeProgram& p) {
    Put16(p.bytes, p.groupBytes + 2, 4);
  }).smallUnset = true;
  add("the group's type is 2, a cursor's", 0,
      [](PeProgram& p) { Put16(p.bytes, p.groupBytes + 2, 2); });
  add("the first row's byte count is 0xFFFFFFFF", 0,
      [](PeProgram& p) { Put32(p.bytes, p.groupBytes + 6 + 8, 0xFFFFFFFFu); });
  add("the icons' directory out of order (2, 1), the group naming 1 first", kNoPlace, swapIcons)
      .smallUnset = true;
  add("the icons' directory out of order (2, 1), the group naming 2 alone", 1, [&](PeProgram& p) {
    swapIcons(p);
    ids(p, 2, 2);
  });
  // The readers look the icon type up by a binary search that then misses it: they give no icon,
  // whatever the group names; but they have gone through the group's rows before.
  const auto swapTypes = [](PeProgram& p) {
    const std::string icons = p.bytes.substr(p.root + 16, 8);
    p.bytes.replace(p.root + 16, 8, p.bytes.substr(p.root + 24, 8));
    p.bytes.replace(p.root + 24, 8, icons);
  };
  add("the root's types out of order (14, 3), the group naming icon 3", kNoPlace,
      [&](PeProgram& p) {
        swapTypes(p);
        ids(p, 3, 3);
      });
  add("the root's types out of order (14, 3), the group counting 65,535 rows", kReadersEnd,
      [&](PeProgram& p) {
        swapTypes(p);
        Put16(p.bytes, p.groupBytes + 4, 0xFFFF);
      });
  add("the icon type's id 0x00010003", 0,
      [](PeProgram& p) { Put32(p.bytes, p.root + 16, 0x10003u); });
  return layouts;
}

std::vector<ReaderCrashForm> SixteenBitCrashPrograms() {
  std::vector<ReaderCrashForm> forms;
  for (const std::uint16_t resources : {0xFFF0, 0x0100}) {
    NeProgram program = MakeNeProgram();
    Put16(program.bytes, program.header + 0x24, resources);
    Put16(program.bytes, program.header + 0x26, 0x6C);
    forms.push_back({resources == 0xFFF0
                         ? "16-bit: the resource table at 0xFFF0, past the file, above the "
                           "resident names at 0x6C"
                         : "16-bit: the resource table at 0x0100, in the icon's bytes, above the "
                           "resident names at 0x6C",
                     resources == 0xFFF0 ? "ne-table-past-the-file" : "ne-table-in-the-icon",
                     program.bytes});
  }
  return forms;
}

}  // namespace programfiles
