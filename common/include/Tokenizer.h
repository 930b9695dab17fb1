// Splits a text into words at a set of single delimiter bytes, used like an iterator.
#pragma once

#include <string>

// A word is a maximal run of bytes that are not delimiters: runs of delimiters count as one
// separator, leading and trailing ones are skipped, and no word is empty. Every delimiter set in
// use is made of bytes below 0x40, which are never the second byte of a Shift_JIS character, so
// splitting byte by byte never cuts a character.
//
// Use: store the text, set end to 0 and call Next (Begin does all three); while the tokenizer
// compares unequal to an end marker (any tokenizer with start and end -1, such as a freshly made
// one), GetToken is the current word.
class CTokenizer {
 public:
  explicit CTokenizer(const char* delimiters);

  void SetText(const std::string& text) { m_text = text; }
  void SetStart(int start) { m_start = start; }
  void SetEnd(int end) { m_end = end; }
  // Stores `text` and moves to its first word.
  void Begin(const std::string& text);

  // Moves to the next word; at the end start and end become -1 and the token keeps its text.
  void Next();
  // Returns the tokenizer as it was, then moves this one on.
  CTokenizer operator++(int);
  // True unless start and end both equal the other's.
  bool operator!=(const CTokenizer& other) const;

  const std::string& GetToken() const { return m_token; }
  const std::string& operator*() const { return m_token; }
  const std::string& GetText() const { return m_text; }
  const std::string& GetDelimiters() const { return m_delimiters; }
  int GetStart() const { return m_start; }
  int GetEnd() const { return m_end; }

 private:
  std::string m_text;
  std::string m_delimiters;
  std::string m_token;
  // Index of the current word's first byte; -1 when no word is left.
  int m_start;
  // Index of the delimiter that ends the current word; -1 when it runs to the end of the text
  // or no word is left.
  int m_end;
};
