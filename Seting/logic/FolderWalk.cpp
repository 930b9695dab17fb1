// Turns a folder tree into command-tree nodes: sub-folders become panels, files commands.
#include "FolderWalk.h"

#include "CmdDir.h"
#include "CmdElem.h"
#include "ImportPath.h"

#include <memory>

namespace seting {

namespace {

// Joined to the folder, an empty name or "." would lead back to the same folder and ".." to its
// parent, so the recursion would revisit folders it is already in.
bool IsDotEntry(const std::string& name) {
  return name.empty() || name == "." || name == "..";
}

}  // namespace

void FolderWalk::WalkFolder(const std::string& folder, cmdlib::CCmdDir* node) {
  if (node == nullptr) return;
  // Sub-folders passed this test in SubFolderPath; here it catches the folder the caller starts
  // with.
  if (!CanList(folder)) {
    m_leftOut.push_back(folder);
    return;
  }
  std::vector<FolderEntry> entries;
  if (!m_lister.List(ListPattern(folder), entries)) return;

  for (const FolderEntry& entry : entries) {
    if (IsDotEntry(entry.name)) continue;
    // Only labels and left-out paths use this text. Paths to open are built from entry.name, the
    // name the file calls accept.
    const std::string& shown = entry.shownName.empty() ? entry.name : entry.shownName;
    std::string path;
    if (entry.isFolder && !entry.isLink) {
      if (!SubFolderPath(folder, entry.name, path)) {
        m_leftOut.push_back(folder + shown + '\\');
        continue;
      }
      cmdlib::CCmdDir* existing = PanelFor(node, entry);
      if (existing != nullptr) {
        WalkFolder(path, existing);
        continue;
      }
      // Filled before it is appended, so a panel never holds a half-built sub-panel.
      std::unique_ptr<cmdlib::CCmdDir> panel(NewFolderNode(shown));
      // Noted before the walk moves on, so that a later listing with the same long name finds this
      // panel. The key is the panel's address, which release() leaves unchanged.
      if (!entry.longName.empty()) m_longNames[panel.get()] = entry.longName;
      WalkFolder(path, panel.get());
      node->PushCNode(panel.release());
      continue;
    }
    // Linked folders come here as well as files. They are never listed, so their path needs no
    // room for "*.*".
    if (!FilePath(folder, entry.name, path)) {
      m_leftOut.push_back(folder + shown);
      continue;
    }
    node->PushCNode(NewFileNode(shown, path));
  }
}

// The two kinds of name never match each other: a panel noted in m_longNames is compared by its
// long name alone, so a plain folder that equals its label still gets a panel of its own.
cmdlib::CCmdDir* FolderWalk::PanelFor(cmdlib::CCmdDir* node, const FolderEntry& entry) const {
  const int count = node->Size();
  for (int i = 0; i < count; ++i) {
    cmdlib::CCmdNode* child = node->GetCNode(i);
    if (child == nullptr || !child->IsDir()) continue;
    const auto made = m_longNames.find(child);
    const bool same = entry.longName.empty()
                          ? made == m_longNames.end() && child->GetName() != nullptr &&
                                entry.name == child->GetName()
                          : made != m_longNames.end() && made->second == entry.longName;
    if (same) return static_cast<cmdlib::CCmdDir*>(child);
  }
  return nullptr;
}

// Compares labels only and ignores m_longNames, unlike PanelFor, so it can also return a panel
// made for a long name.
cmdlib::CCmdDir* FolderWalk::FindDir(cmdlib::CCmdDir* node, const std::string& name) {
  if (node == nullptr) return nullptr;
  int count = node->Size();
  for (int i = 0; i < count; ++i) {
    cmdlib::CCmdNode* child = node->GetCNode(i);
    if (child == nullptr || !child->IsDir()) continue;
    const char* childName = child->GetName();
    if (childName != nullptr && name == childName) return static_cast<cmdlib::CCmdDir*>(child);
  }
  return nullptr;
}

cmdlib::CCmdDir* FolderWalk::NewRoot() {
  return new cmdlib::CCmdDir("ROOT", "0", "0", "", "", "", "");
}

cmdlib::CCmdDir* FolderWalk::NewFolderNode(const std::string& name) {
  return new cmdlib::CCmdDir(name.c_str(), "0", "0", "", "", "", "");
}

cmdlib::CCmdElem* FolderWalk::NewFileNode(const std::string& name, const std::string& path) {
  return new cmdlib::CCmdElem(name.c_str(), path.c_str(), "", "", "NORMAL", "0", "");
}

}  // namespace seting
