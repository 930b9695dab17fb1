// How a text setting is written so that the profile reader gives it back as it is: plain values
// as they always were, values with blanks or quotes at their ends in one more pair of quotes, and
// the values one write cannot carry (a line break, more than 32,766 UTF-16 units) refused.
#include <gtest/gtest.h>

#include <string>

#include "ProfileText.h"
#include "ProfileWrite.h"

namespace {

std::string Repeat(const char* piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The value the profile reader gives for a key written as `written`: the file's line read back
// by the reader's rules (the copy of CProfileText takes them, see ProfileTextTest).
std::string ReadBack(const std::string& written) {
  CProfileText text;
  std::string stored;
  if (!text.Parse("[S]\r\nK=" + written + "\r\n") ||
      text.Find("S", "K", &stored) != CProfileText::Lookup::kFound) {
    ADD_FAILURE() << "not a line of its own: " << written;
  }
  return UnquotedProfileValue(stored);
}

TEST(ProfileWriteForm, EveryValueIsWrittenSoThatItReadsBackAsItIs) {
  const struct {
    std::string value;
    ProfileForm form;
  } cases[] = {
      // Written as they always were, so that files saved before stay the same bytes.
      {"Pelldeck.dat", ProfileForm::kPlain},
      {"", ProfileForm::kPlain},
      {"a b", ProfileForm::kPlain},
      {"\"a", ProfileForm::kPlain},
      {"a\"", ProfileForm::kPlain},
      {"\"", ProfileForm::kPlain},
      {"'", ProfileForm::kPlain},
      {"\"a'", ProfileForm::kPlain},
      {"x \"y\"", ProfileForm::kPlain},
      {"\"a\"b", ProfileForm::kPlain},
      {"a;b=c", ProfileForm::kPlain},
      {"C:\\表示 ソ\\a.bmp", ProfileForm::kPlain},
      {"ＭＳ明朝", ProfileForm::kPlain},
      {"　全角　", ProfileForm::kPlain},  // the ideographic blank is no blank to the reader
      {"a\x01", ProfileForm::kPlain},
      // The write drops blanks before a value and the read those after it; the read takes a pair
      // of quotes off. Inside one more pair of quotes they stay.
      {" sp.dat", ProfileForm::kQuoted},
      {"  two", ProfileForm::kQuoted},
      {"trailing ", ProfileForm::kQuoted},
      {"\ttab", ProfileForm::kQuoted},
      {"tab\t", ProfileForm::kQuoted},
      {"\x0B"
       "vt",
       ProfileForm::kQuoted},
      {"ff\x0C", ProfileForm::kQuoted},
      {"eof\x1A", ProfileForm::kQuoted},
      {" ", ProfileForm::kQuoted},
      {"\"Quoted Plug\"", ProfileForm::kQuoted},
      {"\"\"", ProfileForm::kQuoted},
      {"''", ProfileForm::kQuoted},
      {"'a'", ProfileForm::kQuoted},
      {"\"\"\"", ProfileForm::kQuoted},
      {"\" spaced \"", ProfileForm::kQuoted},
      {" \"both\" ", ProfileForm::kQuoted},
      {"\"表\"", ProfileForm::kQuoted},
      // The longest: 32,766 units, counted as the system counts, a Japanese character as one;
      // the quotes count too.
      {std::string(32766, 'a'), ProfileForm::kPlain},
      {Repeat("表", 32766), ProfileForm::kPlain},
      {" " + std::string(32763, 'a'), ProfileForm::kQuoted},
      {"表" + std::string(32765, 'a'), ProfileForm::kPlain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 40) + " (" + std::to_string(c.value.size()) + " bytes)");
    std::string written = "untouched";
    ASSERT_EQ(c.form, ProfileWriteForm(c.value, &written));
    if (c.form == ProfileForm::kPlain) {
      EXPECT_TRUE(written == c.value);
    } else {
      EXPECT_TRUE(written == "\"" + c.value + "\"");
    }
    EXPECT_TRUE(ReadBack(written) == c.value);
  }
}

TEST(ProfileWriteForm, ValuesOneWriteCannotCarryAreRefusedNotCut) {
  const struct {
    std::string value;
    ProfileForm form;
  } cases[] = {
      {"Plug\r\nIDS_SCOMDFILE=evil.dat", ProfileForm::kLineBreak},
      {"a\nb", ProfileForm::kLineBreak},
      {"a\rb", ProfileForm::kLineBreak},
      {"\n", ProfileForm::kLineBreak},
      {std::string("a\0b", 3), ProfileForm::kLineBreak},
      {std::string(32767, 'a'), ProfileForm::kTooLong},
      {std::string(33000, 'a'), ProfileForm::kTooLong},
      {Repeat("表", 32767), ProfileForm::kTooLong},
      {"表" + std::string(32766, 'a'), ProfileForm::kTooLong},
      {" " + std::string(32764, 'a'), ProfileForm::kTooLong},  // 32,767 units with its quotes
      {"\"" + std::string(32765, 'a') + "\"", ProfileForm::kTooLong},
      // Beyond 65,535 bytes the write would keep what its length wraps to: 2, 0, 16,960 bytes.
      {std::string(65538, 'a'), ProfileForm::kTooLong},
      {std::string(65536, 'a'), ProfileForm::kTooLong},
      {std::string(1000000, 'a'), ProfileForm::kTooLong},
      {Repeat("表", 33000), ProfileForm::kTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 40) + " (" + std::to_string(c.value.size()) + " bytes)");
    std::string written = "untouched";
    EXPECT_EQ(c.form, ProfileWriteForm(c.value, &written));
    EXPECT_EQ("untouched", written);
  }
}

}  // namespace
