// Reader and writer of the data file that stores a command tree, one line per node.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace cmdlib {
class CCmdDir;
class CCmdElem;
class CCmdNode;
class CCmdPlugin;
}  // namespace cmdlib

// Made on the stack around one Write or Read call. The file is Shift_JIS bytes as the nodes hold
// them, one node per line, CR LF line ends, and no line end after the last line "</RootNode>".
//
// Values are escaped so that everything the writer writes reads back unchanged: an apostrophe is
// "&quot;", an equals sign "&equal;", CR and LF are "&#13;" and "&#10;" (so a value never splits
// a line), and an ampersand is written as "&amp;" only where the text after it would otherwise be
// read as one of these entities. Every other byte is written as it is, so a file holding no such
// texts is byte for byte what older versions wrote and read.
class CArchive {
 public:
  // Directories deeper than this below the directory being filled are refused by the reader
  // (their lines are read and dropped), so that recursive walks over a tree that came from a
  // file (writer, Clone, destructors) stay far from the end of the stack.
  static constexpr int kMaxDirDepth = 64;

  // The lines of one data file held in memory; a DirNode line reads its children from it.
  class LineSource {
   public:
    explicit LineSource(std::string_view bytes);
    // The next line without its line end: LF, CR LF, CR alone (the CRs right before an LF all
    // belong to its line end), or LF CR (an LF with no CR before it takes one CR after it); a
    // last line without a line end counts. False at the end.
    bool Next(std::string_view& line);

   private:
    std::string_view m_bytes;
    std::size_t m_position;
    // The first LF at or after m_position (m_bytes.size() when there is none), found once for
    // all the lines before it that end in CR alone.
    std::size_t m_lineFeed;
    // Where the last run of CRs met ends (the first byte after it that is no CR).
    std::size_t m_crRunEnd;
  };

  // Whether `line` is a declaration "<?...?>" standing alone, blanks and tabs around it allowed.
  static bool IsDeclaration(std::string_view line);
  // Whether `line` is a directory's closing line "</DirNode>" once the blanks and tabs around it
  // and letter case are set aside. Whether it ends a directory where it stands is the byte order
  // the reader keeps (see GetDroppedLines).
  static bool IsClosingLine(std::string_view line);

  // Whether a node line ends in the closing bracket "/>", as the reader gathers the line's words
  // into attributes: the last bracket that ends them (">" or "/>", alone or right after a value's
  // closing apostrophe, blanks and tabs after it allowed) is "/>". A "/>" inside a value, as in
  // Name='a />', is part of the value and closes nothing.
  static bool ClosesItself(std::string_view line);

  // What one key of a node line ends with when the line gives it any number of values, as the
  // reader takes them: an empty value keeps what the key holds (its default, or an earlier
  // value), and a later value replaces an earlier one, which is lost unless the two are the same.
  class KeyValue {
   public:
    explicit KeyValue(std::string_view defaultText = std::string_view()) : m_text(defaultText) {}
    void Give(std::string_view value);
    // The last value given that was not empty, or the default.
    std::string_view Text() const { return m_text; }
    // Whether a value given replaced a different one, which the node then does not hold.
    bool LostOne() const { return m_lostOne; }

   private:
    std::string_view m_text;
    bool m_given = false;
    bool m_lostOne = false;
  };

  CArchive();
  virtual ~CArchive();

  // Writes the whole tree below `root` to `path`, replacing the file only once the new one is
  // complete; on any failure the old file stays as it was. Reports nothing (see TryWrite).
  void Write(cmdlib::CCmdDir* root, std::string path);
  // Write with its outcome: true when `path` now holds the whole new file.
  bool TryWrite(cmdlib::CCmdDir* root, const std::string& path);
  // The bytes Write puts in the file.
  std::string FormatTree(cmdlib::CCmdDir* root);
  // Appends the lines of every child of `dir`, recursing into directories.
  void WriteChildren(cmdlib::CCmdNode* dir, std::string& out);

  static std::string EscapeValue(std::string text);
  static std::string UnescapeValue(std::string text);

  // Appends the tree stored in `path` to `root`. True when the file was read to its end; false
  // when it cannot be opened, is empty (nothing added), or a read failed part way (the complete
  // lines read before the failure are added). Never creates a file, never shows a message.
  // A true result does not mean the tree holds all the file held: ask GetDroppedLines.
  bool Read(cmdlib::CCmdDir* root, std::string path);
  // Whether the last Read could open its file: false means nothing of it was read.
  bool Opened() const { return m_opened; }
  // Read over a stream opened for binary reading (the caller keeps and closes it).
  bool ReadStream(cmdlib::CCmdDir* root, std::FILE* file);
  // Read's parser over bytes already in memory; false only when there are none.
  bool ReadBuffer(cmdlib::CCmdDir* root, std::string_view bytes);
  // Parses one line into `parent`; for a DirNode line also reads the directory's child lines
  // from `in`. A null `parent` parses and drops (the children of a refused DirNode line).
  void ReadLine(std::string_view line, cmdlib::CCmdDir* parent, LineSource& in);

  // The lines met by the last Read or ReadBuffer (and the ReadLine calls since) whose content
  // or place the tree does not hold, so that writing the tree back would lose it or move it:
  // - a line of an unknown element, or of a node refused by its own check;
  // - every line of a refused or too deep directory;
  // - a node or root line the node did not take in whole (see ReadAttributes: cut off before
  //   its closing '>', an apostrophe missing or left over, an unknown key, a key given two
  //   values, a NUL, text after the bracket), anything unreadable (another encoding);
  // - a line that ended a directory without being its closing line (an empty line, one indented
  //   otherwise than by two blanks, a cut-off closing line), and a directory still open at the
  //   end of the file;
  // - a closing line that ended no directory where it stands (one the byte order keeps inside
  //   the directory, such as "</DirNode>" at the line start, or one with no directory open);
  // - a root line that replaces a direction already given (a second one at the top, or one
  //   among a directory's lines);
  // - a directory line that closes itself (see ClosesItself): it says the directory is empty,
  //   yet the lines after it are read as its children up to a line that ends it.
  // Blank lines outside directories, a declaration alone and "</RootNode>" alone drop nothing.
  int GetDroppedLines() const { return m_droppedLines; }

  // The line parsers answer in `whole` (when given) whether the node or directory took in
  // everything the line holds (see ReadAttributes); false when it made nothing, and for a
  // directory line that closes itself.
  void ReadRootNode(cmdlib::CCmdDir* dir, std::string_view line, bool* whole = nullptr);
  // Each builds a new node owned by the caller, or answers null when the line's element check
  // fails or the node cannot be allocated.
  cmdlib::CCmdDir* ReadDirNode(std::string_view line, bool* whole = nullptr);
  cmdlib::CCmdElem* ReadCmdNode(std::string_view line, bool* whole = nullptr);
  cmdlib::CCmdPlugin* ReadPluginNode(std::string_view line, bool* whole = nullptr);

 private:
  struct AttributeKey;
  // One text for each key of the element's attribute table; `whole` tells whether the line
  // was taken in whole.
  template <std::size_t KeyCount>
  bool ReadAttributes(std::string_view line, std::string_view element,
                      const AttributeKey (&keys)[KeyCount], const char* (&texts)[KeyCount],
                      bool& whole);
  bool ReadAttributes(std::string_view line, std::string_view element, const AttributeKey* keys,
                      int keyCount, const char** texts, bool& whole);

  // Scratch space for the NUL-terminated attribute texts handed to the node constructors,
  // reused from line to line.
  std::string m_texts;
  int m_droppedLines = 0;
  bool m_opened = false;
  // Whether the file being read gave the top directory a root line already.
  bool m_rootLineRead = false;
};
