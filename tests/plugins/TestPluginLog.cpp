// The line format of the recording test plug-in's log (see TestPluginLog.h).
#include "TestPluginLog.h"

#include <cstdio>
#include <cstdlib>

namespace testplugin {

namespace {

// Turns calls into log lines and log lines back into entries. FormatLine joins fields as given, so
// texts must have gone through Quote first; ParseLine walks a line from left to right with one
// position, which ReadValue moves past each value. ParseLog applies it to every line of a text,
// and Calls and CountCalls filter the entries it kept. Each escape that Quote writes has to be
// known to ReadValue, or the line is dropped on reading.
bool IsBareByte(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || byte == '_' || byte == '-' || byte == '+' || byte == '.' ||
         byte == ',' || byte == ':' || byte == '#' || byte == '(' || byte == ')';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a value (bare or quoted) at `pos`; moves `pos` behind it.
bool ReadValue(const std::string& line, std::size_t& pos, std::string* value) {
  value->clear();
  if (pos < line.size() && line[pos] == '"') {
    ++pos;
    while (pos < line.size()) {
      const char c = line[pos++];
      if (c == '"') return true;
      if (c != '\\') {
        value->push_back(c);
        continue;
      }
      if (pos >= line.size()) return false;
      const char e = line[pos++];
      switch (e) {
        case '\\':
          value->push_back('\\');
          break;
        case '"':
          value->push_back('"');
          break;
        case 'r':
          value->push_back('\r');
          break;
        case 'n':
          value->push_back('\n');
          break;
        case 't':
          value->push_back('\t');
          break;
        case 'x': {
          // Both digits must be there before either is read. For \x1f, high is 1 and low is 15,
          // which gives 1 * 16 + 15 = 31.
          if (pos + 2 > line.size()) return false;
          const int high = HexDigit(line[pos]);
          const int low = HexDigit(line[pos + 1]);
          if (high < 0 || low < 0) return false;
          value->push_back(static_cast<char>(high * 16 + low));
          pos += 2;
          break;
        }
        default:
          return false;
      }
    }
    // The line ended before the closing quote.
    return false;
  }
  while (pos < line.size() && line[pos] != ' ') value->push_back(line[pos++]);
  // A bare value may be empty, as in "key=". The space that ends it is left for ParseLine, which
  // expects one before the next field.
  return true;
}

}  // namespace

std::string LogEntry::Arg(const std::string& key, const std::string& fallback) const {
  auto found = args.find(key);
  return found != args.end() ? found->second : fallback;
}

long long LogEntry::IntArg(const std::string& key, long long fallback) const {
  auto found = args.find(key);
  // strtoll would turn an empty text into 0 with `end` on the terminator, which would pass the
  // check below as a number.
  if (found == args.end() || found->second.empty()) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(found->second.c_str(), &end, 0);
  // The whole value must be a number: "12px" stops at 'p' and gives the fallback.
  return end != nullptr && *end == '\0' ? value : fallback;
}

std::string Quote(const std::string& bytes) {
  std::string out = "\"";
  // Unsigned, because bytes from 0x80 up could be negative as plain char and would then pass the
  // test for below 0x20.
  for (unsigned char byte : bytes) {
    switch (byte) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
          out += escaped;
        } else {
          out.push_back(static_cast<char>(byte));
        }
    }
  }
  out += "\"";
  return out;
}

std::string FormatLine(const std::string& plugin, int serial, const std::string& call,
                       const std::vector<std::pair<std::string, std::string>>& args,
                       const std::string* result) {
  std::string line = plugin + " #" + std::to_string(serial) + " " + call;
  for (const auto& arg : args) line += " " + arg.first + "=" + arg.second;
  if (result != nullptr) line += " -> " + *result;
  return line;
}

// The entry is reset first and filled on the way, so after false it may hold the fields read so
// far.
bool ParseLine(const std::string& line, LogEntry* entry) {
  *entry = LogEntry();
  // The first " #" ends the name, so a plug-in name may contain spaces but not this pair.
  std::size_t pos = line.find(" #");
  if (pos == std::string::npos || pos == 0) return false;
  entry->plugin = line.substr(0, pos);
  pos += 2;
  std::size_t digits = pos;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == pos || digits >= line.size() || line[digits] != ' ') return false;
  entry->serial = std::atoi(line.substr(pos, digits - pos).c_str());
  pos = digits + 1;
  while (pos < line.size() && IsBareByte(static_cast<unsigned char>(line[pos]))) {
    entry->call.push_back(line[pos++]);
  }
  if (entry->call.empty()) return false;
  while (pos < line.size()) {
    if (line[pos] != ' ') return false;
    ++pos;
    // After a trailing space `pos` equals the line's size, which compare allows; the search for
    // '=' then fails and the line is refused.
    if (line.compare(pos, 3, "-> ") == 0) {
      pos += 3;
      entry->hasResult = true;
      // The result has to be the last field: "-> 5 x" stops at the space and is refused.
      return ReadValue(line, pos, &entry->result) && pos == line.size();
    }
    const std::size_t equals = line.find('=', pos);
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(pos, equals - pos);
    // The search for '=' can run past a field that has none: "a b=1" yields the key "a b", refused
    // for its space.
    if (key.empty() || key.find(' ') != std::string::npos) return false;
    pos = equals + 1;
    std::string value;
    if (!ReadValue(line, pos, &value)) return false;
    // When a key is repeated, the last value stays.
    entry->args[key] = value;
  }
  return true;
}

std::vector<LogEntry> ParseLog(const std::string& text) {
  std::vector<LogEntry> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end is still read; `start` then moves past the size and ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LogEntry entry;
    if (ParseLine(line, &entry)) entries.push_back(entry);
    start = end + 1;
  }
  return entries;
}

std::vector<LogEntry> Calls(const std::vector<LogEntry>& log, const std::string& call,
                            const std::string& plugin) {
  std::vector<LogEntry> found;
  for (const LogEntry& entry : log) {
    if (entry.call == call && (plugin.empty() || entry.plugin == plugin)) found.push_back(entry);
  }
  return found;
}

int CountCalls(const std::vector<LogEntry>& log, const std::string& call,
               const std::string& plugin) {
  return static_cast<int>(Calls(log, call, plugin).size());
}

}  // namespace testplugin
