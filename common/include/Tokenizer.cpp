// Splits a text into words at a set of single delimiter bytes, used like an iterator.
#include "Tokenizer.h"

#include <climits>

CTokenizer::CTokenizer(const char* delimiters)
    : m_delimiters(delimiters != nullptr ? delimiters : ""), m_start(-1), m_end(-1) {}

void CTokenizer::Begin(const std::string& text) {
  m_text = text;
  m_end = 0;
  Next();
}

void CTokenizer::Next() {
  // Positions are ints; a text too long for them has no further words rather than wrong ones.
  if (m_end < 0 || m_text.size() > static_cast<std::string::size_type>(INT_MAX)) {
    m_start = -1;
    m_end = -1;
    return;
  }
  const std::string::size_type first =
      m_text.find_first_not_of(m_delimiters, static_cast<std::string::size_type>(m_end));
  if (first == std::string::npos) {
    m_start = -1;
    m_end = -1;
    return;
  }
  const std::string::size_type last = m_text.find_first_of(m_delimiters, first);
  m_start = static_cast<int>(first);
  m_end = last == std::string::npos ? -1 : static_cast<int>(last);
  m_token.assign(m_text, first, last == std::string::npos ? std::string::npos : last - first);
}

CTokenizer CTokenizer::operator++(int) {
  CTokenizer before(*this);
  Next();
  return before;
}

bool CTokenizer::operator!=(const CTokenizer& other) const {
  return !(m_start == other.m_start && m_end == other.m_end);
}
