// The error object's text for the cases the launcher raises, byte for byte, with the messages
// from this program's own string table (ExecTest.rc), and its copies.
#include "ErrorId.h"
#include "UserException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parentheses matter: braces would make a string of two characters, code 32 and '-', instead of 32
// dashes.
const std::string kDashes(32, '-');

// The running test program's own module, where the message ids are looked up.
HINSTANCE Self() {
  return GetModuleHandleA(nullptr);
}

std::string SystemText(DWORD code) {
  // Starts empty, so a code for which the system has no text, or one too long for the buffer,
  // gives "". Inserts are ignored because no arguments are passed for them.
  char buffer[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
  return buffer;
}

}  // namespace

TEST(UserException, MessagesComeFromTheStringTable) {
  struct Case {
    UINT id;
    const char* message;
  } cases[] = {
      {IDS_ERR_CREATEWINDOW, "Windowの生成に失敗しました"},
      {IDS_ERR_DYNAMICCAST, "dynamic_cast失敗"},
      {IDS_ERR_NEW, "New失敗"},
      {IDS_ERR_LOCALALLOC, "LocalAlloc失敗"},
      {IDS_ERR_PROCESS, "処理の失敗"},
  };
  for (const Case& c : cases) {
    // A code of 0 makes the constructor take the thread's last error, so a leftover one would add
    // an "-Error=" part to the expected text. Each case clears it anew.
    SetLastError(0);
    toollib::UserException error("CWndBase::Create", c.id, Self(), 0);
    EXPECT_EQ(std::string(c.message) + " \n\rFunction= CWndBase::Create \n\r " + kDashes + " ",
              error.what());
    EXPECT_EQ(0u, error.Error());
  }
}

TEST(UserException, LastErrorIsTakenWhenNoCodeIsGiven) {
  SetLastError(5);
  toollib::UserException error("CDirPanel::On_ChgIcon", IDS_ERR_DYNAMICCAST, Self(), 0);
  const std::string head = "dynamic_cast失敗 \n\rFunction= CDirPanel::On_ChgIcon \n\r " + kDashes +
                           " \n\r -Error=5 \n\r ";
  const std::string text = error.what();
  // This stops the test if the text is shorter than the head; otherwise the substr from
  // head.size() below could throw.
  ASSERT_EQ(head, text.substr(0, head.size()));
  EXPECT_EQ(SystemText(5), text.substr(head.size()));
  // Without this, two empty strings would pass the comparison above.
  EXPECT_FALSE(SystemText(5).empty());
  EXPECT_EQ(5u, error.Error());
}

TEST(UserException, AGivenCodeWinsOverTheLastError) {
  SetLastError(5);
  toollib::UserException error("GetFileVersionInfoSize", IDS_ERR_PROCESS, Self(), 2);
  const std::string head =
      "処理の失敗 \n\rFunction= GetFileVersionInfoSize \n\r " + kDashes + " \n\r -Error=2 \n\r ";
  EXPECT_EQ(head + SystemText(2), error.what());
}

TEST(UserException, WithoutInstanceThereIsNoMessage) {
  SetLastError(0);
  // With no instance the text starts at "Function=", without the separator that follows a message,
  // and two spaces stand before the dashes instead of one.
  toollib::UserException error("Error PelldeckH::SetHook()", 0, nullptr, 0);
  EXPECT_EQ("Function= Error PelldeckH::SetHook() \n\r  " + kDashes + " ",
            std::string(error.what()));
}

TEST(UserException, AnIdMissingFromTheTableGivesAnEmptyMessage) {
  SetLastError(0);
  // Unlike a null instance, a failed lookup keeps the separator: the text still begins with "
  // \n\r".
  toollib::UserException error("f", 4999, Self(), 0);
  EXPECT_EQ(" \n\rFunction= f \n\r " + kDashes + " ", std::string(error.what()));
}

// Catching by value is the point here: the copy must show its own text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcatch-value"
TEST(UserException, CopiesThrownByValueShowTheirOwnText) {
  std::string original;
  try {
    try {
      SetLastError(0);
      toollib::UserException error("CDirPanel::On_NewPanel", IDS_ERR_CREATEWINDOW, Self(), 0);
      original = error.what();
      throw error;
    } catch (toollib::UserException caught) {  // by value: a copy of a copy
      EXPECT_EQ(original, caught.what());
      // The text must lie inside the caught object itself. A pointer carried over from the source
      // object would fall outside this range.
      const char* self = reinterpret_cast<const char*>(&caught);
      EXPECT_TRUE(caught.what() >= self && caught.what() < self + sizeof caught);
      // Rethrows the exception in flight, not `caught`, so the outer handler sees whether it kept
      // its text after the copy was destroyed.
      throw;
    }
  } catch (const std::exception& rethrown) {
    EXPECT_EQ(original, rethrown.what());
  }

  SetLastError(0);
  toollib::UserException first("a", IDS_ERR_NEW, Self(), 0);
  toollib::UserException second("b", IDS_ERR_LOCALALLOC, Self(), 0);
  // Assignment replaces the text and location already held. The text must match while the two
  // pointers differ, so neither object shows the other's buffer.
  second = first;
  EXPECT_STREQ(first.what(), second.what());
  EXPECT_NE(first.what(), second.what());
  EXPECT_STREQ("a", second.Location());
}
#pragma GCC diagnostic pop

TEST(UserException, LongLocationsAreCutAt255BytesOnACharacterBoundary) {
  // 200 characters of two bytes make 400 bytes, well over the limit.
  static const std::string location = [] {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "表";
    return text;
  }();
  SetLastError(0);
  toollib::UserException error(location.c_str(), IDS_ERR_NEW, Self(), 0);
  const std::string text = error.what();
  EXPECT_EQ(0u, text.find("New失敗 \n\rFunction= 表表"));
  // After the 20 bytes before the location, 235 remain: 117 whole characters take 234, giving 254
  // in all. A length of 255 would pass these two bounds but fail the parity check below, since it
  // would hold half a character.
  EXPECT_LE(text.size(), 255u);
  EXPECT_GE(text.size(), 254u);
  // "New失敗 \n\rFunction= " is 20 bytes; the rest is whole 表 characters only.
  EXPECT_EQ(0u, (text.size() - 20) % 2);
}
