// Reader and writer of the data file that stores a command tree, one line per node.
#include "Archive.h"

#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdPlugin.h"
#include "FileReplace.h"
#include "ScopedFile.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

using cmdlib::CCmdDir;
using cmdlib::CCmdElem;
using cmdlib::CCmdNode;
using cmdlib::CCmdPlugin;

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDirClose = "  </DirNode>";
// The most attributes an element has (a directory's and a command's seven).
constexpr std::size_t kMostAttributes = 7;

// ---- Escaping -------------------------------------------------------------------------------
// Every byte handled here lies below 0x40 and so is never the second byte of a Shift_JIS
// character: working byte by byte never touches half a character.

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The entities the reader decodes: the text that follows '&', and the byte it stands for.
struct Entity {
  std::string_view tail;
  char byte;
};
constexpr Entity kEntities[] = {
    {"quot;", '\''}, {"equal;", '='}, {"#13;", '\r'}, {"#10;", '\n'}, {"amp;", '&'},
};

// An ampersand followed by an entity's tail is written as "&amp;", so that it reads back as
// itself.
bool StartsWithEntityTail(std::string_view text) {
  for (const Entity& entity : kEntities) {
    if (StartsWith(text, entity.tail)) return true;
  }
  return false;
}

// The entity `text` (what follows an ampersand) starts with, or null. Only the writer's own
// "&amp;", the one before an entity's tail, is decoded; a plain "&amp;" of an older file stays.
const Entity* DecodedEntity(std::string_view text) {
  for (const Entity& entity : kEntities) {
    if (!StartsWith(text, entity.tail)) continue;
    if (entity.byte == '&' && !StartsWithEntityTail(text.substr(entity.tail.size()))) continue;
    return &entity;
  }
  return nullptr;
}

bool NeedsEscape(char c) {
  return c == '\'' || c == '=' || c == '&' || c == '\r' || c == '\n';
}

void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!NeedsEscape(c)) continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '\'':
        out += "&quot;";
        break;
      case '=':
        out += "&equal;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\n':
        out += "&#10;";
        break;
      default:
        out += StartsWithEntityTail(text.substr(i + 1)) ? "&amp;" : "&";
        break;
    }
  }
  out.append(text.data() + plain, text.size() - plain);
}

void AppendUnescaped(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const void* found = std::memchr(text.data() + i, '&', text.size() - i);
    if (found == nullptr) {
      out.append(text.data() + i, text.size() - i);
      return;
    }
    const std::size_t at = static_cast<const char*>(found) - text.data();
    out.append(text.data() + i, at - i);
    const Entity* entity = DecodedEntity(text.substr(at + 1));
    if (entity != nullptr) {
      out += entity->byte;
      i = at + 1 + entity->tail.size();
    } else {
      out += '&';
      i = at + 1;
    }
  }
}

// ---- Writing --------------------------------------------------------------------------------

void AppendText(std::string& out, const char* text) {
  if (text != nullptr) out += text;
}

void AppendEscapedText(std::string& out, const char* text) {
  if (text != nullptr) AppendEscaped(out, text);
}

void AppendInt(std::string& out, int value) {
  char digits[16];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
  out.append(digits, result.ptr);
}

// Value, Option, Work and Size: what a command button and a plug-in button both carry.
void AppendButtonAttrs(std::string& out, CCmdNode* node) {
  out += "' Value='";
  AppendEscapedText(out, node->GetParmString(PARM_VALUE));
  out += "' Option='";
  AppendEscapedText(out, node->GetParmString(PARM_OPTION));
  out += "' Work='";
  AppendEscapedText(out, node->GetParmString(PARM_WORK));
  out += "' Size='";
  AppendText(out, node->GetParmString(PARM_SIZE));
}

// ---- Reading --------------------------------------------------------------------------------

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `word` upper-cased (ASCII letters only) equals `upper`.
bool EqualsUpper(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (UpperAscii(word[i]) != upper[i]) return false;
  }
  return true;
}

bool IsElementDelimiter(char c) {
  return c == '<' || c == '>' || c == ' ';
}

bool IsAttributeDelimiter(char c) {
  return c == '=' || c == '\'';
}

// The first word of the line with the delimiters "<> ": the element name.
std::string_view ElementName(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && IsElementDelimiter(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsElementDelimiter(line[end])) ++end;
  return line.substr(start, end - start);
}

std::size_t SkipBlanks(std::string_view line, std::size_t i) {
  while (i < line.size() && line[i] == ' ') ++i;
  return i;
}

std::size_t WordEnd(std::string_view line, std::size_t i) {
  while (i < line.size() && line[i] != ' ') ++i;
  return i;
}

// Whether the word that holds a key ends its attribute. A word ending in an apostrophe does,
// except "Key='" alone: that apostrophe opens a value that begins with a blank.
bool EndsAttribute(std::string_view word, bool holdsKey) {
  if (word.empty() || word.back() != '\'') return false;
  if (holdsKey && word.size() >= 2 && word[word.size() - 2] == '=' &&
      word.find('\'') == word.size() - 1)
    return false;
  return true;
}

// Splits an attribute at "='": the key is the first word, the value the second (none: empty).
void SplitAttribute(std::string_view attribute, std::string_view& key, std::string_view& value) {
  std::size_t i = 0;
  while (i < attribute.size() && IsAttributeDelimiter(attribute[i])) ++i;
  std::size_t end = i;
  while (end < attribute.size() && !IsAttributeDelimiter(attribute[end])) ++end;
  key = attribute.substr(i, end - i);
  i = end;
  while (i < attribute.size() && IsAttributeDelimiter(attribute[i])) ++i;
  end = i;
  while (end < attribute.size() && !IsAttributeDelimiter(attribute[end])) ++end;
  value = attribute.substr(i, end - i);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Whether a line that made no node loses nothing when the tree is written back: a blank line,
// a declaration alone, a closing line "</RootNode>" alone (the writer writes all of these anew).
// A directory's closing line that gets here ended no directory where it stands, and what it
// said of the tree's shape is lost; anything else on such a line would be lost too.
bool LosesNothing(std::string_view line) {
  const std::string_view rest = TrimBlanks(line);
  if (rest.empty() || CArchive::IsDeclaration(rest)) return true;
  return rest.size() >= 3 && StartsWith(rest, "</") && rest.back() == '>' &&
         EqualsUpper(rest.substr(2, rest.size() - 3), "ROOTNODE");
}

// What a line does to the innermost open directory, the one rule for both where a directory
// ends and whether that end kept the file's shape. It ends the directory when it sorts at or
// before "  </DirNode>" byte by byte, as every version has read it: the closing line, and also
// an empty line, a line indented by a tab or by more blanks, a cut-off closing line. Only a
// closing line (see IsClosingLine) ends it as the file meant; any other end moves the lines after
// it up a level.
enum class DirectoryEnd { kNone, kClosingLine, kOtherLine };

DirectoryEnd DirectoryEndOf(std::string_view line) {
  if (line.compare(kDirClose) > 0) return DirectoryEnd::kNone;
  return CArchive::IsClosingLine(line) ? DirectoryEnd::kClosingLine : DirectoryEnd::kOtherLine;
}

// The closing bracket of a node line, blanks after it allowed.
bool IsLineEnding(std::string_view text) {
  if (text.empty() || (text[0] != '>' && text[0] != '/')) return false;
  const std::string_view rest = TrimBlanks(text);
  return rest == ">" || rest == "/>";
}

// What one gathered attribute text of a node line is, given the key and value SplitAttribute
// found in it: exactly Key='value' as the writer writes it, the same followed at once by the
// closing bracket, the closing bracket alone, or anything else (a missing or stray apostrophe,
// a raw equals sign, a word without a value, text after the bracket), whose bytes the node
// does not take in.
enum class AttributeForm { kPair, kPairThenEnding, kEnding, kOther };

AttributeForm FormOf(std::string_view attribute, std::string_view key, std::string_view value) {
  const std::size_t closing = key.size() + 2 + value.size();
  const bool pair = !key.empty() && key.data() == attribute.data() && attribute.size() > closing &&
                    attribute[key.size()] == '=' && attribute[key.size() + 1] == '\'' &&
                    (value.empty() || value.data() == attribute.data() + key.size() + 2) &&
                    attribute[closing] == '\'';
  if (!pair) return IsLineEnding(attribute) ? AttributeForm::kEnding : AttributeForm::kOther;
  if (attribute.size() == closing + 1) return AttributeForm::kPair;
  return IsLineEnding(attribute.substr(closing + 1)) ? AttributeForm::kPairThenEnding
                                                     : AttributeForm::kOther;
}

// Whether an attribute of that form holds the line's closing bracket.
bool EndsLine(AttributeForm form) {
  return form == AttributeForm::kEnding || form == AttributeForm::kPairThenEnding;
}

// Whether an attribute that holds the line's closing bracket (see EndsLine) holds "/>".
bool IsSelfClosing(std::string_view ending) {
  const std::string_view rest = TrimBlanks(ending);
  return rest.size() >= 2 && rest.substr(rest.size() - 2) == "/>";
}

// Calls visit(attribute, key, value, form) for each attribute of a node line from `position`
// on, as the reader gathers them: an attribute runs from its word up to the first word that
// ends in an apostrophe (or the end of the line), keeping the bytes between the words as they
// stand so that runs of blanks inside a value survive.
template <class Visit>
void ForEachAttribute(std::string_view line, std::size_t position, Visit visit) {
  for (;;) {
    position = SkipBlanks(line, position);
    if (position == line.size()) return;
    const std::size_t attributeStart = position;
    std::size_t wordStart = position;
    std::size_t wordEnd = WordEnd(line, wordStart);
    bool holdsKey = true;
    while (!EndsAttribute(line.substr(wordStart, wordEnd - wordStart), holdsKey)) {
      const std::size_t next = SkipBlanks(line, wordEnd);
      if (next == line.size()) break;
      wordStart = next;
      wordEnd = WordEnd(line, wordStart);
      holdsKey = false;
    }
    const std::string_view attribute = line.substr(attributeStart, wordEnd - attributeStart);
    std::string_view key;
    std::string_view value;
    SplitAttribute(attribute, key, value);
    visit(attribute, key, value, FormOf(attribute, key, value));
    position = wordEnd;
  }
}

}  // namespace

// Keys of one element in the order of its node's constructor arguments.
struct CArchive::AttributeKey {
  std::string_view name;
  std::string_view defaultText;
  bool unescape;
};

// ---- CArchive::LineSource -------------------------------------------------------------------

namespace {

// The index of the first LF at or after `from`, or the size of `bytes` when there is none.
std::size_t LineFeedFrom(std::string_view bytes, std::size_t from) {
  if (from >= bytes.size()) return bytes.size();
  const void* found = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
  return found != nullptr ? static_cast<const char*>(found) - bytes.data() : bytes.size();
}

}  // namespace

CArchive::LineSource::LineSource(std::string_view bytes)
    : m_bytes(bytes), m_position(0), m_lineFeed(LineFeedFrom(bytes, 0)), m_crRunEnd(0) {}

bool CArchive::LineSource::Next(std::string_view& line) {
  if (m_position >= m_bytes.size()) return false;
  if (m_lineFeed < m_position) m_lineFeed = LineFeedFrom(m_bytes, m_position);
  const std::string_view rest = m_bytes.substr(m_position);
  // The line runs to the next LF or to a CR before it.
  std::size_t length = m_lineFeed - m_position;
  if (const void* cr = std::memchr(rest.data(), '\r', length))
    length = static_cast<const char*>(cr) - rest.data();
  std::size_t next = rest.size();
  if (length == rest.size()) {
    // The last line, without a line end.
  } else if (rest[length] == '\n') {
    // An LF with no CR before it takes one CR right after it: LF CR, as some tools end their
    // lines, is one line end, not a line end and an empty line (which would end a directory).
    next = length + 1;
    if (next < rest.size() && rest[next] == '\r') ++next;
  } else {
    // A CR alone ends a line as LF and CR LF do (files saved with the line ends of old Mac
    // editors), so such a file reads as the lines it shows and is written back with CR LF.
    // The writer never leaves a raw CR in a value, and a value that an older file holds with
    // one is split into lines that are counted as dropped, not read as something else
    // unnoticed. CRs right before an LF all belong to its line end ("\r\r\n" of a CR LF
    // written in text mode), so they never make an empty line, which would end a directory.
    // Where a run of CRs ends is found once for the whole run, so a long run of CRs alone,
    // each an empty line, reads in linear time.
    const std::size_t cr = m_position + length;
    if (m_crRunEnd <= cr) {
      m_crRunEnd = cr;
      while (m_crRunEnd < m_bytes.size() && m_bytes[m_crRunEnd] == '\r') ++m_crRunEnd;
    }
    next = m_crRunEnd < m_bytes.size() && m_bytes[m_crRunEnd] == '\n' ? m_crRunEnd + 1 - m_position
                                                                      : length + 1;
  }
  m_position += next;
  line = rest.substr(0, length);
  return true;
}

// ---- CArchive -------------------------------------------------------------------------------

bool CArchive::IsDeclaration(std::string_view line) {
  const std::string_view rest = TrimBlanks(line);
  return rest.size() >= 4 && StartsWith(rest, "<?") &&
         rest.compare(rest.size() - 2, 2, "?>") == 0 &&
         rest.substr(1, rest.size() - 2).find_first_of("<>") == std::string_view::npos;
}

bool CArchive::IsClosingLine(std::string_view line) {
  return EqualsUpper(TrimBlanks(line), "</DIRNODE>");
}

CArchive::CArchive() = default;

CArchive::~CArchive() = default;

void CArchive::Write(CCmdDir* root, std::string path) {
  // The caller (saving at exit) goes on whatever happens; the outcome is for tests.
  TryWrite(root, path);
}

bool CArchive::TryWrite(CCmdDir* root, const std::string& path) {
  if (root == nullptr) return false;
  try {
    const std::string content = FormatTree(root);
    // A data file that is a link stays one: the file it leads to receives the save, and where
    // that file cannot be named, nothing does.
    const SaveTarget target = SaveTargetOf(path);
    if (target.IsRefused()) return false;
    // The new file is written beside the old one and swapped in only when complete, so a full
    // disk or a crash part way never leaves the user's tree truncated.
    ScopedFile file(target.CreateNewFile());
    if (!file) return false;
    bool written = std::fwrite(content.data(), 1, content.size(), file.Get()) == content.size();
    written = std::fflush(file.Get()) == 0 && written;
    written = written && FlushFileToDisk(file.Get());
    written = file.Close() && written;
    if (written && target.ReplaceByNewFile()) return true;
    target.RemoveNewFile();
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::string CArchive::FormatTree(CCmdDir* root) {
  std::string out;
  out += "<?xml version='1.0' encoding='Shift_JIS'?>";
  out += kLineEnd;
  out += "<RootNode Direction='";
  AppendText(out, root->GetParmString(PARM_DIRECTION));
  out += "' >";
  out += kLineEnd;
  WriteChildren(root, out);
  out += "</RootNode>";
  return out;
}

void CArchive::WriteChildren(CCmdNode* dir, std::string& out) {
  const int count = dir->Size();
  for (int i = 0; i < count; ++i) {
    CCmdNode* child = dir->GetCNode(i);
    if (child == nullptr) continue;
    if (child->IsDir()) {
      out += "  <DirNode Name='";
      AppendEscapedText(out, child->GetName());
      out += "' Direction='";
      AppendEscapedText(out, child->GetParmString(PARM_DIRECTION));
      out += "' Icon='";
      AppendInt(out, child->GetParmInt(PARM_ICON));
      out += "' IconFile='";
      AppendEscapedText(out, child->GetParmString(PARM_ICONFILE));
      out += "' PosX='";
      AppendInt(out, child->GetParmInt(PARM_POSX));
      out += "' PosY='";
      AppendInt(out, child->GetParmInt(PARM_POSY));
      out += "' HideLink='";
      AppendText(out, child->GetParmString(PARM_HIDELINK));
      out += "' >";
      out += kLineEnd;
      WriteChildren(child, out);
      out += kDirClose;
      out += kLineEnd;
    } else {
      const bool plugin = child->GetType() != CMDTYPE_ELEM;
      out += plugin ? "  <PluginNode name='" : "  <CmdNode name='";
      AppendEscapedText(out, child->GetName());
      AppendButtonAttrs(out, child);
      if (plugin) {
        out += "' UNo='";
        AppendInt(out, child->GetParmInt(PARM_UNO));
      } else {
        out += "' Icon='";
        AppendInt(out, child->GetParmInt(PARM_ICON));
        out += "' IconFile='";
        AppendEscapedText(out, child->GetParmString(PARM_ICONFILE));
      }
      out += "' />";
      out += kLineEnd;
    }
  }
}

std::string CArchive::EscapeValue(std::string text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

std::string CArchive::UnescapeValue(std::string text) {
  std::string out;
  out.reserve(text.size());
  AppendUnescaped(out, text);
  return out;
}

bool CArchive::ClosesItself(std::string_view line) {
  bool closesItself = false;
  ForEachAttribute(
      line, WordEnd(line, SkipBlanks(line, 0)),
      [&](std::string_view attribute, std::string_view, std::string_view, AttributeForm form) {
        if (EndsLine(form)) closesItself = IsSelfClosing(attribute);
      });
  return closesItself;
}

void CArchive::KeyValue::Give(std::string_view value) {
  if (value.empty()) return;
  if (m_given && value != m_text) m_lostOne = true;
  m_text = value;
  m_given = true;
}

bool CArchive::Read(CCmdDir* root, std::string path) {
  m_droppedLines = 0;
  m_opened = false;
  try {
    // Binary: a text-mode read would stop at byte 0x1A on Windows and lose the rest. A name
    // longer than the ANSI calls take is still reached: the save writes it too.
    ScopedFile file(OpenFileToRead(path));
    if (!file) return false;
    m_opened = true;
    return ReadStream(root, file.Get());
  } catch (const std::exception&) {
    return false;
  }
}

bool CArchive::ReadStream(CCmdDir* root, std::FILE* file) {
  m_droppedLines = 0;
  try {
    std::string bytes;
    bool failed = false;
    // The size is only a hint (a folder or a device may claim anything): reserve for ordinary
    // data files and let anything larger grow as it arrives.
    constexpr long kLargestHint = 256L * 1024 * 1024;
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long size = std::ftell(file);
      if (size > 0 && size <= kLargestHint) bytes.reserve(static_cast<std::size_t>(size));
    }
    std::rewind(file);
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
      const std::size_t held = bytes.size();
      bytes.resize(held + kChunk);
      const std::size_t got = std::fread(&bytes[held], 1, kChunk, file);
      bytes.resize(held + got);
      if (got < kChunk) {
        failed = std::ferror(file) != 0;
        break;
      }
    }
    if (failed) {
      // Only the lines that arrived whole are parsed; a cut line could make a wrong node.
      const std::string::size_type lastLineEnd = bytes.find_last_of("\r\n");
      bytes.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
      ReadBuffer(root, bytes);
      return false;
    }
    return ReadBuffer(root, bytes);
  } catch (const std::exception&) {
    return false;
  }
}

bool CArchive::ReadBuffer(CCmdDir* root, std::string_view bytes) {
  m_droppedLines = 0;
  m_rootLineRead = false;
  if (bytes.empty()) return false;
  try {
    LineSource in(bytes);
    std::string_view line;
    while (in.Next(line)) ReadLine(line, root, in);
    return true;
  } catch (const std::exception&) {
    // Out of memory part way: what was read stays in the tree.
    return false;
  }
}

void CArchive::ReadLine(std::string_view line, CCmdDir* parent, LineSource& in) {
  // The directories opened by DirNode lines from here on, innermost last. A file may nest
  // without limit, so this walks with a stack of its own instead of recursing: only the first
  // kMaxDirDepth levels below `parent` make nodes; a deeper DirNode line, one that made no node,
  // and everything below either are read and dropped, counted in `droppedLevels`.
  std::vector<CCmdDir*> open;
  std::size_t droppedLevels = 0;
  for (;;) {
    CCmdDir* target = droppedLevels > 0 ? nullptr : open.empty() ? parent : open.back();
    const std::string_view element = ElementName(line);
    // Whether the tree now holds everything the line held (see ReadAttributes).
    bool kept = false;
    bool whole = false;
    if (EqualsUpper(element, "ROOTNODE")) {
      // It holds no node; the writer writes the root line anew from the directory's direction.
      // Inside a dropped directory it changes nothing: that directory's line counts already.
      kept = true;
      if (target != nullptr) {
        ReadRootNode(target, line, &whole);
        // A direction already given is replaced, and lost: by a second root line at the top,
        // or by one among a directory's lines (its own line gave its direction).
        const bool replaces = !open.empty() || m_rootLineRead;
        if (open.empty()) m_rootLineRead = true;
        kept = whole && !replaces;
      }
    } else if (EqualsUpper(element, "CMDNODE")) {
      if (target != nullptr) {
        if (CCmdElem* node = ReadCmdNode(line, &whole)) {
          target->PushCNode(node);
          kept = whole;
        }
      }
    } else if (EqualsUpper(element, "PLUGINNODE")) {
      if (target != nullptr) {
        if (CCmdPlugin* node = ReadPluginNode(line, &whole)) {
          target->PushCNode(node);
          kept = whole;
        }
      }
    } else if (EqualsUpper(element, "DIRNODE")) {
      CCmdDir* dir = nullptr;
      if (target != nullptr && open.size() < static_cast<std::size_t>(kMaxDirDepth))
        dir = ReadDirNode(line, &whole);
      if (dir != nullptr) {
        target->PushCNode(dir);
        open.push_back(dir);
        kept = whole;
      } else {
        ++droppedLevels;
      }
    } else {
      kept = LosesNothing(line);
    }
    if (!kept) ++m_droppedLines;
    if (open.empty() && droppedLevels == 0) return;
    // Child lines of the innermost open directory, up to the line that ends it (used up, not
    // parsed) or the end of the file. A directory ended otherwise than by its closing line, or
    // still open at the end, no longer holds the lines the file gave it: each counts.
    for (;;) {
      if (!in.Next(line)) {
        m_droppedLines += static_cast<int>(open.size());
        return;
      }
      const DirectoryEnd end = DirectoryEndOf(line);
      if (end == DirectoryEnd::kNone) break;
      if (end == DirectoryEnd::kOtherLine) ++m_droppedLines;
      if (droppedLevels > 0)
        --droppedLevels;
      else
        open.pop_back();
      if (open.empty() && droppedLevels == 0) return;
    }
  }
}

template <std::size_t KeyCount>
bool CArchive::ReadAttributes(std::string_view line, std::string_view element,
                              const AttributeKey (&keys)[KeyCount], const char* (&texts)[KeyCount],
                              bool& whole) {
  static_assert(KeyCount <= kMostAttributes, "the reader holds the largest attribute table");
  return ReadAttributes(line, element, keys, static_cast<int>(KeyCount), texts, whole);
}

namespace {

void Answer(bool* whole, bool value) {
  if (whole != nullptr) *whole = value;
}

}  // namespace

void CArchive::ReadRootNode(CCmdDir* dir, std::string_view line, bool* whole) {
  static const AttributeKey keys[] = {{"DIRECTION", "0", false}};
  const char* texts[std::size(keys)];
  bool taken = false;
  if (dir != nullptr && ReadAttributes(line, "<ROOTNODE", keys, texts, taken))
    dir->SetParmString(PARM_DIRECTION, texts[0]);
  Answer(whole, taken);
}

CCmdDir* CArchive::ReadDirNode(std::string_view line, bool* whole) {
  static const AttributeKey keys[] = {
      {"NAME", "", true},  {"DIRECTION", "0", true}, {"ICON", "0", false},   {"ICONFILE", "", true},
      {"POSX", "", false}, {"POSY", "", false},      {"HIDELINK", "", false}};
  const char* texts[std::size(keys)];
  bool taken = false;
  Answer(whole, false);
  try {
    if (!ReadAttributes(line, "<DIRNODE", keys, texts, taken)) return nullptr;
    CCmdDir* node =
        new CCmdDir(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
    // A line closed by "/>" says the directory is empty, yet the lines after it are read as its
    // children, as every version has read them: the tree may hold buttons in it that the file
    // put beside it, so the line is not taken in whole.
    Answer(whole, taken && !ClosesItself(line));
    return node;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCmdElem* CArchive::ReadCmdNode(std::string_view line, bool* whole) {
  static const AttributeKey keys[] = {
      {"NAME", "", true},   {"VALUE", "", true},  {"OPTION", "", true},  {"WORK", "", true},
      {"SIZE", "0", false}, {"ICON", "0", false}, {"ICONFILE", "", true}};
  const char* texts[std::size(keys)];
  bool taken = false;
  Answer(whole, false);
  try {
    if (!ReadAttributes(line, "<CMDNODE", keys, texts, taken)) return nullptr;
    CCmdElem* node =
        new CCmdElem(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
    Answer(whole, taken);
    return node;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCmdPlugin* CArchive::ReadPluginNode(std::string_view line, bool* whole) {
  static const AttributeKey keys[] = {{"NAME", "", true},   {"VALUE", "", true},
                                      {"OPTION", "", true}, {"WORK", "", true},
                                      {"SIZE", "0", false}, {"UNO", "0", false}};
  const char* texts[std::size(keys)];
  bool taken = false;
  Answer(whole, false);
  try {
    if (!ReadAttributes(line, "<PLUGINNODE", keys, texts, taken)) return nullptr;
    // A button stored without its plug-in's name is served by the plug-in it is named after.
    if (texts[1][0] == '\0') texts[1] = texts[0];
    CCmdPlugin* node = new CCmdPlugin(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    Answer(whole, taken);
    return node;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Fills `texts` (keyCount entries, pointing into m_texts) with the values of the line's
// attributes for `keys`, or their defaults. False when the line's first blank-separated word is
// not `element` (compared upper-cased).
//
// `whole` answers whether the node takes in everything the line holds, so that writing the tree
// back loses nothing of it: after the element's word every attribute is exactly a key of the
// element followed by ='value' (no apostrophe or equals sign left over), the line ends in its
// closing bracket ">" or "/>" with nothing but blanks after it, no key is given two different
// values (the earlier one would be lost), and no value holds a NUL (the node's text would end
// there). Unknown keys are passed over as ever, but their values are lost, so they make the line
// one read in part. What a node makes of a value (a number, a direction) is the node's own check.
bool CArchive::ReadAttributes(std::string_view line, std::string_view element,
                              const AttributeKey* keys, int keyCount, const char** texts,
                              bool& whole) {
  whole = false;
  std::size_t position = SkipBlanks(line, 0);
  std::size_t end = WordEnd(line, position);
  if (!EqualsUpper(line.substr(position, end - position), element)) return false;

  KeyValue values[kMostAttributes];
  for (int k = 0; k < keyCount; ++k) values[k] = KeyValue(keys[k].defaultText);

  bool takenSoFar = true;
  bool ended = false;
  ForEachAttribute(
      line, end,
      [&](std::string_view, std::string_view key, std::string_view value, AttributeForm form) {
        int found = -1;
        for (int k = 0; k < keyCount && found < 0; ++k) {
          if (EqualsUpper(key, keys[k].name)) found = k;
        }
        if (ended || form == AttributeForm::kOther ||
            (found < 0 && form != AttributeForm::kEnding) ||
            value.find('\0') != std::string_view::npos)
          takenSoFar = false;
        if (EndsLine(form)) ended = true;
        if (found >= 0) values[found].Give(value);
      });
  for (int k = 0; k < keyCount; ++k) {
    if (values[k].LostOne()) takenSoFar = false;
  }
  whole = takenSoFar && ended;

  // Offsets first: the scratch string may move while it grows.
  std::size_t offsets[kMostAttributes];
  m_texts.clear();
  for (int k = 0; k < keyCount; ++k) {
    offsets[k] = m_texts.size();
    const std::string_view text = values[k].Text();
    if (keys[k].unescape)
      AppendUnescaped(m_texts, text);
    else
      m_texts.append(text.data(), text.size());
    m_texts += '\0';
  }
  for (int k = 0; k < keyCount; ++k) texts[k] = m_texts.data() + offsets[k];
  return true;
}
