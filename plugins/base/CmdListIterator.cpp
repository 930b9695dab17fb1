// The flat view of a command tree (see CmdListIterator.h).
#include "CmdListIterator.h"

#include "CmdNode.h"

namespace {

// A panel nested deeper than this is not walked further: the data file cannot hold such a tree,
// and a cycle in a damaged one must not exhaust the stack.
constexpr int kMaxDepth = 256;

const char* NameOf(const cmdlib::CCmdNode* node) {
  const char* name = node->GetName();
  return name != nullptr ? name : "";
}

}  // namespace

CCmdListIterator::CCmdListIterator() : m_entries(), m_cursor(-1), m_root(nullptr) {}

CCmdListIterator::~CCmdListIterator() {}

bool CCmdListIterator::Build(cmdlib::CCmdNode* root) {
  m_root = root;
  m_entries.clear();
  if (root != nullptr) {
    if (root->IsDir()) {
      Walk(root, std::string(), 0);
    } else {
      Add(std::string(NameOf(root)) + '\t', root);
    }
  }
  m_cursor = 0;
  return true;
}

void CCmdListIterator::Walk(cmdlib::CCmdNode* directory, const std::string& prefix, int depth) {
  if (depth >= kMaxDepth) return;
  // Only panels are asked for their children: the other nodes answer with an error box.
  for (int i = 0; i < directory->Size(); ++i) {
    cmdlib::CCmdNode* child = directory->GetCNode(i);
    if (child == nullptr) continue;
    const std::string path = prefix + NameOf(child);
    Add(path, child);
    if (child->IsDir()) Walk(child, path + '\t', depth + 1);
  }
}

cmdlib::CCmdNode* CCmdListIterator::Find(const std::string& path) const {
  return NodeAt(IndexOf(path));
}

int CCmdListIterator::IndexOf(const std::string& path) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].first == path) return static_cast<int>(i);
  }
  return -1;
}

cmdlib::CCmdNode* CCmdListIterator::NodeAt(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return m_entries[static_cast<std::size_t>(i)].second;
}

std::string CCmdListIterator::PathAt(int i) const {
  if (i < 0 || i >= Count()) return std::string();
  return m_entries[static_cast<std::size_t>(i)].first;
}

std::vector<std::string> CCmdListIterator::PathList() const {
  std::vector<std::string> paths;
  paths.reserve(m_entries.size());
  for (const auto& entry : m_entries) paths.push_back(entry.first);
  return paths;
}

cmdlib::CCmdNode* CCmdListIterator::Current() const {
  return NodeAt(m_cursor);
}

void CCmdListIterator::Advance() {
  if (m_cursor < Count()) ++m_cursor;
}

void CCmdListIterator::Add(const std::string& path, cmdlib::CCmdNode* node) {
  m_entries.emplace_back(path, node);
}
