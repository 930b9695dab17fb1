// Abstract node of the command tree: name handling and the check of the layout shared with
// plug-ins.
#include "CmdNode.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace cmdlib {

namespace {

char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

// offsetof on a class with virtual operations is outside the standard, but GCC and Clang compute
// it exactly for a class without virtual bases, which is what makes this a real compile-time check
// of the contract on each architecture the file is built for.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
struct CCmdNode::LayoutCheck {
  static_assert(offsetof(CCmdNode, m_name) == sizeof(void*),
                "the name pointer must follow the table pointer");
  static_assert(offsetof(CCmdNode, m_dirFlag) == 2 * sizeof(void*),
                "the directory flag must follow the name pointer");
  static_assert(sizeof(int) == 4, "the directory flag is a 32-bit int");
#if defined(__i386__) || defined(_M_IX86)
  static_assert(offsetof(CCmdNode, m_name) == 4 && offsetof(CCmdNode, m_dirFlag) == 8,
                "i686 layout: name at 4, flag at 8");
#elif defined(__x86_64__) || defined(_M_X64)
  static_assert(offsetof(CCmdNode, m_name) == 8 && offsetof(CCmdNode, m_dirFlag) == 16,
                "x86_64 layout: name at 8, flag at 16");
#endif
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

CCmdNode::CCmdNode() : m_name(nullptr), m_dirFlag(0) {}

CCmdNode::CCmdNode(const CCmdNode& other) : m_name(CopyText(other.m_name)), m_dirFlag(0) {}

CCmdNode::~CCmdNode() {
  delete[] m_name;
}

int CCmdNode::GetType() const {
  return CMDTYPE_NODE;
}

void CCmdNode::SetName(const char* name) {
  // Copy first: `name` may be the node's own name.
  char* copy = CopyText(name);
  delete[] m_name;
  m_name = copy;
}

}  // namespace cmdlib
