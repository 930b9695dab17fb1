// The writing rule and the growing read against the system's own profile functions: every value
// written with WriteProfileValue reads back through GetPrivateProfileStringA, and through the copy
// of the file that CParm reads first, as it was; a value the write cannot carry is refused and
// writes nothing; and a value in quotes is read whole at every length around the read's buffers.
#include "Harness.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProfileFile.h"
#include "ProfileReaderCases.h"
#include "ProfileText.h"
#include "ProfileWrite.h"

namespace {

std::string Repeat(const char* piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The bytes of `text` as C escapes, for a message.
std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < 60; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown + (text.size() > 60 ? "... (" + std::to_string(text.size()) + " bytes)" : "");
}

class ProfileRoundTrip : public ::testing::Test {
 protected:
  // A file name not read before in this process: the profile functions keep the files they
  // read, so a file is read back under a new name, as the next start reads it.
  std::string FreshFile() { return folder_.File("round" + std::to_string(++files_) + ".ini"); }

  // The value the system's reader gives for S/K of `file`, from a fresh copy of it; `fallback`
  // for a missing key.
  std::string SystemRead(const std::string& file, const char* fallback = "<missing>") {
    const std::string copy = FreshFile();
    EXPECT_TRUE(CopyFileA(file.c_str(), copy.c_str(), FALSE));
    return CProfileFile(copy).Read("S", "K", fallback);
  }

  harness::ProgramFolder folder_;
  int files_ = 0;
};

}  // namespace

// The reader's rules, as the copy of the file takes them too: blanks around a value and one pair
// of quotes are taken off, and a key is found without the blanks around its name.
TEST_F(ProfileRoundTrip, TheSystemReaderTakesBlanksAndQuotesOffAsTheCopyDoes) {
  for (const ProfileReaderCase& c : ProfileReaderCases()) {
    SCOPED_TRACE(Shown(c.line));
    const std::string name = "line" + std::to_string(++files_) + ".ini";
    ASSERT_TRUE(folder_.Write(
        name, std::string("[S]\r\nK=") + c.line + "\r\n" + kBlankEdgedKeyLine + "\r\n"));
    EXPECT_EQ(c.value, CProfileFile(folder_.File(name)).Read("S", "K", "<missing>"));
    EXPECT_EQ("1", CProfileFile(folder_.File(name)).Read("S", kBlankEdgedKey, "<missing>"));
  }
  // The write drops the blanks before a value: a value is not written as it is.
  for (const char* value : {" a", "\ta",
                            "\x0B"
                            "a",
                            "\x1A"
                            "a"}) {
    SCOPED_TRACE(Shown(value));
    const std::string file = FreshFile();
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", value, file.c_str()));
    EXPECT_EQ("[S]\r\nK=a\r\n", folder_.Read(file.substr(folder_.Path().size())));
  }
}

TEST_F(ProfileRoundTrip, EveryValueTheWriteCarriesReadsBackAsItWas) {
  const std::vector<std::string> values = {
      "Pelldeck.dat",
      "",
      " sp.dat",
      "trailing  ",
      "\"Quoted Plug\"",
      "\"\"",
      "''",
      "'a'",
      "\"",
      "\" spaced \"",
      "\tＭＳ明朝\t",
      " C:\\表示 ソ\\a.bmp ",
      "\x0B"
      "vt\x0C",
      "eof\x1A",
      "a\x01",
      "\x80\xA0\xFD",  // single bytes the code page passes through as they are
      "\xF0\x40",      // a pair of the user-defined range
      std::string(32766, 'a'),
      " " + std::string(32763, 'b'),
      Repeat("表", 32766),
      "\"" + Repeat("ソ", 32762) + "\"",
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(Shown(value));
    EXPECT_TRUE(ProfileCarries(value));
    const std::string file = FreshFile();
    ASSERT_TRUE(WriteProfileValue("S", "K", value, file));
    EXPECT_TRUE(SystemRead(file) == value) << Shown(SystemRead(file));
    // The copy of the file, where it answers itself, gives the same; else it hands the key on.
    CProfileText text;
    ASSERT_TRUE(text.Parse(folder_.Read(file.substr(folder_.Path().size()))));
    std::string read;
    EXPECT_TRUE(ProfileTextValue(&text, "S", "K", "<missing>",
                                 CProfileFile(file).Reader("S", "K", ""),
                                 ProfileReadLimit(value.size() + 10), &read));
    EXPECT_TRUE(read == value) << Shown(read);
    // Plain values are written as they are, the others inside one more pair of quotes.
    std::string written;
    const ProfileForm form = ProfileWriteForm(value, &written);
    EXPECT_NE(std::string::npos,
              folder_.Read(file.substr(folder_.Path().size())).find("\r\nK=" + written + "\r\n"));
    EXPECT_EQ(form == ProfileForm::kPlain, written == value);
  }
}

// Each is refused and writes nothing. What WritePrivateProfileStringA itself does with them is
// shown here for the bytes the code page does not hold and for a line break: the line it leaves
// reads back as another value, while the call reports success. For a value of more units than it
// carries it writes bytes that are not the value's, read from beyond the text it converted, and
// may fault doing so: that write is not made here (see kMaxProfileValueUnits).
TEST_F(ProfileRoundTrip, AValueTheWriteCannotCarryIsRefusedAndNothingIsWritten) {
  const struct {
    std::string value;
    const char* what;
    bool systemWriteShown;
  } cases[] = {
      {"a\x81", "a lead byte without its second byte: dropped", true},
      {"\x81", "a lone lead byte: dropped", true},
      {"a\x81 z", "a lead byte before a blank: one character, 81 45", true},
      {"a\x85\x40z", "a pair the code page does not hold: 81 45", true},
      {"\xEB\x40", "a pair the code page does not hold: 81 45", true},
      {"Plug\r\nIDS_SCOMDFILE=evil.dat", "a line break: a second key", true},
      {std::string(32767, 'a'), "32,767 units", false},
      {" " + std::string(32764, 'a'), "32,767 units with its quotes", false},
      {Repeat("表", 32767), "32,767 Japanese characters", false},
      {std::string(33000, 'a'), "33,000 units", false},
      {std::string(65538, 'a'), "65,538 bytes: 2 bytes once the length wraps", false},
      {Repeat("表", 33000), "66,000 bytes: 464 bytes once the length wraps", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.systemWriteShown) {
      const std::string raw = FreshFile();
      EXPECT_TRUE(WritePrivateProfileStringA("S", "K", c.value.c_str(), raw.c_str()));
      EXPECT_FALSE(SystemRead(raw) == c.value);
    }
    EXPECT_FALSE(ProfileCarries(c.value));
    const std::string file = FreshFile();
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "before", file.c_str()));
    EXPECT_FALSE(WriteProfileValue("S", "K", c.value, file));
    EXPECT_EQ("[S]\r\nK=before\r\n", folder_.Read(file.substr(folder_.Path().size())));
  }
}

// Wine answers a value in quotes that just fills the buffer, closing quote and all, one character
// short, as if it were whole; the read takes it again in a larger buffer.
TEST_F(ProfileRoundTrip, AValueInQuotesIsReadWholeAtEveryLengthAroundTheBuffers) {
  for (const std::size_t length :
       {std::size_t{1021}, std::size_t{1022}, std::size_t{1023}, std::size_t{1024},
        std::size_t{2046}, std::size_t{2047}, std::size_t{4095}, std::size_t{40000}}) {
    for (const char* piece : {"a", "表"}) {
      const std::string inner = Repeat(piece, length);
      SCOPED_TRACE(std::to_string(length) + " x " + piece);
      const std::string name = "quoted" + std::to_string(++files_) + ".ini";
      ASSERT_TRUE(folder_.Write(name, "[S]\r\nK=\"" + inner + "\"\r\n"));
      EXPECT_TRUE(CProfileFile(folder_.File(name)).Read("S", "K", "<missing>") == inner);
    }
  }
}
