// A library's version block read straight from its file: the PE resource tree walked with a few
// small reads, and the block's values looked up the way the system's version functions do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PeResourceTree.h"

namespace pluginlib {

// Reads `size` bytes at `offset` of the file into `out`; false when they are not all there.
using FileReader = ProgramFileReader;

// Where the version resource (type 16, id 1) of a PE file lies in the file.
struct VersionResourcePlace {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
};

// Finds the version resource of the PE file of `fileSize` bytes read through `read`. False
// whenever the file is anything but a plain case: not PE, no resource tree, no version resource
// of id 1, more than one language of it, data outside the file or an unusual layout. The caller
// then asks the system, whose answer is the rule; this reader only saves it the work of mapping
// the whole library for the common case.
bool LocateVersionResource(const FileReader& read, std::uint64_t fileSize,
                           VersionResourcePlace* place);

// The version resource's bytes (a 32-bit VS_VERSIONINFO in UTF-16), looked up as VerQueryValue
// does: keys compared without letter case, every child kept inside its parent.
class VersionResourceView {
 public:
  explicit VersionResourceView(std::vector<unsigned char> block);

  // False for a block that is not a 32-bit version block the system would read the same way
  // (a 16-bit block, a root that overruns the bytes): the caller asks the system instead.
  bool Plain() const { return m_plain; }

  // Language and code page of the first translation listed under "\VarFileInfo\Translation".
  bool FirstTranslation(unsigned int* language, unsigned int* codePage) const;

  enum StringResult { kFound, kMissing, kAskSystem };
  // The UTF-16 text of `key` in the string table of that translation ("041104b0"), up to its
  // terminator. kAskSystem for a value not marked as text (the system hands it back unconverted)
  // or of length 0 (where the system's answer is its own).
  StringResult String(unsigned int language, unsigned int codePage, const char* key,
                      std::u16string* text) const;

 private:
  // Offset of the child of the node at `node` whose key is `key`; 0 when there is none.
  std::size_t FindChild(std::size_t node, const char* key) const;
  // The node's parts; false when they do not lie within the node and the block.
  bool ValueStart(std::size_t node, std::size_t* value) const;
  bool ChildrenStart(std::size_t node, std::size_t* children) const;
  std::size_t NodeEnd(std::size_t node) const;
  bool KeyEquals(std::size_t node, const char* key) const;
  std::uint16_t Word(std::size_t at) const;

  std::vector<unsigned char> m_block;
  bool m_plain = false;
};

}  // namespace pluginlib
