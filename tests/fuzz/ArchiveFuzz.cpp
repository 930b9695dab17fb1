// libFuzzer target for the data-file reader: any bytes must read without a crash, a read that
// answers whole must have taken in every text value the input holds, and whatever was read must
// survive writing and reading again unchanged.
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

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The keys whose values the nodes keep as texts, byte for byte: what a user typed.
bool IsTextKey(std::string_view key) {
  static constexpr std::string_view kTextKeys[] = {"NAME", "VALUE", "OPTION", "WORK", "ICONFILE"};
  for (std::string_view textKey : kTextKeys) {
    if (key.size() != textKey.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) same = UpperAscii(key[i]) == textKey[i];
    if (same) return true;
  }
  return false;
}

// Every Key='text' of a text key in the input, the line cut at CR or LF and a leading
// "<?...?>" passed over (the writer writes its own declaration), stands in `written` as the
// writer writes that text. The key is the run of bytes back to the blank before it.
void CheckTextValuesKept(std::string_view input, const std::string& written) {
  std::size_t lineStart = 0;
  while (lineStart < input.size()) {
    std::size_t lineEnd = input.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = input.size();
    std::string_view line = input.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;

    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line.substr(first, 2) == "<?") {
      const std::size_t close = line.find("?>", first + 2);
      line = close == std::string_view::npos ? std::string_view() : line.substr(close + 2);
    }
    for (std::size_t at = line.find("='"); at != std::string_view::npos;
         at = line.find("='", at + 1)) {
      const std::size_t blank = line.rfind(' ', at);
      const std::size_t keyStart = blank == std::string_view::npos ? 0 : blank + 1;
      if (!IsTextKey(line.substr(keyStart, at - keyStart))) continue;
      const std::size_t valueStart = at + 2;
      const std::size_t valueEnd = line.find('\'', valueStart);
      if (valueEnd == std::string_view::npos) continue;
      const std::string text(line.substr(valueStart, valueEnd - valueStart));
      const std::string stored = "='" + CArchive::EscapeValue(CArchive::UnescapeValue(text)) + "'";
      Check(written.find(stored) != std::string::npos);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CArchive archive;

  auto root = NewRoot();
  const bool read = archive.ReadBuffer(root.get(), bytes);
  const bool whole = read && archive.GetDroppedLines() == 0;
  const std::string written = archive.FormatTree(root.get());

  // A read that answers whole lost nothing the user typed: the launcher would write the tree
  // back over the file without keeping a copy.
  if (whole) CheckTextValuesKept(bytes, written);

  // The writer's output reads back whole as the same tree, so writing it again changes nothing.
  auto again = NewRoot();
  Check(archive.ReadBuffer(again.get(), written));
  Check(archive.GetDroppedLines() == 0);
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
