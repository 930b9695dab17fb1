// Paths the system gives in UTF-16 kept in the code page: the exact name, else the short one,
// never a look-alike that opens another file or none.
#include "CodePagePath.h"

#include "BestFitFolders.h"
#include "Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Fills a fresh program folder with one file per table row and checks that the code-page names
// answered for them open those very files, the bytes telling the files apart. One test asks for
// paths row by row, another goes through a folder listing, and the last checks the exact
// conversion alone, without the folder. The exact flag decides what is expected: the long name, or
// else the short one, so the folder's volume must give short names.
struct NamedFile {
  const wchar_t* name;
  const char* bytes;
  bool exact;  // whether code page 932 holds the name as it is
};

// "Zoe.txt" is what the best fit makes of "Zoë.txt"; "表ソ.txt" has trail bytes 0x5C.
const NamedFile kFiles[] = {
    {L"Zo\u00EB.txt", "own Zoe-umlaut", false},
    {L"Zoe.txt", "plain Zoe", true},
    {L"\U0001F3B5song.txt", "emoji song", false},
    {L"Beyonc\u00E9 \u2013 Halo.txt", "Halo", false},
    {L"\u8868\u30BD.txt", "Japanese", true},
    {L"plain.txt", "plain", true},
};

class CodePagePath : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const NamedFile& file : kFiles) {
      ASSERT_TRUE(harness::WriteFileBytes(harness::Wide(folder_.Path()) + file.name, file.bytes))
          << harness::Utf8(file.name);
    }
  }
  harness::ProgramFolder folder_;
};

TEST_F(CodePagePath, EveryNameOpensItsOwnFile) {
  for (const NamedFile& file : kFiles) {
    SCOPED_TRACE(harness::Utf8(file.name));
    const ModuleNameChoice choice = CodePagePathOf(harness::Wide(folder_.Path()) + file.name);
    ASSERT_NE(ModuleNameSource::kNone, choice.source);
    EXPECT_EQ(file.exact ? ModuleNameSource::kLongName : ModuleNameSource::kShortName,
              choice.source);
    // Only the contents give away a look-alike: "Zoe.txt" opened in place of "Zoë.txt" reads
    // without error, but as "plain Zoe" instead of "own Zoe-umlaut".
    EXPECT_EQ(file.bytes, harness::ReadFileBytes(choice.name));
  }
}

TEST_F(CodePagePath, AListingNamesEveryEntryByANameThatOpensIt) {
  std::map<std::string, std::wstring> listed;  // code-page name -> long name
  ASSERT_TRUE(ListFolder(folder_.Path() + "*.txt",
                         [&](const WIN32_FIND_DATAW& entry, const std::string& name) {
                           // The insertion fails for a name already listed, so two entries given
                           // one code-page name, as a best fit would do to the two Zoe files, are
                           // caught here.
                           EXPECT_TRUE(listed.emplace(name, entry.cFileName).second) << name;
                         }));
  ASSERT_EQ(std::size(kFiles), listed.size());
  for (const NamedFile& file : kFiles) {
    SCOPED_TRACE(harness::Utf8(file.name));
    std::string name;
    for (const auto& entry : listed) {
      if (entry.second == file.name) name = entry.first;
    }
    ASSERT_FALSE(name.empty());
    if (file.exact) {
      std::string exact;
      ASSERT_TRUE(ToCodePageExactly(file.name, &exact));
      EXPECT_EQ(exact, name);
    }
    EXPECT_EQ(file.bytes, harness::ReadFileBytes(folder_.File(name)));
  }
}

TEST_F(CodePagePath, NoNameWhereTheSystemGivesNoFile) {
  EXPECT_EQ(ModuleNameSource::kNone,
            CodePagePathOf(harness::Wide(folder_.Path()) + L"J\u00FCrgen\\none.txt").source);
  // With no match the callback must stay uncalled. FAIL returns from the function it stands in,
  // which therefore has to be a lambda without a result.
  EXPECT_FALSE(ListFolder(folder_.Path() + "*.none", [](const WIN32_FIND_DATAW&,
                                                        const std::string&) { FAIL(); }));
}

TEST(CodePageText, ExactConversionRefusesEveryLookAlike) {
  const struct {
    std::wstring wide;
    bool exact;
  } cases[] = {
      {L"C:\\Tools\\L\\Tavrin.exe", true},
      {L"\u8868\u30BD", true},
      {L"Zo\u00EB", false},
      {L"\U0001F3B5", false},
      {L"\u2013", false},
      {L"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(harness::Utf8(c.wide));
    // A marker value, to show below that a refused conversion leaves its output alone.
    std::string bytes = "untouched";
    EXPECT_EQ(c.exact, ToCodePageExactly(c.wide, &bytes));
    if (c.exact) {
      EXPECT_EQ(c.wide, WideFromCodePage(bytes));
    } else {
      EXPECT_EQ("untouched", bytes);
      EXPECT_FALSE(DisplayText(c.wide).empty());  // shown, as best the code page can
    }
  }
}

}  // namespace
