// libFuzzer target for the data-file reader: any bytes must read without a crash, and whatever
// was read must survive writing and reading again unchanged.
#include "Archive.h"
#include "CmdDir.h"
#include "Tokenizer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::unique_ptr<cmdlib::CCmdDir> NewRoot() {
  return std::make_unique<cmdlib::CCmdDir>("Dir1", "0", "0", "", "", "", "");
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CArchive archive;

  auto root = NewRoot();
  archive.ReadBuffer(root.get(), bytes);
  const std::string written = archive.FormatTree(root.get());

  // The writer's output reads back as the same tree, so writing it again changes nothing.
  auto again = NewRoot();
  Check(archive.ReadBuffer(again.get(), written));
  Check(archive.FormatTree(again.get()) == written);

  // A clone is the same tree.
  std::unique_ptr<cmdlib::CCmdNode> copy(root->Clone());
  Check(archive.FormatTree(static_cast<cmdlib::CCmdDir*>(copy.get())) == written);

  // Escaping is reversible for any bytes.
  const std::string text(bytes);
  Check(CArchive::UnescapeValue(CArchive::EscapeValue(text)) == text);

  // The tokenizer's words are non-empty and hold no delimiter.
  CTokenizer tokenizer("<> ");
  tokenizer.Begin(text);
  for (int words = 0; tokenizer != CTokenizer("") && words < 4096; ++words) {
    const std::string word = tokenizer++.GetToken();
    Check(!word.empty() && word.find_first_of("<> ") == std::string::npos);
  }
  return 0;
}
