// Helpers shared by the command-tree tests: node error log, tree dumps, temporary folders, files.
#include "TestSupport.h"

#include "NodeError.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

// Lets tests see what the command tree did as plain text they can compare. Errors passed to
// ReportNodeError go to stderr and into one list shared by the whole process, which NodeErrors
// hands out by reference; nothing here empties it, so entries stay until a caller clears them.
// DumpTree walks a tree through Dump, which passes strings through Show. TempFolder makes a
// directory that lives as long as the object, and the byte functions read and write files without
// newline translation.
std::vector<std::pair<std::string, std::string>>& NodeErrors() {
  static std::vector<std::pair<std::string, std::string>> errors;
  return errors;
}

namespace cmdlib {

void ReportNodeError(const char* source, const char* text) {
  NodeErrors().emplace_back(source, text);
  // Death tests match this line in the dying process's stderr.
  std::fprintf(stderr, "%s: %s\n", source, text);
  std::fflush(stderr);
}

}  // namespace cmdlib

namespace {

// A null pointer gives (null) without quotes, so it differs from an empty string, shown as ''. The
// two bytes 0x95 0x5C come out as '\x95\x5C'.
std::string Show(const char* text) {
  if (text == nullptr) return "(null)";
  std::string shown = "'";
  for (const char* p = text; *p != '\0'; ++p) {
    // Where char is signed, byte 0x95 would otherwise be negative and print as FFFFFF95, cut off
    // by the small buffer.
    const unsigned char c = static_cast<unsigned char>(*p);
    // The backslash is escaped too, so a backslash in the output always begins a byte code.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", c);
      shown += hex;
    }
  }
  return shown + "'";
}

// Writes one line per node, indented two spaces a level, and descends only into directories. A
// null child keeps a line of its own, so a gap in the list stays visible.
void Dump(const cmdlib::CCmdNode* node, int depth, std::ostringstream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
  if (node == nullptr) {
    out << "(null child)\n";
    return;
  }
  switch (node->GetType()) {
    case CMDTYPE_DIR:
      out << "Dir " << Show(node->GetName()) << " dir=" << node->GetParmInt(PARM_DIRECTION)
          << " icon=" << node->GetParmInt(PARM_ICON)
          << " file=" << Show(node->GetParmString(PARM_ICONFILE))
          << " x=" << node->GetParmInt(PARM_POSX) << " y=" << node->GetParmInt(PARM_POSY)
          << " link=" << node->GetParmInt(PARM_HIDELINK) << " flag=" << node->IsDir() << "\n";
      for (int i = 0; i < node->Size(); ++i) Dump(node->GetCNode(i), depth + 1, out);
      break;
    case CMDTYPE_ELEM:
      out << "Cmd " << Show(node->GetName()) << " value=" << Show(node->GetParmString(PARM_VALUE))
          << " option=" << Show(node->GetParmString(PARM_OPTION))
          << " work=" << Show(node->GetParmString(PARM_WORK))
          << " size=" << node->GetParmInt(PARM_SIZE) << " icon=" << node->GetParmInt(PARM_ICON)
          << " file=" << Show(node->GetParmString(PARM_ICONFILE)) << " flag=" << node->IsDir()
          << "\n";
      break;
    case CMDTYPE_PLUGIN:
      out << "Plugin " << Show(node->GetName())
          << " value=" << Show(node->GetParmString(PARM_VALUE))
          << " option=" << Show(node->GetParmString(PARM_OPTION))
          << " work=" << Show(node->GetParmString(PARM_WORK))
          << " size=" << node->GetParmInt(PARM_SIZE) << " uno=" << node->GetParmInt(PARM_UNO)
          << " flag=" << node->IsDir() << "\n";
      break;
    default:
      out << "unknown type " << node->GetType() << "\n";
      break;
  }
}

}  // namespace

std::string DumpTree(const cmdlib::CCmdNode* node) {
  std::ostringstream out;
  Dump(node, 0, out);
  return out.str();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFolder::TempFolder() {
  // Keeps two folders of one process apart even when the clock returns the same stamp for both.
  static std::atomic<unsigned> serial{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  m_path = std::filesystem::temp_directory_path() /
           ("tavrin-cmdtree-" + std::to_string(stamp) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal is not thrown; an exception leaving a destructor would
  // end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

// Only joins the path and creates nothing; an absolute name would replace the folder.
std::string TempFolder::File(const char* name) const {
  return (m_path / name).string();
}
