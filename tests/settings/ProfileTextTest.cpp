// The settings file read once as text: which files and values it takes as the profile functions
// would, and what it leaves to them; and a text value read whole, however long, through the copy
// and through a stand-in for the profile functions that cuts as they do.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ProfileReaderCases.h"
#include "ProfileText.h"

namespace {

using Lookup = CProfileText::Lookup;

TEST(ProfileText, FilesItCannotReadAsTheProfileReaderDoesAreRefused) {
  const struct {
    const char* what;
    std::string bytes;
  } refused[] = {
      {"UTF-16 mark", std::string("\xFF\xFE[", 3)},
      {"UTF-8 mark", "\xEF\xBB\xBF[OPTION]\r\nA=1\r\n"},
      {"NUL byte", std::string("[OPTION]\r\nA=1\0\r\n", 16)},
      {"header without bracket", "[OPTION\r\nA=1\r\n"},
      {"blanks inside the brackets", "[ OPTION ]\r\nA=1\r\n"},
      {"a section twice", "[OPTION]\r\nA=1\r\n[option]\r\nB=2\r\n"},
      {"a lone carriage return", "[OPTION]\r\nA=1\rB=2\r\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    CProfileText text;
    EXPECT_FALSE(text.Parse(c.bytes));
  }
  CProfileText empty;
  EXPECT_TRUE(empty.Parse(""));
  EXPECT_EQ(Lookup::kMissing, empty.Find("OPTION", "A", nullptr));
}

TEST(ProfileText, KeysAreFoundInAnyLetterCaseWithoutTheirBlanks) {
  CProfileText text;
  ASSERT_TRUE(
      text.Parse("Stray=9\r\n"
                 "[window]\r\n"
                 "posx = -20\r\n"
                 "[OPTION]\n"
                 "  IDS_SAJST\t=  48  \r\n"
                 "IDS_SCOMDFILE=a=b.dat\r\n"
                 "NoValue\r\n"
                 "Twice=1\r\n"
                 "twice=2\r\n"
                 "; a comment\r\n"
                 "Last=end"));
  const struct {
    const char* section;
    const char* key;
    Lookup lookup;
    const char* value;
  } cases[] = {
      {"WINDOW", "PosX", Lookup::kFound, "-20"},
      {"WINDOW", "PosY", Lookup::kMissing, ""},
      {"OPTION", "ids_sajst", Lookup::kFound, "48"},
      {"OPTION", "IDS_SCOMDFILE", Lookup::kFound, "a=b.dat"},
      // A key without '=' is left to the profile functions, which give it the default.
      {"OPTION", "NoValue", Lookup::kUnsure, ""},
      {"OPTION", "TWICE", Lookup::kUnsure, ""},
      {"OPTION", "Last", Lookup::kFound, "end"},
      {"OPTION", "Stray", Lookup::kMissing, ""},
      {"NOSECTION", "PosX", Lookup::kMissing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    std::string value = "untouched";
    EXPECT_EQ(c.lookup, text.Find(c.section, c.key, &value));
    if (c.lookup == Lookup::kFound) {
      EXPECT_EQ(c.value, value);
    }
  }
}

TEST(ProfileText, OnlyPlainNumbersAndTextsAreTakenFromTheCopy) {
  const struct {
    const char* value;
    bool plain;
    int number;
  } numbers[] = {
      {"48", true, 48},
      {"-5", true, -5},
      {"+3", true, 3},
      {"0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999", false, 0},
      {"0x20", false, 0},
      {"12x", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1 2", false, 0},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.value);
    int number = 12345;
    EXPECT_EQ(c.plain, CProfileText::PlainInt(c.value, &number));
    if (c.plain) {
      EXPECT_EQ(c.number, number);
    }
  }
  const struct {
    const char* value;
    bool plain;
  } texts[] = {
      {"Pelldeck.dat", true}, {"", true},   {"a\tb", true},      {"\"quoted\"", true},
      {"it's'", true},        {"'x", true}, {"\x95\x5C", false}, {"a\x01", false},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.plain, CProfileText::PlainText(c.value));
  }
}

// How a stand-in for GetPrivateProfileStringA answers a buffer too small for the value: both
// report size - 1 and end the buffer there.
enum class CutForm {
  kCutBytes,  // Windows: the value's first size - 1 bytes, a two-byte character split or not
  kGarbage,   // Wine: what its failed conversion left, here bytes that are not the value's
};

std::size_t StandInProfileRead(const std::string& value, CutForm form, char* buffer,
                               std::size_t size) {
  if (value.size() + 1 <= size) {
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return value.size();
  }
  if (form == CutForm::kCutBytes) {
    std::memcpy(buffer, value.data(), size - 1);
  } else {
    std::memset(buffer, '#', size - 1);
  }
  buffer[size - 1] = '\0';
  return size - 1;
}

std::string Repeat(const char* piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// Texts of every length a setting holds, around the 259 bytes a 260-byte buffer kept and the
// first buffer's 1,024, in one-byte and two-byte characters ("表" ends in the byte of "\").
const std::vector<std::string>& LongValues() {
  static const std::vector<std::string> values = {
      std::string(259, 'a'),
      std::string(260, 'a'),
      std::string(1023, 'b'),  // fills the first buffer, terminator and all
      std::string(1024, 'c'),
      "C:\\" + std::string(5000, 'd') + "\\sample4.bmp",
      Repeat("表", 129),        // 258 bytes
      Repeat("表", 130),        // 260 bytes: beyond a 260-byte buffer
      "Z" + Repeat("表", 511),  // a cut at 1,023 bytes falls inside a character
      "C:\\users\\" + Repeat("あ", 225) + "\\sample4.bmp",  // the blue design's picture
      Repeat("ソ表 x", 700),
  };
  return values;
}

TEST(ProfileTextValue, EveryLengthIsReadWholeFromTheCopyAndFromTheProfileFunctions) {
  for (const std::string& value : LongValues()) {
    for (CutForm form : {CutForm::kCutBytes, CutForm::kGarbage}) {
      // The copy of the file, with the key once and with it twice (left to the profile
      // functions), and no copy at all (every key asked of them).
      const struct {
        const char* what;
        std::string file;
        bool parsed;
        bool copyAnswers;  // the copy gives a plain text itself
      } sources[] = {
          {"copy", "[OPTION]\r\nIDS_SCAPTIONBITMAP=" + value + "\r\n", true, true},
          {"key twice", "[OPTION]\r\nIDS_SCAPTIONBITMAP=" + value + "\r\nIDS_SCAPTIONBITMAP=x\r\n",
           true, false},
          {"no copy", "", false, false},
      };
      for (const auto& source : sources) {
        SCOPED_TRACE(std::to_string(value.size()) + " bytes, " + source.what + ", cut form " +
                     std::to_string(static_cast<int>(form)));
        CProfileText text;
        ASSERT_TRUE(text.Parse(source.file));
        int asked = 0;
        std::string read;
        EXPECT_TRUE(ProfileTextValue(
            source.parsed ? &text : nullptr, "OPTION", "IDS_SCAPTIONBITMAP", "default",
            [&](char* buffer, std::size_t size) {
              ++asked;
              return StandInProfileRead(value, form, buffer, size);
            },
            ProfileReadLimit(source.file.size()), &read));
        EXPECT_EQ(value, read);
        // The copy answers a plain text itself; the profile functions are asked for the rest.
        EXPECT_EQ(source.copyAnswers && CProfileText::PlainText(value), asked == 0);
      }
    }
  }
}

TEST(ProfileTextValue, AMissingKeyHasItsDefaultAndAValueBeyondTheLimitNeverACut) {
  CProfileText text;
  ASSERT_TRUE(text.Parse("[OPTION]\r\nOther=1\r\n"));
  const std::string value = Repeat("表", 600);
  const auto read = [&](char* buffer, std::size_t size) {
    return StandInProfileRead(value, CutForm::kCutBytes, buffer, size);
  };
  std::string got;
  EXPECT_TRUE(
      ProfileTextValue(&text, "OPTION", "IDS_SCOMDFILE", "Pelldeck.dat", read, 65536, &got));
  EXPECT_EQ("Pelldeck.dat", got);
  // A value the reads cannot take whole (a file changed while it was read) is not taken cut.
  EXPECT_FALSE(
      ProfileTextValue(nullptr, "OPTION", "IDS_SCOMDFILE", "Pelldeck.dat", read, 1000, &got));
  EXPECT_EQ("Pelldeck.dat", got);
  EXPECT_TRUE(ProfileTextValue(nullptr, "OPTION", "IDS_SCOMDFILE", "Pelldeck.dat", read,
                               value.size() + 3, &got));
  EXPECT_EQ(value, got);
}

// Quotes and blanks as the profile reader takes them (the table ProfileRoundTripTest holds the
// system's reader to): the copy gives every 7-bit value so, without asking the profile functions;
// the others are theirs to give.
TEST(ProfileTextValue, QuotesAndBlanksAreTakenAsTheProfileReaderTakesThem) {
  for (const ProfileReaderCase& c : ProfileReaderCases()) {
    SCOPED_TRACE(c.line);
    CProfileText text;
    ASSERT_TRUE(
        text.Parse(std::string("[S]\r\nK=") + c.line + "\r\n" + kBlankEdgedKeyLine + "\r\n"));
    int asked = 0;
    std::string value;
    EXPECT_TRUE(ProfileTextValue(
        &text, "S", "K", "default",
        [&](char* buffer, std::size_t size) {
          ++asked;
          return StandInProfileRead(c.value, CutForm::kCutBytes, buffer, size);
        },
        65536, &value));
    EXPECT_EQ(c.value, value);
    bool sevenBit = true;
    for (const char* at = c.line; *at; ++at) sevenBit = sevenBit && (*at & 0x80) == 0;
    EXPECT_EQ(sevenBit, asked == 0);
    EXPECT_EQ(Lookup::kFound, text.Find("S", kBlankEdgedKey, &value));
  }
}

// A stand-in for Wine's GetPrivateProfileStringA over a value in quotes, `inner` between them:
// a buffer with room for the value and its closing quote but not the terminator answers the
// value less its last character, reported as size - 2; smaller ones are cut and answer size - 1.
std::size_t WineQuotedRead(const std::string& inner, char* buffer, std::size_t size) {
  std::size_t copied = inner.size();
  std::size_t reported = inner.size();
  if (inner.size() + 1 == size) {
    copied = reported = size - 2;
  } else if (inner.size() + 1 > size) {
    copied = reported = size - 1;
  }
  std::memcpy(buffer, inner.data(), copied);
  buffer[copied] = '\0';
  return reported;
}

TEST(ReadWholeProfileValue, AnAnswerCutByOneForItsQuotesIsReadAgain) {
  // Inner lengths that meet each buffer the read grows through exactly.
  for (std::size_t length :
       {std::size_t{1022}, std::size_t{1023}, std::size_t{2047}, std::size_t{4095}}) {
    SCOPED_TRACE(length);
    const std::string inner(length, 'q');
    std::string value;
    EXPECT_TRUE(ReadWholeProfileValue(
        [&](char* buffer, std::size_t size) { return WineQuotedRead(inner, buffer, size); },
        ProfileReadLimit(length + 4), &value));
    EXPECT_EQ(inner, value);
  }
}

TEST(ReadWholeProfileValue, AShorterAnswerAfterAFullBufferIsNeverTaken) {
  const std::string first(3000, 'a');
  const struct {
    const char* what;
    std::string later;  // the value from the second read on
    bool whole;
  } cases[] = {
      // The file changed between the reads: another value, shorter than the buffer it filled.
      {"shorter", "b", false},
      // Or the read failed: Wine answers 0 when it cannot allocate a buffer of its own.
      {"empty", "", false},
      // Longer, or at least as long as the first buffer showed: the value itself.
      {"as long", std::string(1022, 'c'), true},
      {"longer", std::string(5000, 'd'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int reads = 0;
    std::string value = "untouched";
    const bool whole = ReadWholeProfileValue(
        [&](char* buffer, std::size_t size) {
          return StandInProfileRead(reads++ == 0 ? first : c.later, CutForm::kCutBytes, buffer,
                                    size);
        },
        ProfileReadLimit(10000), &value);
    EXPECT_EQ(c.whole, whole);
    EXPECT_EQ(c.whole ? c.later : std::string(), value);
  }
}

TEST(ReadWholeProfileValue, AValueBeyondTheLimitGivesNothingNeverACut) {
  const std::string value = "Z" + Repeat("表", 750);
  for (std::size_t limit :
       {std::size_t{0}, std::size_t{4}, std::size_t{1024}, std::size_t{1500}, value.size() + 2}) {
    SCOPED_TRACE(limit);
    for (CutForm form : {CutForm::kCutBytes, CutForm::kGarbage}) {
      std::string read = "untouched";
      EXPECT_FALSE(ReadWholeProfileValue(
          [&](char* buffer, std::size_t size) {
            return StandInProfileRead(value, form, buffer, size);
          },
          limit, &read));
      EXPECT_EQ("", read);
    }
  }
  // The smallest buffer still reads an empty value whole.
  std::string empty = "untouched";
  EXPECT_TRUE(ReadWholeProfileValue(
      [&](char* buffer, std::size_t size) {
        EXPECT_EQ(3u, size);
        buffer[0] = '\0';
        return std::size_t{0};
      },
      0, &empty));
  EXPECT_EQ("", empty);
}

TEST(ProfileReadLimit, EveryValueOfTheFileFitsWithAFloorAndACeiling) {
  const struct {
    unsigned long long fileSize;
    std::size_t limit;
  } cases[] = {
      {0, 65536},
      {100, 65536},
      {32767, 65536},
      {32768, 65538},
      {1000000, 2000002},
      {0x3FFFFFFEull, 0x7FFFFFFE},
      {0x3FFFFFFFull, 0x7FFFFFFF},
      {0x100000000ull, 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileSize);
    EXPECT_EQ(c.limit, ProfileReadLimit(c.fileSize));
  }
}

}  // namespace
