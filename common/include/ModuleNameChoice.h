// Which name a program or plug-in gives its own file in the ANSI code page: never one the code
// page holds only by best fit, which would name another file (a folder "Jurgen" for "Jürgen").
#pragma once

#include <functional>
#include <string>

enum class ModuleNameSource {
  kLongName,   // the name as the system gives it
  kShortName,  // its short (8.3) form
  kNone,       // neither can be named exactly: the module's files are out of reach
};

struct ModuleNameChoice {
  ModuleNameSource source = ModuleNameSource::kNone;
  std::string name;  // in the code page; empty with kNone
};

// Converts a UTF-16 name into the code page. Answers false when the code page cannot hold every
// character of it as it is (the conversion would substitute or best-fit one).
using ExactCodePageConversion = std::function<bool(const std::wstring& wide, std::string* bytes)>;

// The long name when the code page holds it exactly, else the short name when there is one and
// the code page holds that exactly, else none. An empty name stands for "the system gave none".
ModuleNameChoice ChooseModuleName(const std::wstring& longName, const std::wstring& shortName,
                                  const ExactCodePageConversion& convert);
