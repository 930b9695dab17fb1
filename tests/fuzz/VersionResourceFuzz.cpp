// libFuzzer target for the version block read straight from a library's file, which the launcher
// does for every plug-in file at start. The input is a whole file. Besides running without
// undefined behaviour:
// - a block found lies inside the file, and the file with bytes appended past its end gives the
//   same place (nothing past the end was needed);
// - the file cut short anywhere before the block's end is refused, and so is the file whenever one
//   of the reads the walk makes fails;
// - a text found holds no NUL and lies within the block; with the block cut short, a block whose
//   root still claims the whole length is refused, and one whose root says the cut length finds
//   nothing the whole block does not: its translation is the whole one's, a text found in it is a
//   prefix of the whole one's.
// A file the reader finds no block in is looked up as a block itself, so the look-ups get
// arbitrary blocks as well as those of real files.
//
// Seeds in corpus/versionresource: plug-ins and test libraries of both builds (PE32+ and PE32),
// cut down to their headers and resource section with the section table mended to match, and a
// plug-in's version block alone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VersionResource.h"

namespace {

using Bytes = std::vector<unsigned char>;
using pluginlib::FileReader;
using pluginlib::VersionResourcePlace;
using pluginlib::VersionResourceView;

// The string keys the plug-in list reads.
const char* const kKeys[] = {"ProductName", "CommandPlugin", "CaptionPlugin", "Comments",
                             "ProductVersion"};
// Looked up when a block lists no translation: a plug-in's usual table.
constexpr unsigned kLanguage = 0x0411;
constexpr unsigned kCodePage = 0x04b0;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Locates the block in the first `size` bytes of `data`; the read of call number `failAt` (from 0)
// fails as an I/O error would. `calls` counts the reads made.
bool Locate(const unsigned char* data, std::size_t size, VersionResourcePlace* place,
            long failAt = -1, long* calls = nullptr) {
  long count = 0;
  const FileReader read = [&](std::uint64_t offset, void* out, std::size_t bytes) {
    if (count++ == failAt) return false;
    if (offset > size || bytes > size - offset) return false;
    if (bytes != 0) std::memcpy(out, data + offset, bytes);
    return true;
  };
  const bool found = LocateVersionResource(read, size, place);
  if (calls != nullptr) *calls = count;
  return found;
}

struct Answers {
  bool translated = false;
  unsigned language = 0;
  unsigned codePage = 0;
  VersionResourceView::StringResult results[sizeof kKeys / sizeof kKeys[0]];
  std::u16string texts[sizeof kKeys / sizeof kKeys[0]];
};

// Looks up the translation and the keys in `block`, under the translation listed or the usual one.
Answers LookUp(const Bytes& block, unsigned language, unsigned codePage) {
  const VersionResourceView view(block);
  Answers answers;
  answers.translated = view.FirstTranslation(&answers.language, &answers.codePage);
  Check(!answers.translated || view.Plain());
  for (std::size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
    answers.results[i] = view.String(language, codePage, kKeys[i], &answers.texts[i]);
    if (!view.Plain()) Check(answers.results[i] == VersionResourceView::kMissing);
    if (answers.results[i] != VersionResourceView::kFound) continue;
    const std::u16string& text = answers.texts[i];
    Check(text.find(u'\0') == std::u16string::npos);
    // A text starts past the root's header and its key.
    Check(6 + 2 * text.size() <= block.size());
  }
  return answers;
}

bool StartsWith(const std::u16string& text, const std::u16string& start) {
  return start.size() <= text.size() && text.compare(0, start.size(), start) == 0;
}

void CheckBlock(const Bytes& block) {
  Answers whole = LookUp(block, kLanguage, kCodePage);
  const unsigned language = whole.translated ? whole.language : kLanguage;
  const unsigned codePage = whole.translated ? whole.codePage : kCodePage;
  if (whole.translated) whole = LookUp(block, language, codePage);
  if (!VersionResourceView(block).Plain()) return;

  const std::size_t rootLength = static_cast<std::size_t>(block[0] | (block[1] << 8));
  std::vector<std::size_t> cuts = {block.size() - 1, rootLength - 1, rootLength / 2};
  for (std::size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
    if (whole.results[i] != VersionResourceView::kFound || whole.texts[i].size() < 2) continue;
    // Through the middle of the text, so that a cut one is seen. Where it lies is found by
    // searching, as the view keeps it to itself.
    const std::u16string& text = whole.texts[i];
    for (std::size_t at = 6; at + 2 * text.size() <= block.size(); at += 2) {
      if (std::memcmp(&block[at], text.data(), 2 * text.size()) == 0) {
        cuts.push_back(at + text.size());
        break;
      }
    }
  }
  for (std::size_t cut : cuts) {
    Bytes shorter(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
    if (cut < rootLength) {
      Check(!VersionResourceView(shorter).Plain());
      if (cut < 2) continue;
      shorter[0] = static_cast<unsigned char>(cut);
      shorter[1] = static_cast<unsigned char>(cut >> 8);
    }
    const Answers part = LookUp(shorter, language, codePage);
    if (part.translated) {
      Check(whole.translated && part.language == whole.language && part.codePage == whole.codePage);
    }
    for (std::size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
      if (part.results[i] != VersionResourceView::kFound) continue;
      Check(whole.results[i] == VersionResourceView::kFound &&
            StartsWith(whole.texts[i], part.texts[i]));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VersionResourcePlace place;
  long calls = 0;
  if (!Locate(data, size, &place, -1, &calls)) {
    CheckBlock(Bytes(data, data + size));
    return 0;
  }
  Check(place.size >= 6 && place.offset <= size && place.size <= size - place.offset);

  // The file and a copy of it after its end: the same place.
  Bytes longer(data, data + size);
  longer.insert(longer.end(), data, data + size);
  VersionResourcePlace again;
  Check(Locate(longer.data(), longer.size(), &again) && again.offset == place.offset &&
        again.size == place.size);

  // Cut short before the block's end, or with a read failing: refused.
  for (std::uint64_t cut : {place.offset + place.size - 1, place.offset + place.size / 2}) {
    Check(!Locate(data, static_cast<std::size_t>(cut), &again));
  }
  for (long failAt = 0; failAt < calls; ++failAt) {
    Check(!Locate(data, size, &again, failAt));
  }

  CheckBlock(Bytes(data + place.offset, data + place.offset + place.size));
  return 0;
}
