// The line format of the recording test plug-in's log, shared by the plug-in (writing) and the
// tests (reading). Window-free.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testplugin {

// One line of the log:
//   <plugin> #<serial> <call>[ <key>=<value>]...[ -> <result>]
// plugin: the library's ProductName; serial: the object's number within one load of the library
// (1, 2, ...), 0 for calls on the library (Load, TvPlugin_CreateInstance, TvPlugin_UnLoad,
// Unload). A value is a bare token (numbers, 0x... handles, l,t,r,b rectangles, null) or a
// quoted text in which \\, \", \r, \n, \t and \xNN (other bytes below 0x20, and 0x7F) are escaped
// byte by byte; Shift_JIS bytes stay as they are, so a trail byte 0x5C is written \\ as well.
struct LogEntry {
  std::string plugin;
  int serial = 0;
  std::string call;
  std::map<std::string, std::string> args;  // unescaped values
  bool hasResult = false;
  std::string result;  // unescaped

  // The value of `key`, or `fallback` when the line has none.
  std::string Arg(const std::string& key, const std::string& fallback = std::string()) const;
  // The value of `key` read as a decimal or 0x-hexadecimal number, or `fallback`.
  long long IntArg(const std::string& key, long long fallback = 0) const;
  bool Has(const std::string& key) const { return args.count(key) != 0; }
};

// A quoted, escaped text value.
std::string Quote(const std::string& bytes);
// The line for a call, without line end; the values in `args` are written as they are (the
// caller quotes texts), in their order.
std::string FormatLine(const std::string& plugin, int serial, const std::string& call,
                       const std::vector<std::pair<std::string, std::string>>& args,
                       const std::string* result);
// Reads one line (without line end); false for a line that is not in the format.
bool ParseLine(const std::string& line, LogEntry* entry);
// Every well-formed line of a log's text (CR LF or LF line ends).
std::vector<LogEntry> ParseLog(const std::string& text);

// The entries of `log` whose call is `call` (and, when `plugin` is not empty, of that plug-in).
std::vector<LogEntry> Calls(const std::vector<LogEntry>& log, const std::string& call,
                            const std::string& plugin = std::string());
// How many entries `Calls` would answer.
int CountCalls(const std::vector<LogEntry>& log, const std::string& call,
               const std::string& plugin = std::string());

}  // namespace testplugin
