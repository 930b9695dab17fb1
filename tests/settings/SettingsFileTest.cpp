// Loading and saving "Tavrin.INI" from a program folder: defaults, changed keys, junk values,
// exact bytes written, stability, and texts of every length read whole and written back whole.
#include "Harness.h"
#include "ProbeRunner.h"
#include "SettingsExpect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Values of the settings in table order, as text.
std::vector<std::string> DefaultValues() {
  std::vector<std::string> values;
  for (const ExpectedSetting& s : ExpectedSettings())
    values.push_back(s.text ? s.text : std::to_string(s.value));
  return values;
}

// What the probe writes: the position, then key=value for every setting in table order.
std::string DumpOf(int posX, int posY, const std::vector<std::string>& values) {
  std::string out = "PosX=" + std::to_string(posX) + "\nPosY=" + std::to_string(posY) + "\n";
  for (std::size_t i = 0; i < values.size(); ++i)
    out += std::string(ExpectedSettings()[i].key) + "=" + values[i] + "\n";
  return out;
}

// The bytes of a settings file written from nothing: both sections, every key in table order.
std::string IniOf(const std::string& posX, const std::string& posY,
                  const std::vector<std::string>& values) {
  std::string out = "[WINDOW]\r\nPosX=" + posX + "\r\nPosY=" + posY + "\r\n[OPTION]\r\n";
  for (std::size_t i = 0; i < values.size(); ++i)
    out += std::string(ExpectedSettings()[i].key) + "=" + values[i] + "\r\n";
  return out;
}

std::size_t IndexOf(const char* key) {
  for (std::size_t i = 0; i < ExpectedSettings().size(); ++i)
    if (std::string(ExpectedSettings()[i].key) == key) return i;
  ADD_FAILURE() << key;
  return 0;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.CopyTestProgram("settings_probe.exe")); }
  std::string Probe(const std::string& command) { return RunProbe(folder_.Path(), command); }

  harness::ProgramFolder folder_;
};

}  // namespace

TEST_F(SettingsFile, MissingFileLoadsEveryDefaultAndWritesNothing) {
  EXPECT_EQ(DumpOf(60, 10, DefaultValues()), Probe("load"));
  EXPECT_FALSE(folder_.Exists("Tavrin.INI"));
}

TEST_F(SettingsFile, SaveWritesEveryKeyInTableOrderWithDecimalColours) {
  EXPECT_EQ(DumpOf(60, 10, DefaultValues()), Probe("save"));
  const std::string written = folder_.Read("Tavrin.INI");
  EXPECT_EQ(IniOf("60", "10", DefaultValues()), written);
  // Spelled out once: 0xC08000 is written as the signed decimal 12615680, the font in Shift_JIS.
  EXPECT_NE(std::string::npos, written.find("\r\nIDS_SPANELCOLOR=12615680\r\n"));
  EXPECT_NE(std::string::npos,
            written.find("\r\nIDS_STOOLTIPFONT=\x82\x6C\x82\x72\x96\xBE\x92\xA9\r\n"));

  // Loading it again gives the same values, and saving again the same bytes.
  EXPECT_EQ(DumpOf(60, 10, DefaultValues()), Probe("save"));
  EXPECT_EQ(written, folder_.Read("Tavrin.INI"));
}

TEST_F(SettingsFile, NeverLoadedObjectSavesPosition100AndDefaultIntegers) {
  std::vector<std::string> values = DefaultValues();
  for (std::size_t i = values.size() - 5; i < values.size(); ++i) values[i].clear();
  Probe("fresh");
  EXPECT_EQ(IniOf("100", "100", values), folder_.Read("Tavrin.INI"));
}

TEST_F(SettingsFile, EveryKeyChangedIsLoadedAndWrittenBackUnchanged) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < ExpectedSettings().size(); ++i) {
    const ExpectedSetting& s = ExpectedSettings()[i];
    if (s.text) {
      values.push_back(std::string("C:\\表示 ソ\\") + s.key + ".bmp");
    } else {
      // Different from every default, negative every third key.
      const int value = (s.value + 1000 + static_cast<int>(i)) * (i % 3 == 0 ? -1 : 1);
      values.push_back(std::to_string(value));
    }
  }
  values[IndexOf("IDS_SPANELCOLOR")] = "1193046";  // 0x123456
  values[IndexOf("IDS_SCOLORKEY")] = "-16777216";  // 0xFF000000 as a signed number
  const std::string file = IniOf("-1200", "40000", values);
  ASSERT_TRUE(folder_.Write("Tavrin.INI", file));

  EXPECT_EQ(DumpOf(-1200, 40000, values), Probe("load"));
  EXPECT_EQ(DumpOf(-1200, 40000, values), Probe("save"));
  EXPECT_EQ(file, folder_.Read("Tavrin.INI"));
  EXPECT_EQ(DumpOf(-1200, 40000, values), Probe("load"));
}

TEST_F(SettingsFile, KeysAreFoundInAnyOrderAndLetterCase) {
  // Sections and keys reversed, keys in lower case: the profile reader finds each by name.
  std::string file = "[OPTION]\r\n";
  std::vector<std::string> values = DefaultValues();
  for (std::size_t i = values.size(); i-- > 0;) {
    std::string key = ExpectedSettings()[i].key;
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (!ExpectedSettings()[i].text) values[i] = std::to_string(static_cast<int>(i) + 1);
    file += key + "=" + values[i] + "\r\n";
  }
  file += "[window]\r\nposy=7\r\nposx=8\r\n";
  ASSERT_TRUE(folder_.Write("Tavrin.INI", file));
  EXPECT_EQ(DumpOf(8, 7, values), Probe("load"));
}

TEST_F(SettingsFile, JunkValuesReadAsTheProfileReaderGivesThemAndStayStable) {
  std::string file =
      "[WINDOW]\r\nPosX=abc\r\nPosY=-20\r\n[OPTION]\r\n"
      "IDS_SBUTTONDISP=abc\r\n"
      "IDS_STOPWINDOW=12x\r\n"
      "IDS_STASKBAR=-5\r\n"
      "IDS_STASKTRY=\r\n"
      "IDS_SPOINTOPEN=  48  \r\n"
      "IDS_SSICON=+3\r\n"
      "IDS_SAJST=0x20\r\n"
      "IDS_SMICON=-\r\n"
      "IDS_SROOTSIZE=99999999999\r\n"
      "IDS_SPANELALPHA=300\r\n"
      "IDS_SPANELCOLOR=-1\r\n"
      "IDS_SPANELCHGTIMER\r\n"
      "IDS_STOOLTIPFONT=\r\n"
      "IDS_SCOMDFILE=  spaced name.dat  \r\n";
  ASSERT_TRUE(folder_.Write("Tavrin.INI", file));

  std::vector<std::string> values = DefaultValues();
  values[IndexOf("IDS_SBUTTONDISP")] = "0";  // not a number: 0
  values[IndexOf("IDS_STOPWINDOW")] = "12";  // reading stops at the x
  values[IndexOf("IDS_STASKBAR")] = "-5";
  values[IndexOf("IDS_STASKTRY")] = "1";     // present but empty: the default
  values[IndexOf("IDS_SPOINTOPEN")] = "48";  // blanks around a value are not part of it
  values[IndexOf("IDS_SSICON")] = "3";
  values[IndexOf("IDS_SAJST")] = "32";  // the reader takes a 0x prefix as hex
  values[IndexOf("IDS_SMICON")] = "0";
  values[IndexOf("IDS_SROOTSIZE")] = "1215752191";  // beyond 32 bits: the reader wraps it
  values[IndexOf("IDS_SPANELALPHA")] = "300";       // kept; the painter clamps it
  values[IndexOf("IDS_SPANELCOLOR")] = "-1";
  values[IndexOf("IDS_SPANELCHGTIMER")] = "4";  // a key without '=': the default
  values[IndexOf("IDS_STOOLTIPFONT")] = "";     // present but empty: stays empty
  values[IndexOf("IDS_SCOMDFILE")] = "spaced name.dat";
  const std::string loaded = DumpOf(0, -20, values);
  EXPECT_EQ(loaded, Probe("load"));

  // What was read is what is written, and it reads back the same.
  EXPECT_EQ(loaded, Probe("save"));
  const std::string saved = folder_.Read("Tavrin.INI");
  EXPECT_NE(std::string::npos, saved.find("\r\nIDS_SBUTTONDISP=0\r\n")) << saved;
  EXPECT_NE(std::string::npos, saved.find("\r\nIDS_STOPWINDOW=12\r\n"));
  EXPECT_EQ(loaded, Probe("load"));
  EXPECT_EQ(loaded, Probe("save"));
  EXPECT_EQ(saved, folder_.Read("Tavrin.INI"));
}

TEST_F(SettingsFile, AKeyWithoutEqualsReadsAsTheProfileReaderGivesIt) {
  ASSERT_TRUE(folder_.Write(
      "Tavrin.INI", "[OPTION]\r\nIDS_STOOLTIPFONT\r\nIDS_SROOTSIZE\r\nIDS_SCOMDFILE  \r\n"));
  // The profile reader gives such a key its default, never an empty text or 0.
  EXPECT_EQ(DumpOf(60, 10, DefaultValues()), Probe("load"));
}

std::string Repeat(const char* piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

const char* const kTextKeys[] = {"IDS_SPANELBITMAP", "IDS_SCAPTIONBITMAP", "IDS_SCAPTIONPLUGIN",
                                 "IDS_STOOLTIPFONT", "IDS_SCOMDFILE"};

// Every text setting at lengths around the 259 bytes a 260-byte buffer kept and the profile
// reader's first buffer of 1,024, in one-byte and two-byte characters: the plain ones are read
// from the copy of the file, the Japanese ones from the profile functions. Loaded whole, saved
// back byte for byte; and the same with each key written twice, which leaves every one of them
// to the profile functions.
TEST_F(SettingsFile, TextsOfEveryLengthAreLoadedWholeAndSavedBackUnchanged) {
  const std::vector<std::vector<std::string>> rows = {
      {std::string(259, 'a'), std::string(260, 'b'), std::string(1023, 'c'), std::string(1024, 'd'),
       "C:\\" + std::string(5000, 'e') + ".dat"},
      {Repeat("表", 129), Repeat("表", 130), "Z" + Repeat("表", 511),
       // The blue design's caption picture in a program folder of 234 characters.
       "C:\\users\\" + Repeat("あ", 225) + "\\sample4.bmp", Repeat("表", 251) + ".dat"},
  };
  for (const std::vector<std::string>& texts : rows) {
    for (const bool twice : {false, true}) {
      SCOPED_TRACE(std::to_string(texts[0].size()) +
                   (twice ? " bytes first, keys twice" : " bytes first"));
      std::vector<std::string> values = DefaultValues();
      for (std::size_t i = 0; i < 5; ++i) values[IndexOf(kTextKeys[i])] = texts[i];
      std::string file = IniOf("60", "10", values);
      if (twice) {
        for (const char* key : kTextKeys) file += std::string(key) + "=second\r\n";
      }
      ASSERT_TRUE(folder_.Write("Tavrin.INI", file));
      EXPECT_EQ(DumpOf(60, 10, values), Probe("load"));
      EXPECT_EQ(DumpOf(60, 10, values), Probe("save"));
      EXPECT_TRUE(file == folder_.Read("Tavrin.INI")) << "not saved back as it was";
    }
  }
}

TEST_F(SettingsFile, OddTextsAreWrittenWholeOrNotAtAll) {
  // The probe's "odd" command sets a 300-byte text, 300 bytes of two-byte characters and a text
  // holding a line break followed by a key, then saves. The line break cannot be one line: that
  // text is not written, and no key of its tail reaches the file.
  Probe("odd");
  const std::string saved = folder_.Read("Tavrin.INI");
  std::string japanese;
  for (int i = 0; i < 150; ++i) japanese += "表";
  EXPECT_NE(std::string::npos,
            saved.find("\r\nIDS_SPANELBITMAP=" + std::string(300, 'a') + "\r\n"));
  EXPECT_NE(std::string::npos, saved.find("\r\nIDS_SCAPTIONBITMAP=" + japanese + "\r\n"));
  EXPECT_EQ(std::string::npos, saved.find("IDS_SCAPTIONPLUGIN")) << saved;
  EXPECT_NE(std::string::npos, saved.find("\r\nIDS_SCOMDFILE=Pelldeck.dat\r\n"));
  EXPECT_EQ(std::string::npos, saved.find("evil"));

  std::vector<std::string> values = DefaultValues();
  values[IndexOf("IDS_SPANELBITMAP")] = std::string(300, 'a');
  values[IndexOf("IDS_SCAPTIONBITMAP")] = japanese;
  EXPECT_EQ(DumpOf(60, 10, values), Probe("load"));
  // What was read is written back as it was, the missing key with its default, after the others.
  EXPECT_EQ(DumpOf(60, 10, values), Probe("save"));
  EXPECT_EQ(saved + "IDS_SCAPTIONPLUGIN=\r\n", folder_.Read("Tavrin.INI"));
}

namespace {

// A file of lines "KEY HEX" for the probe's "put" command: the five texts in table order.
std::string PutFile(const std::vector<std::string>& texts) {
  std::string lines;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    lines += std::string(kTextKeys[i]) + " ";
    for (unsigned char c : texts[i]) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", c);
      lines += hex;
    }
    lines += "\n";
  }
  return lines;
}

}  // namespace

// Texts with blanks or quotes at their ends, as the design window, the data-file list or a hand
// in the file may give them: saved in one more pair of quotes where the reader would change them,
// as they are where not, and read back, by the probe's next load and by the system's reader here,
// as they were. Saved again, the file keeps its bytes.
TEST_F(SettingsFile, TextsWithBlanksOrQuotesReadBackAsTheyWere) {
  const struct {
    std::vector<std::string> texts;
    std::vector<std::string> lines;  // as they stand in the file
  } rows[] = {
      {{" C:\\pic a.bmp", "C:\\表示\\cap.bmp  ", "\"Quoted Plug\"", "\tＭＳ明朝", " sp.dat"},
       {"\" C:\\pic a.bmp\"", "\"C:\\表示\\cap.bmp  \"", "\"\"Quoted Plug\"\"", "\"\tＭＳ明朝\"",
        "\" sp.dat\""}},
      {{"''", "\"", "'single'", "\" inside \"", "x \"y\""},
       {"\"''\"", "\"", "\"'single'\"", "\"\" inside \"\"", "x \"y\""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.texts[0]);
    ASSERT_TRUE(folder_.Write("values.txt", PutFile(row.texts)));
    DeleteFileA(folder_.File("Tavrin.INI").c_str());
    std::vector<std::string> values = DefaultValues();
    for (std::size_t i = 0; i < 5; ++i) values[IndexOf(kTextKeys[i])] = row.texts[i];
    EXPECT_EQ(DumpOf(60, 10, values),
              RunProbe(folder_.Path(), "put", {folder_.File("values.txt")}));
    const std::string saved = folder_.Read("Tavrin.INI");
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_NE(std::string::npos,
                saved.find("\r\n" + std::string(kTextKeys[i]) + "=" + row.lines[i] + "\r\n"))
          << kTextKeys[i] << " in\n"
          << saved;
      char read[512] = "";
      GetPrivateProfileStringA("OPTION", kTextKeys[i], "<missing>", read, sizeof read,
                               folder_.File("Tavrin.INI").c_str());
      EXPECT_EQ(row.texts[i], read) << "the system's reader";
    }
    // This process keeps the file it read: let go of it before the next row writes it anew.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, folder_.File("Tavrin.INI").c_str());
    EXPECT_EQ(DumpOf(60, 10, values), Probe("load"));
    EXPECT_EQ(DumpOf(60, 10, values), Probe("save"));
    EXPECT_EQ(saved, folder_.Read("Tavrin.INI"));
  }
}

// A text the write cannot carry whole is never written over: read from the file at 33,000
// characters, every line stays as it was through a load and a save; set at 33,000 characters, or
// with a line break or bytes the code page does not hold, it leaves the line it has as it stands,
// and a key without a line stays without one. A later load gives what the file holds.
TEST_F(SettingsFile, TextsTheWriteCannotCarryNeverWriteOverTheirLines) {
  const std::vector<std::string> longTexts = {std::string(33000, 'a'), Repeat("表", 33000),
                                              "C:\\" + Repeat("ソ x", 11000), Repeat("明", 32767),
                                              std::string(32767, 'd') + ".dat"};
  std::vector<std::string> values = DefaultValues();
  for (std::size_t i = 0; i < 5; ++i) values[IndexOf(kTextKeys[i])] = longTexts[i];
  const std::string file = IniOf("60", "10", values);
  ASSERT_TRUE(folder_.Write("Tavrin.INI", file));
  EXPECT_TRUE(DumpOf(60, 10, values) == Probe("save"));
  EXPECT_TRUE(file == folder_.Read("Tavrin.INI")) << "a long line was written over";

  // Values the write cannot carry, set over short ones: the lines stay as they are.
  const std::vector<std::string> uncarried = {std::string(33000, 'x'), "a\x81",
                                              "Plug\r\nIDS_SCOMDFILE=evil.dat", "a\x85\x40z",
                                              Repeat("表", 32767)};
  std::vector<std::string> shortValues = DefaultValues();
  for (std::size_t i = 0; i < 5; ++i)
    shortValues[IndexOf(kTextKeys[i])] = "kept" + std::to_string(i);
  const std::string shortFile = IniOf("60", "10", shortValues);
  ASSERT_TRUE(folder_.Write("Tavrin.INI", shortFile));
  ASSERT_TRUE(folder_.Write("values.txt", PutFile(uncarried)));
  RunProbe(folder_.Path(), "put", {folder_.File("values.txt")});
  EXPECT_EQ(shortFile, folder_.Read("Tavrin.INI"));
  EXPECT_EQ(DumpOf(60, 10, shortValues), Probe("load"));

  // Without a file: every other key is written, these five not at all.
  DeleteFileA(folder_.File("Tavrin.INI").c_str());
  RunProbe(folder_.Path(), "put", {folder_.File("values.txt")});
  const std::string fresh = folder_.Read("Tavrin.INI");
  for (const char* key : kTextKeys) {
    EXPECT_EQ(std::string::npos, fresh.find(std::string("\r\n") + key + "=")) << fresh;
  }
  EXPECT_NE(std::string::npos, fresh.find("\r\nIDS_SF1DIS=0\r\n"));
  EXPECT_EQ(DumpOf(60, 10, DefaultValues()), Probe("load"));
}
