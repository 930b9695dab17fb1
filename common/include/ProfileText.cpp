// Reading a settings file once as text, for the values the profile functions read the same way.
#include "ProfileText.h"

#include <climits>
#include <cstring>

// Parses the bytes of a settings file into sections and entries, and answers lookups from that
// copy or, where the copy's answer is unsure, through a reader callback. Parse fills the section
// list that Find searches, so it must have returned true first. ProfileTextValue joins the two
// routes: it asks Find, and turns to ReadWholeProfileValue with its growing buffer for what the
// copy cannot settle. ProfileReadLimit derives a bound for that growth from the file's size.
bool IsProfileBlank(char c) {
  return (c >= '\t' && c <= '\r') || c == ' ' || c == '\x1A';
}

std::string UnquotedProfileValue(const std::string& stored) {
  // The size test keeps a lone quote, which is its own front and back, as it stands; a bare pair
  // gives an empty text.
  if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') &&
      stored.back() == stored.front()) {
    return stored.substr(1, stored.size() - 2);
  }
  return stored;
}

namespace {

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsProfileBlank(text[begin])) ++begin;
  while (end > begin && IsProfileBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool CProfileText::Parse(const std::string& bytes) {
  // Drops an earlier parse at once; a false return further down can still leave sections read so
  // far.
  m_sections.clear();
  if (bytes.size() >= 2 &&
      ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    return false;
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return false;
  if (bytes.find('\0') != std::string::npos) return false;
  // A carriage return that does not end a line is taken differently by different readers.
  for (std::size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', cr + 1)) {
    if (cr + 1 >= bytes.size() || bytes[cr + 1] != '\n') return false;
  }

  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = Trim(bytes.substr(at, end - at));
    // Steps over one byte: after "\r\n" the next line starts at the '\n', comes out empty and is
    // skipped.
    at = end + 1;
    if (line.empty()) continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string::npos) return false;
      const std::string name = line.substr(1, close - 1);
      if (name != Trim(name)) return false;
      for (const Section& section : m_sections) {
        if (SameName(section.name, name)) return false;
      }
      m_sections.push_back(Section{name, {}});
      continue;
    }
    if (m_sections.empty()) continue;  // lines before the first section belong to none
    const std::size_t equals = line.find('=');
    Entry entry;
    // Without '=', `equals` is npos and the whole line becomes the key.
    entry.key = Trim(line.substr(0, equals));
    entry.hasEquals = equals != std::string::npos;
    if (entry.hasEquals) entry.value = Trim(line.substr(equals + 1));
    m_sections.back().entries.push_back(entry);
  }
  return true;
}

CProfileText::Lookup CProfileText::Find(const std::string& section, const std::string& key,
                                        std::string* value) const {
  for (const Section& candidate : m_sections) {
    if (!SameName(candidate.name, section)) continue;
    const Entry* found = nullptr;
    for (const Entry& entry : candidate.entries) {
      if (!SameName(entry.key, key)) continue;
      // The scan goes on after a match, since only the section's end proves the key is there once.
      if (found) return Lookup::kUnsure;
      found = &entry;
    }
    if (!found) return Lookup::kMissing;
    if (!found->hasEquals) return Lookup::kUnsure;
    if (value) *value = found->value;
    return Lookup::kFound;
  }
  return Lookup::kMissing;
}

bool CProfileText::PlainInt(const std::string& value, int* out) {
  std::size_t at = 0;
  bool negative = false;
  if (at < value.size() && (value[at] == '-' || value[at] == '+')) {
    negative = value[at] == '-';
    ++at;
  }
  // Ten digits are enough for 2147483647 and cannot overflow the long long; longer runs are
  // refused even when leading zeros make them small.
  if (at == value.size() || value.size() - at > 10) return false;
  long long number = 0;
  for (; at < value.size(); ++at) {
    if (value[at] < '0' || value[at] > '9') return false;
    number = number * 10 + (value[at] - '0');
  }
  if (negative) number = -number;
  // Checked after the sign is applied, so -2147483648 passes and 2147483648 does not.
  if (number < INT_MIN || number > INT_MAX) return false;
  if (out) *out = static_cast<int>(number);
  return true;
}

bool CProfileText::PlainText(const std::string& value) {
  for (char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte < 0x20 && c != '\t')) return false;
  }
  return true;
}

bool ReadWholeProfileValue(const ProfileValueReader& read, std::size_t limit, std::string* value) {
  value->clear();
  // Three bytes is the least size at which an answer, the empty one, can pass the `reported + 2 <
  // size` test.
  if (limit < 3) limit = 3;
  std::size_t size = kFirstProfileReadSize < limit ? kFirstProfileReadSize : limit;
  // The bytes the value has at least, once a buffer did not hold it.
  std::size_t atLeast = 0;
  while (true) {
    std::vector<char> buffer(size, '\0');
    const std::size_t reported = read(buffer.data(), size);
    // With 1024 bytes, a reported 1021 is taken, while 1022 or more means another round.
    if (reported + 2 < size) {
      const void* end = std::memchr(buffer.data(), '\0', reported);
      const std::size_t length =
          end ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer.data()) : reported;
      if (length < atLeast) return false;
      value->assign(buffer.data(), length);
      return true;
    }
    atLeast = size - 2;
    if (size >= limit) return false;
    // Doubles without passing the limit, and ends exactly on it: a limit of 3000 gives 1024, 2048,
    // 3000.
    size = size <= limit / 2 ? size * 2 : limit;
  }
}

std::size_t ProfileReadLimit(unsigned long long fileSize) {
  constexpr std::size_t kFloor = 65536;
  // The profile functions take their buffer's size as a 32-bit count.
  constexpr unsigned long long kCeiling = 0x7FFFFFFF;
  // Comparing with half the ceiling first keeps the doubling from overflowing; files under 32767
  // bytes end up at the floor.
  const unsigned long long limit = fileSize < kCeiling / 2 ? 2 * fileSize + 2 : kCeiling;
  return limit > kFloor ? static_cast<std::size_t>(limit) : kFloor;
}

bool ProfileTextValue(const CProfileText* parsed, const std::string& section,
                      const std::string& key, const std::string& fallback,
                      const ProfileValueReader& read, std::size_t limit, std::string* value) {
  if (parsed) {
    std::string stored;
    switch (parsed->Find(section, key, &stored)) {
      case CProfileText::Lookup::kMissing:
        *value = fallback;
        return true;
      case CProfileText::Lookup::kFound:
        // Text with other bytes leaves the switch and is read again through `read`, as an unsure
        // key is.
        if (CProfileText::PlainText(stored)) {
          *value = UnquotedProfileValue(stored);
          return true;
        }
        break;
      case CProfileText::Lookup::kUnsure:
        break;
    }
  }
  if (ReadWholeProfileValue(read, limit, value)) return true;
  *value = fallback;
  return false;
}
