// Data files whose directories a hand edit or another tool ended in the wrong place, each with
// what the reader makes of it: shared by the reader's tests and the launcher's end-to-end test.
#pragma once

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace damagedshapes {

inline cmdlib::CCmdElem* Button(const char* name) {
  return new cmdlib::CCmdElem(name, "C:\\windows\\notepad.exe", "", "", "Normal", "0", "");
}

inline cmdlib::CCmdDir* Folder(const char* name,
                               std::initializer_list<cmdlib::CCmdNode*> children) {
  auto* folder = new cmdlib::CCmdDir(name, "Down", "0", "", "-1", "-1", "Linkage");
  for (cmdlib::CCmdNode* child : children) folder->PushCNode(child);
  return folder;
}

// The file the writer makes of a root turned `direction` holding `children`.
inline std::string Written(std::initializer_list<cmdlib::CCmdNode*> children,
                           const char* direction = "Left") {
  cmdlib::CCmdDir root("Dir1", direction, "0", "", "", "", "");
  for (cmdlib::CCmdNode* child : children) root.PushCNode(child);
  return CArchive().FormatTree(&root);
}

// A { B { b1, b2 }, a1 }, top, as the launcher writes it.
inline std::string Sample() {
  return Written(
      {Folder("A", {Folder("B", {Button("b1"), Button("b2")}), Button("a1")}), Button("top")});
}

// `bytes` with its first `from` replaced by `to`; empty when `from` is not there, so that a
// case whose edit went astray fails instead of testing the sample.
inline std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
  const std::size_t at = bytes.find(from);
  if (at == std::string::npos) return std::string();
  return bytes.replace(at, from.size(), to);
}

struct Case {
  const char* what;
  std::string bytes;
  // Lines whose content or place the tree read does not hold.
  int dropped;
  // The tree read, as the writer writes it back.
  std::string written;
};

inline std::vector<Case> Cases() {
  const std::string sample = Sample();
  const std::string closingB = "  </DirNode>\r\n  <CmdNode name='a1'";
  // B's closing line, kept inside B by the byte order, takes a1 and A's closing line into B;
  // top falls into A, left open at the end.
  const auto bTakesTheRest = [] {
    return Written(
        {Folder("A", {Folder("B", {Button("b1"), Button("b2"), Button("a1")}), Button("top")})});
  };
  std::string lfCr;
  for (char c : sample) {
    if (c == '\r') continue;
    lfCr += c;
    if (c == '\n') lfCr += '\r';
  }
  const std::string selfClosedE =
      "  <DirNode Name='E' Direction='Down' Icon='0' IconFile='' PosX='-1' PosY='-1' "
      "HideLink='Linkage' />\r\n";
  return {
      {"a closing line with a trailing blank",
       Replaced(sample, closingB, "  </DirNode> \r\n  <CmdNode name='a1'"), 2, bTakesTheRest()},
      {"a closing line at column 0",
       Replaced(sample, closingB, "</DirNode>\r\n  <CmdNode name='a1'"), 2, bTakesTheRest()},
      {"a closing line in lower case",
       Replaced(sample, closingB, "  </dirnode>\r\n  <CmdNode name='a1'"), 2, bTakesTheRest()},
      // The blank line ends B, b2 moves up into A, B's closing line ends A, a1 moves to the root
      // and A's closing line is left over there.
      {"a blank line inside a nested directory",
       Replaced(sample, "\r\n  <CmdNode name='b2'", "\r\n\r\n  <CmdNode name='b2'"), 2,
       Written({Folder("A", {Folder("B", {Button("b1")}), Button("b2")}), Button("a1"),
                Button("top")})},
      {"lines ended by LF CR", lfCr, 0, sample},
      {"a missing closing line",
       Replaced(sample, "  </DirNode>\r\n  <CmdNode name='top'", "  <CmdNode name='top'"), 1,
       Written({Folder("A",
                       {Folder("B", {Button("b1"), Button("b2")}), Button("a1"), Button("top")})})},
      // The tab-indented b2 ends B and is lost; the closing lines after it end A and nothing.
      {"a tab-indented line ending a directory",
       Replaced(sample, "  <CmdNode name='b2'", "\t<CmdNode name='b2'"), 2,
       Written({Folder("A", {Folder("B", {Button("b1")})}), Button("a1"), Button("top")})},
      {"a second root line",
       Replaced(sample, "<RootNode Direction='Left' >\r\n",
                "<RootNode Direction='Left' >\r\n<RootNode Direction='Up' >\r\n"),
       1,
       Written(
           {Folder("A", {Folder("B", {Button("b1"), Button("b2")}), Button("a1")}), Button("top")},
           "Up")},
      // B's line says B is empty, so b1 and b2 belong to A and the closing line after them ends
      // A; the reader opens B as ever, and that line ends B.
      {"a self-closed directory line with a closing line after it",
       Replaced(sample, "' >\r\n  <CmdNode name='b1'", "' />\r\n  <CmdNode name='b1'"), 1, sample},
      // E takes top and stays open to the end of the file.
      {"a self-closed directory line with no closing line after it",
       Replaced(sample, "  <CmdNode name='top'", selfClosedE + "  <CmdNode name='top'"), 2,
       Written({Folder("A", {Folder("B", {Button("b1"), Button("b2")}), Button("a1")}),
                Folder("E", {Button("top")})})},
  };
}

}  // namespace damagedshapes
