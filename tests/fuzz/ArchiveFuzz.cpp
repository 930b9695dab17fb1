// libFuzzer target for the data-file reader: any bytes must read without a crash, a read that
// answers whole must have taken in every text value the input holds, each node in its place in
// the tree, and whatever was read must survive writing and reading again unchanged.
#include "Archive.h"
#include "CmdDir.h"
#include "Tokenizer.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// `key` upper-cased (ASCII letters only) equals `upper`.
bool EqualsUpper(std::string_view key, std::string_view upper) {
  if (key.size() != upper.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (UpperAscii(key[i]) != upper[i]) return false;
  }
  return true;
}

// The keys whose values the nodes keep as texts, byte for byte: what a user typed.
bool IsTextKey(std::string_view key) {
  static constexpr std::string_view kTextKeys[] = {"NAME", "VALUE", "OPTION", "WORK", "ICONFILE"};
  for (std::string_view textKey : kTextKeys) {
    if (EqualsUpper(key, textKey)) return true;
  }
  return false;
}

// The input's lines, cut at every CR and LF. The reader's own line ends differ only in the empty
// lines between such bytes, which hold no text and, outside a directory, no shape.
std::vector<std::string_view> LinesOf(std::string_view input) {
  std::vector<std::string_view> lines;
  std::size_t lineStart = 0;
  while (lineStart < input.size()) {
    std::size_t lineEnd = input.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = input.size();
    lines.push_back(input.substr(lineStart, lineEnd - lineStart));
    lineStart = lineEnd + 1;
  }
  return lines;
}

// Each Key='text' on the line whose key `wanted` accepts, as visit(key, text); the key is the
// run of bytes back to the blank before it.
template <class KeyTest, class Visit>
void ForEachValue(std::string_view line, KeyTest wanted, Visit visit) {
  for (std::size_t at = line.find("='"); at != std::string_view::npos;
       at = line.find("='", at + 1)) {
    const std::size_t blank = line.rfind(' ', at);
    const std::size_t keyStart = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string_view key = line.substr(keyStart, at - keyStart);
    if (!wanted(key)) continue;
    const std::size_t valueStart = at + 2;
    const std::size_t valueEnd = line.find('\'', valueStart);
    if (valueEnd == std::string_view::npos) continue;
    visit(key, line.substr(valueStart, valueEnd - valueStart));
  }
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

// The text a value of the input's becomes in the written file.
std::string AsWritten(std::string_view text) {
  return CArchive::EscapeValue(CArchive::UnescapeValue(std::string(text)));
}

// The text each text key of the line ends with, by the reader's own rule for a key given more
// than once (an empty value keeps what the key held, a later value replaces an earlier one).
std::map<std::string, CArchive::KeyValue> TextValuesOf(std::string_view line) {
  std::map<std::string, CArchive::KeyValue> values;
  ForEachValue(line, IsTextKey,
               [&](std::string_view key, std::string_view text) { values[Upper(key)].Give(text); });
  return values;
}

// Every text key of the input (a declaration line passed over, as the reader passes it over:
// the writer writes its own) ends with a text that stands in `written` as the writer writes it.
// A key left empty holds its default: the user typed nothing there that could be lost.
void CheckTextValuesKept(std::string_view input, const std::string& written) {
  for (std::string_view line : LinesOf(input)) {
    if (CArchive::IsDeclaration(line)) continue;
    for (const auto& [key, value] : TextValuesOf(line)) {
      if (value.Text().empty()) continue;
      Check(written.find("='" + AsWritten(value.Text()) + "'") != std::string::npos);
    }
  }
}

// The first word of a line with the delimiters "<> ", upper-cased.
std::string ElementOf(std::string_view line) {
  const std::size_t start = line.find_first_not_of("<> ");
  if (start == std::string_view::npos) return std::string();
  const std::size_t end = line.find_first_of("<> ", start);
  return Upper(line.substr(start, end == std::string_view::npos ? end : end - start));
}

bool IsNameKey(std::string_view key) {
  return EqualsUpper(key, "NAME");
}

// Each node line of a file, in order, as its element and name below the chain of the directory
// names above it, as a simple count of DirNode lines and closing lines sees the file. A
// directory line that closes itself opens no directory: the lines after it are beside it.
// Names are given as the writer writes them, so the input's and the written file's compare.
std::vector<std::string> PlacesOf(std::string_view file) {
  std::vector<std::string> places;
  std::vector<std::string> chain;
  for (std::string_view line : LinesOf(file)) {
    if (CArchive::IsClosingLine(line)) {
      if (!chain.empty()) chain.pop_back();
      continue;
    }
    const std::string element = ElementOf(line);
    if (element != "DIRNODE" && element != "CMDNODE" && element != "PLUGINNODE") continue;
    CArchive::KeyValue given;
    ForEachValue(line, IsNameKey,
                 [&](std::string_view, std::string_view text) { given.Give(text); });
    const std::string name = AsWritten(given.Text());
    // NUL, which no value of a whole read holds, parts the names.
    std::string place;
    for (const std::string& dir : chain) place += dir + '\0';
    places.push_back(place + element + '\0' + name);
    if (element == "DIRNODE" && !CArchive::ClosesItself(line)) chain.push_back(name);
  }
  return places;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CArchive archive;

  auto root = NewRoot();
  const bool read = archive.ReadBuffer(root.get(), bytes);
  const bool whole = read && archive.GetDroppedLines() == 0;
  const std::string written = archive.FormatTree(root.get());

  // A read that answers whole lost nothing the user typed, and moved nothing: the launcher
  // would write the tree back over the file without keeping a copy.
  if (whole) {
    CheckTextValuesKept(bytes, written);
    Check(PlacesOf(bytes) == PlacesOf(written));
  }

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
