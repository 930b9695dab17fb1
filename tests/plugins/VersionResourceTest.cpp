// Tests of the version block read straight from a library's file: the resource tree of a PE file
// built here byte by byte and of a plug-in of each build (64-bit and 32-bit, cut down to their
// headers and resources in libraries/), the look-ups in a version block, and truncated or hostile
// bytes, which must be turned down (the caller then asks the system) without reading past what is
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "VersionResource.h"

using pluginlib::FileReader;
using pluginlib::LocateVersionResource;
using pluginlib::VersionResourcePlace;
using pluginlib::VersionResourceView;

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, std::size_t at, unsigned v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, unsigned v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

void Pad4(Bytes& b) {
  while (b.size() % 4 != 0) b.push_back(0);
}

// One node of a version block: key, value (text or binary) and children, laid out as the
// resource compiler does.
struct Node {
  std::u16string key;
  std::u16string text;  // for a text node
  Bytes binary;         // for a binary node
  bool isText;
  std::vector<Node> children;
  bool noValue = false;  // a text node whose value length is 0
};

Bytes Encode(const Node& node) {
  Bytes out(6, 0);
  for (char16_t c : node.key) Put16(out, out.size(), c);
  Put16(out, out.size(), 0);
  Pad4(out);
  unsigned valueLength = 0;
  if (node.isText) {
    if (!node.noValue && !node.children.size()) {
      for (char16_t c : node.text) Put16(out, out.size(), c);
      Put16(out, out.size(), 0);
      valueLength = static_cast<unsigned>(node.text.size() + 1);
    }
  } else {
    out.insert(out.end(), node.binary.begin(), node.binary.end());
    valueLength = static_cast<unsigned>(node.binary.size());
  }
  Pad4(out);
  for (const Node& child : node.children) {
    Bytes encoded = Encode(child);
    out.insert(out.end(), encoded.begin(), encoded.end());
    Pad4(out);
  }
  Put16(out, 0, static_cast<unsigned>(out.size()));
  Put16(out, 2, valueLength);
  Put16(out, 4, node.isText ? 1 : 0);
  return out;
}

Node Text(const std::u16string& key, const std::u16string& value) {
  return Node{key, value, {}, true, {}};
}

// The block of a plug-in: two string tables (the second one not listed first in Translation),
// a binary string value and the translation 0411 04b0.
Bytes PluginBlock() {
  Node table{
      u"041104b0",
      u"",
      {},
      true,
      {Text(u"ProductName", u"Skylogue"), Text(u"CommandPlugin", u"1"), Text(u"CaptionPlugin", u""),
       Text(u"Comments", u"気象観測情報表示"), Node{u"Binary", u"", {'1', 0}, false, {}},
       Node{u"NoValue", u"", {}, true, {}, true}}};
  Node other{u"040904b0", u"", {}, true, {Text(u"ProductName", u"Other")}};
  Node strings{u"StringFileInfo", u"", {}, true, {other, table}};
  Node translation{
      u"Translation", u"", {0x11, 0x04, 0xb0, 0x04, 0x09, 0x04, 0xb0, 0x04}, false, {}};
  Node files{u"VarFileInfo", u"", {}, true, {translation}};
  Node root{u"VS_VERSION_INFO", u"", Bytes(52, 0), false, {strings, files}};
  return Encode(root);
}

TEST(VersionResourceView, LooksUpAsTheSystemDoes) {
  const VersionResourceView view(PluginBlock());
  ASSERT_TRUE(view.Plain());
  unsigned language = 0;
  unsigned codePage = 0;
  ASSERT_TRUE(view.FirstTranslation(&language, &codePage));
  EXPECT_EQ(language, 0x0411u);
  EXPECT_EQ(codePage, 0x04b0u);

  const struct {
    unsigned language;
    const char* key;
    VersionResourceView::StringResult result;
    std::u16string text;
  } cases[] = {
      {0x0411, "ProductName", VersionResourceView::kFound, u"Skylogue"},
      {0x0409, "ProductName", VersionResourceView::kFound, u"Other"},
      // Keys are compared without letter case, but whole.
      {0x0411, "productNAME", VersionResourceView::kFound, u"Skylogue"},
      {0x0411, "Product", VersionResourceView::kMissing, u""},
      {0x0411, "ProductNames", VersionResourceView::kMissing, u""},
      {0x0411, "CommandPlugin", VersionResourceView::kFound, u"1"},
      {0x0411, "CaptionPlugin", VersionResourceView::kFound, u""},
      {0x0411, "Comments", VersionResourceView::kFound, u"気象観測情報表示"},
      // What the system makes of these is its own matter: it is asked.
      {0x0411, "Binary", VersionResourceView::kAskSystem, u""},
      {0x0411, "NoValue", VersionResourceView::kAskSystem, u""},
      {0x0412, "ProductName", VersionResourceView::kMissing, u""},
  };
  for (const auto& c : cases) {
    std::u16string text;
    EXPECT_EQ(view.String(c.language, 0x04b0, c.key, &text), c.result) << c.key;
    if (c.result == VersionResourceView::kFound) {
      EXPECT_EQ(text, c.text) << c.key;
    }
  }
}

TEST(VersionResourceView, BlocksTheSystemReadsOtherwiseAreNotPlain) {
  Bytes sixteenBit = PluginBlock();
  sixteenBit[4] = 'V';  // a 16-bit block has its ANSI key where the type word is
  Bytes overlong = PluginBlock();
  Put16(overlong, 0, static_cast<unsigned>(overlong.size() + 4));
  for (const Bytes& block : {sixteenBit, overlong, Bytes(5, 0)}) {
    const VersionResourceView view(block);
    EXPECT_FALSE(view.Plain());
    unsigned language = 0;
    unsigned codePage = 0;
    EXPECT_FALSE(view.FirstTranslation(&language, &codePage));
  }
}

TEST(VersionResourceView, CutBlocksAreRefusedOrFindTheStartOfTheText) {
  const Bytes whole = PluginBlock();
  const struct {
    const char* key;
    std::u16string text;
  } values[] = {{"ProductName", u"Skylogue"}, {"Comments", u"気象観測情報表示"}};
  int shortened = 0;
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    Bytes block(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    unsigned language = 0;
    unsigned codePage = 0;
    // The root still claims the whole length: the block is refused.
    {
      const VersionResourceView view(block);
      EXPECT_FALSE(view.Plain()) << cut;
      EXPECT_FALSE(view.FirstTranslation(&language, &codePage)) << cut;
      for (const auto& value : values) {
        std::u16string text;
        EXPECT_EQ(view.String(0x0411, 0x04b0, value.key, &text), VersionResourceView::kMissing)
            << value.key << " cut at " << cut;
      }
    }
    // The root says the cut length: whatever is found is what the whole block holds, a text
    // perhaps cut short.
    if (cut < 2) continue;
    Put16(block, 0, static_cast<unsigned>(cut));
    const VersionResourceView view(block);
    if (view.FirstTranslation(&language, &codePage)) {
      EXPECT_EQ(language, 0x0411u) << cut;
      EXPECT_EQ(codePage, 0x04b0u) << cut;
    }
    for (const auto& value : values) {
      std::u16string text;
      if (view.String(0x0411, 0x04b0, value.key, &text) != VersionResourceView::kFound) continue;
      EXPECT_EQ(value.text.substr(0, text.size()), text) << value.key << " cut at " << cut;
      if (text.size() < value.text.size()) ++shortened;
    }
  }
  // Cuts through the texts found their starts: the check above met cut texts.
  EXPECT_GT(shortened, 0);
}

// A PE32+ (or PE32) file of one section ".rsrc" whose resource tree holds `languages` version
// resources of id `id` and type `type`.
struct PeOptions {
  unsigned type = 16;
  unsigned id = 1;
  int languages = 1;
  unsigned rawOffset = 0x200;
  unsigned dataSizeExtra = 0;
  bool pe32 = false;
};

Bytes MakePe(const Bytes& block, const PeOptions& options) {
  Bytes file(options.rawOffset, 0);
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, 0x40);
  std::memcpy(&file[0x40], "PE\0\0", 4);
  // The optional header: its data directories start 16 bytes later in PE32+.
  const unsigned optionalSize = options.pe32 ? 224 : 240;
  const unsigned directories = options.pe32 ? 96 : 112;
  Put16(file, 0x40 + 6, 1);                         // one section
  Put16(file, 0x40 + 20, optionalSize);             // optional header size
  Put16(file, 0x58, options.pe32 ? 0x10b : 0x20b);  // magic
  Put32(file, 0x58 + directories - 4, 16);          // directories
  Put32(file, 0x58 + directories + 16, 0x1000);     // resource directory rva
  const std::size_t section = 0x58 + optionalSize;  // section table
  std::memcpy(&file[section], ".rsrc", 5);
  Put32(file, section + 12, 0x1000);  // virtual address
  Put32(file, section + 20, options.rawOffset);

  Bytes tree(0x18, 0);
  Put16(tree, 14, 1);
  Put32(tree, 16, options.type);
  Put32(tree, 20, 0x80000000u | 0x18);
  Put16(tree, 0x18 + 14, 1);
  Put32(tree, 0x18 + 16, options.id);
  Put32(tree, 0x18 + 20, 0x80000000u | 0x30);
  const unsigned languages = static_cast<unsigned>(options.languages);
  Put16(tree, 0x30 + 14, languages);
  const unsigned data = 0x30 + 16 + 8 * languages;
  for (unsigned i = 0; i < languages; ++i) {
    Put32(tree, 0x30 + 16 + 8 * i, 0x411 + i);
    Put32(tree, 0x30 + 20 + 8 * i, data);
  }
  const unsigned blockAt = data + 16;
  Put32(tree, data, 0x1000 + blockAt);
  Put32(tree, data + 4, static_cast<unsigned>(block.size()) + options.dataSizeExtra);
  tree.resize(blockAt);
  tree.insert(tree.end(), block.begin(), block.end());
  Put32(file, section + 8, static_cast<unsigned>(tree.size()));
  Put32(file, section + 16, static_cast<unsigned>(tree.size()));
  file.insert(file.end(), tree.begin(), tree.end());
  return file;
}

FileReader ReaderOf(const Bytes& file) {
  return [&file](std::uint64_t offset, void* out, std::size_t size) {
    if (offset > file.size() || size > file.size() - offset) return false;
    if (size != 0) std::memcpy(out, file.data() + offset, size);
    return true;
  };
}

// A library cut down to its headers and resource section (tests/fuzz/cut_pe_to_resources.py).
Bytes Library(const char* name) {
  std::ifstream file(std::string(TAVRIN_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(LocateVersionResource, FindsTheBlockOfAPlainFileOnly) {
  const Bytes block = PluginBlock();
  PeOptions pe32;
  pe32.pe32 = true;
  const struct {
    const char* what;
    Bytes file;
    bool found;
  } cases[] = {
      {"plain", MakePe(block, PeOptions{}), true},
      {"plain, 32-bit (PE32)", MakePe(block, pe32), true},
      // The weather plug-in as the two builds link it.
      {"a 64-bit plug-in", Library("Skylogue64.tvx"), true},
      {"a 32-bit plug-in", Library("Skylogue32.tvx"), true},
      {"two languages: the system picks by the user's", MakePe(block, PeOptions{16, 1, 2}), false},
      {"no version type", MakePe(block, PeOptions{14, 1, 1}), false},
      {"a version resource of another id", MakePe(block, PeOptions{16, 2, 1}), false},
      {"raw data not on a 512-byte boundary", MakePe(block, PeOptions{16, 1, 1, 0x210}), false},
      {"data running past its section", MakePe(block, PeOptions{16, 1, 1, 0x200, 4}), false},
  };
  for (const auto& c : cases) {
    ASSERT_GT(c.file.size(), 0x200u) << c.what;
    VersionResourcePlace place;
    ASSERT_EQ(LocateVersionResource(ReaderOf(c.file), c.file.size(), &place), c.found) << c.what;
    if (!c.found) continue;
    ASSERT_LE(place.offset + place.size, c.file.size()) << c.what;
    const auto start = c.file.begin() + static_cast<std::ptrdiff_t>(place.offset);
    const Bytes found(start, start + place.size);
    // The block's root spans the whole resource, and the block reads as the plug-in's.
    EXPECT_EQ(found[0] | (found[1] << 8), static_cast<int>(place.size)) << c.what;
    const VersionResourceView view(found);
    ASSERT_TRUE(view.Plain()) << c.what;
    unsigned language = 0;
    unsigned codePage = 0;
    ASSERT_TRUE(view.FirstTranslation(&language, &codePage)) << c.what;
    EXPECT_EQ(language, 0x0411u) << c.what;
    EXPECT_EQ(codePage, 0x04b0u) << c.what;
    for (const auto& value : {std::make_pair("ProductName", std::u16string(u"Skylogue")),
                              std::make_pair("CommandPlugin", std::u16string(u"1")),
                              std::make_pair("Comments", std::u16string(u"気象観測情報表示"))}) {
      std::u16string text;
      EXPECT_EQ(view.String(language, codePage, value.first, &text), VersionResourceView::kFound)
          << c.what << ": " << value.first;
      EXPECT_EQ(text, value.second) << c.what << ": " << value.first;
    }
  }
}

TEST(LocateVersionResource, CutOrForeignFilesAreTurnedDown) {
  const Bytes whole = MakePe(PluginBlock(), PeOptions{});
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    VersionResourcePlace place;
    EXPECT_FALSE(LocateVersionResource(ReaderOf(file), file.size(), &place)) << cut;
  }
  Bytes notPe = whole;
  notPe[0x41] = 'X';
  Bytes hugeHeaderOffset = whole;
  Put32(hugeHeaderOffset, 0x3C, 0xFFFFFFF0u);
  Bytes text(1000, 'a');
  for (const Bytes& file : {notPe, hugeHeaderOffset, text}) {
    VersionResourcePlace place;
    EXPECT_FALSE(LocateVersionResource(ReaderOf(file), file.size(), &place));
  }
}

}  // namespace
