// Which name a program or plug-in gives its own file in the ANSI code page.
#include "ModuleNameChoice.h"

#include <utility>

namespace {

bool ConvertsExactly(const std::wstring& wide, const ExactCodePageConversion& convert,
                     std::string* bytes) {
  if (wide.empty() || !convert) return false;
  std::string converted;
  if (!convert(wide, &converted) || converted.empty()) return false;
  // A name the file calls would cut short is no name of this file.
  if (converted.find('\0') != std::string::npos) return false;
  *bytes = std::move(converted);
  return true;
}

}  // namespace

ModuleNameChoice ChooseModuleName(const std::wstring& longName, const std::wstring& shortName,
                                  const ExactCodePageConversion& convert) {
  ModuleNameChoice choice;
  if (ConvertsExactly(longName, convert, &choice.name)) {
    choice.source = ModuleNameSource::kLongName;
  } else if (ConvertsExactly(shortName, convert, &choice.name)) {
    choice.source = ModuleNameSource::kShortName;
  } else {
    choice = ModuleNameChoice();
  }
  return choice;
}
