// The choice of the name a program gives its own file: the exact long name, else an exact short
// name, else none; never a name the code page holds only by best fit.
#include "ModuleNameChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A code page of ASCII and two Japanese characters (表, ソ), with the best fit many systems have
// for Latin letters with marks. Like the system's conversion, it fills the bytes however it went,
// and says whether every character had its own form.
bool ToSmallCodePage(const std::wstring& wide, std::string* bytes) {
  bool exact = true;
  bytes->clear();
  for (wchar_t c : wide) {
    if (c < 0x80) {
      *bytes += static_cast<char>(c);
    } else if (c == L'\u8868') {
      *bytes += "\x95\x5C";  // a trail byte that looks like a backslash
    } else if (c == L'\u30BD') {
      *bytes += "\x83\x5C";
    } else if (c == L'\u00FC' || c == L'\u00E9') {
      *bytes += c == L'\u00FC' ? 'u' : 'e';  // best fit
      exact = false;
    } else {
      *bytes += '?';
      exact = false;
    }
  }
  return exact;
}

const char* Name(ModuleNameSource source) {
  switch (source) {
    case ModuleNameSource::kLongName:
      return "long";
    case ModuleNameSource::kShortName:
      return "short";
    case ModuleNameSource::kNone:
      return "none";
  }
  return "?";
}

}  // namespace

TEST(ModuleNameChoice, TheExactLongNameElseAnExactShortNameElseNone) {
  const struct {
    const char* what;
    std::wstring longName;
    std::wstring shortName;  // empty: the system gives none
    ModuleNameSource source;
    std::string name;
  } cases[] = {
      {"plain long name", L"C:\\Tools\\L\\Tavrin.exe", L"C:\\Tools\\L\\Tavrin.exe",
       ModuleNameSource::kLongName, "C:\\Tools\\L\\Tavrin.exe"},
      {"Japanese long name, trail bytes 0x5C", L"C:\\\u8868\u30BD\\Tavrin.exe",
       L"C:\\4F5E~1\\Tavrin.exe", ModuleNameSource::kLongName, "C:\\\x95\x5C\x83\x5C\\Tavrin.exe"},
      {"the long name best-fits, the short name is exact", L"C:\\J\u00FCrgen\\Tavrin.exe",
       L"C:\\J_RG~O11\\Tavrin.exe", ModuleNameSource::kShortName, "C:\\J_RG~O11\\Tavrin.exe"},
      {"the long name best-fits, no short name", L"C:\\J\u00FCrgen\\Tavrin.exe", L"",
       ModuleNameSource::kNone, ""},
      {"the short name is the long one (a volume without short names)",
       L"C:\\J\u00FCrgen\\Tavrin.exe", L"C:\\J\u00FCrgen\\Tavrin.exe", ModuleNameSource::kNone, ""},
      {"the short name holds a character of no form", L"C:\\\u0416\u00FCrgen\\Tavrin.exe",
       L"C:\\\u0416~1\\Tavrin.exe", ModuleNameSource::kNone, ""},
      {"only the program's own name best-fits", L"C:\\Tools\\caf\u00E9.exe",
       L"C:\\Tools\\CAF_~1.EXE", ModuleNameSource::kShortName, "C:\\Tools\\CAF_~1.EXE"},
      {"the system gives no name at all", L"", L"", ModuleNameSource::kNone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ModuleNameChoice choice = ChooseModuleName(c.longName, c.shortName, ToSmallCodePage);
    EXPECT_STREQ(Name(c.source), Name(choice.source));
    EXPECT_EQ(c.name, choice.name);
  }
}

// Whatever the conversion hands back when it says it went wrong is never taken, nor an answer
// the file calls would cut short.
TEST(ModuleNameChoice, OnlyAConversionThatSaysItIsExactGivesAName) {
  const std::wstring longName = L"C:\\Tools\\Tavrin.exe";
  const std::wstring shortName = L"C:\\TOOLS\\TAVRIN.EXE";
  const struct {
    const char* what;
    ExactCodePageConversion convert;
    ModuleNameSource source;
  } cases[] = {
      {"exact", ToSmallCodePage, ModuleNameSource::kLongName},
      {"refused, with bytes",
       [](const std::wstring&, std::string* bytes) {
         *bytes = "C:\\Tools\\Tavrin.exe";
         return false;
       },
       ModuleNameSource::kNone},
      {"exact only for the short name",
       [&](const std::wstring& wide, std::string* bytes) {
         return wide == shortName && ToSmallCodePage(wide, bytes);
       },
       ModuleNameSource::kShortName},
      {"said exact, but nothing",
       [](const std::wstring&, std::string* bytes) {
         bytes->clear();
         return true;
       },
       ModuleNameSource::kNone},
      {"said exact, but a NUL inside",
       [](const std::wstring&, std::string* bytes) {
         *bytes = std::string("C:\\Tools\0x.exe", 14);
         return true;
       },
       ModuleNameSource::kNone},
      {"no conversion", ExactCodePageConversion(), ModuleNameSource::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ModuleNameChoice choice = ChooseModuleName(longName, shortName, c.convert);
    EXPECT_STREQ(Name(c.source), Name(choice.source));
    if (c.source == ModuleNameSource::kNone) {
      EXPECT_EQ("", choice.name);
    }
  }
}
