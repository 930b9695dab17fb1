// The text of the error object: layouts with and without a message and error, and the cut.
#include "ExceptionText.h"
#include "SjisText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string kDashes(32, '-');
}

TEST(ExceptionText, MessageLocationAndNoError) {
  EXPECT_EQ("dynamic_cast失敗 \n\rFunction= CDirPanel::On_ChgIcon \n\r " + kDashes + " ",
            FormatUserExceptionText("dynamic_cast失敗", "CDirPanel::On_ChgIcon", 0, ""));
}

TEST(ExceptionText, ErrorPartFollowsTheDashes) {
  EXPECT_EQ("dynamic_cast失敗 \n\rFunction= CDirPanel::On_ChgIcon \n\r " + kDashes +
                " \n\r -Error=5 \n\r アクセスが拒否されました。\r\n",
            FormatUserExceptionText("dynamic_cast失敗", "CDirPanel::On_ChgIcon", 5,
                                    "アクセスが拒否されました。\r\n"));
  // A code the system has no text for leaves the text empty, the number stays.
  EXPECT_EQ("Function= X \n\r  " + kDashes + " \n\r -Error=12345 \n\r ",
            FormatUserExceptionText(nullptr, "X", 12345, nullptr));
  // Codes are shown as signed numbers, as they always were.
  EXPECT_NE(std::string::npos,
            FormatUserExceptionText(nullptr, "X", 0x80070005ul, "").find("-Error=-2147024891 "));
}

TEST(ExceptionText, WithoutMessageTwoBlanksBeforeTheDashes) {
  EXPECT_EQ("Function= Error PelldeckH::SetHook() \n\r  " + kDashes + " ",
            FormatUserExceptionText(nullptr, "Error PelldeckH::SetHook()", 0, ""));
  EXPECT_EQ("Function=  \n\r  " + kDashes + " ", FormatUserExceptionText(nullptr, nullptr, 0, ""));
  // An empty message is a message: the box shows its blank and line break.
  EXPECT_EQ(" \n\rFunction= f \n\r " + kDashes + " ", FormatUserExceptionText("", "f", 0, ""));
}

TEST(ExceptionText, LongTextsAreCutAt255BytesOnACharacterBoundary) {
  const std::string ascii(300, 'L');
  const std::string cut = FormatUserExceptionText("New失敗", ascii.c_str(), 0, "");
  EXPECT_EQ(255u, cut.size());
  EXPECT_EQ(0u, cut.find("New失敗 \n\rFunction= LLL"));

  // Every possible position of the cut against two-byte characters: the text never ends inside
  // one, and never gets shorter than one character below the limit.
  for (std::size_t prefix = 0; prefix < 4; ++prefix) {
    std::string location(prefix, 'a');
    for (int i = 0; i < 200; ++i) location += "表";
    const std::string text = FormatUserExceptionText("処理の失敗", location.c_str(), 0, "");
    EXPECT_LE(text.size(), 255u);
    EXPECT_GE(text.size(), 254u);
    EXPECT_EQ(text.size(), SjisCutLength(text.data(), text.size(), text.size())) << prefix;
  }

  // A long system text is cut within the error part, and the whole still fits.
  const std::string systemText(400, 's');
  const std::string withError = FormatUserExceptionText("m", "f", 2, systemText.c_str());
  EXPECT_EQ(255u, withError.size());
  EXPECT_NE(std::string::npos, withError.find(" \n\r -Error=2 \n\r sss"));
}
