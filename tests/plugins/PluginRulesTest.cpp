// Tests of the plug-in host's window-free rules: version-block kinds and keys, the kind mask, the
// GetString fit-and-retry rule and the termination of texts a plug-in leaves in a buffer.
#include "PluginRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "../../launcher/pluginhost/PluginConst.h"

using pluginlib::PluginStringStep;

// A kind is granted only when the whole version value is the single character "1". Padding, extra
// digits, the full-width digit, empty text and a null pointer all give 0, meaning the library does
// not have that kind.
TEST(PluginKinds, OnlyTheWholeTextOneCounts) {
  const struct {
    const char* value;
    int want;
  } cases[] = {
      {"1", PLUGIN_KIND_COMMAND},
      {"0", 0},
      {"01", 0},
      {"1 ", 0},
      {" 1", 0},
      {"", 0},
      {"11", 0},
      {"１", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(null)");
    EXPECT_EQ(pluginlib::KindFromVersionValue(c.value, PLUGIN_KIND_COMMAND), c.want);
  }
  // The answer is the kind passed in, not a fixed bit: the same "1" yields the caption kind here.
  EXPECT_EQ(pluginlib::KindFromVersionValue("1", PLUGIN_KIND_CAPTION), PLUGIN_KIND_CAPTION);
}

// The two kind fields together must share at least one bit with the mask. A command-only library
// matches the mask for both kinds through its command bit, while a library with no kind matches
// nothing, and a mask of 0 selects nothing even from a library with both kinds.
TEST(PluginKinds, MaskSelectsByAnySharedBit) {
  const int both = PLUGIN_KIND_COMMAND | PLUGIN_KIND_CAPTION;
  const struct {
    int command, caption, mask;
    bool want;
  } cases[] = {
      {PLUGIN_KIND_COMMAND, 0, PLUGIN_KIND_COMMAND, true},
      {PLUGIN_KIND_COMMAND, 0, PLUGIN_KIND_CAPTION, false},
      {PLUGIN_KIND_COMMAND, 0, both, true},
      {0, PLUGIN_KIND_CAPTION, PLUGIN_KIND_CAPTION, true},
      {0, PLUGIN_KIND_CAPTION, PLUGIN_KIND_COMMAND, false},
      {PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION, both, true},
      {0, 0, both, false},
      {PLUGIN_KIND_COMMAND, PLUGIN_KIND_CAPTION, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + "/" + std::to_string(c.caption) + " mask " +
                 std::to_string(c.mask));
    EXPECT_EQ(pluginlib::KindsMatchMask(c.command, c.caption, c.mask), c.want);
  }
}

// The language comes first, then the code page, each padded to four hex digits: 0x0411 and 0x04b0
// give 041104b0. Upper-case input digits make no difference, as 0x040C and 0x04E4 give 040c04e4.
TEST(PluginVersionKeys, PathNamesTheTranslationInEightLowerCaseDigits) {
  EXPECT_EQ(pluginlib::VersionStringPath(0x0411, 0x04b0, "ProductName"),
            "\\StringFileInfo\\041104b0\\ProductName");
  EXPECT_EQ(pluginlib::VersionStringPath(0x0000, 0x04b0, "Comments"),
            "\\StringFileInfo\\000004b0\\Comments");
  EXPECT_EQ(pluginlib::VersionStringPath(0x040C, 0x04E4, "CaptionPlugin"),
            "\\StringFileInfo\\040c04e4\\CaptionPlugin");
  // Only 16 bits each: the block holds two WORDs.
  EXPECT_EQ(pluginlib::VersionStringPath(0x10411, 0x104b0, "X"), "\\StringFileInfo\\041104b0\\X");
}

// An answer of 0 accepts the text. An answer from the buffer size up to the limit is a length
// without its terminator, so the retry asks for one byte more: 260 for a 260-byte buffer leads to
// 261. Negative answers, lengths that would already have fitted and lengths over the limit end
// with an empty text.
TEST(PluginStringRule, FitsBelowTheSizeRetriesWithTheAnsweredLength) {
  const int max = pluginlib::kMaxPluginStringLength;
  const struct {
    int answer, size;
    PluginStringStep::Action action;
    int next;
  } cases[] = {
      {0, 260, PluginStringStep::kAccept, 0},
      {-1, 260, PluginStringStep::kEmpty, 0},
      {-7, 260, PluginStringStep::kEmpty, 0},
      {INT_MIN, 260, PluginStringStep::kEmpty, 0},
      // 259 characters fit a 260-byte buffer: a plug-in answering so broke the rule.
      {259, 260, PluginStringStep::kEmpty, 0},
      {1, 260, PluginStringStep::kEmpty, 0},
      {260, 260, PluginStringStep::kRetry, 261},
      {5000, 260, PluginStringStep::kRetry, 5001},
      {max, 260, PluginStringStep::kRetry, max + 1},
      {max + 1, 260, PluginStringStep::kEmpty, 0},
      {INT_MAX, 260, PluginStringStep::kEmpty, 0},
      // A text that grew between two calls.
      {270, 261, PluginStringStep::kRetry, 271},
      {261, 261, PluginStringStep::kRetry, 262},
      {260, 261, PluginStringStep::kEmpty, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + " for " + std::to_string(c.size));
    const PluginStringStep step = pluginlib::NextPluginStringStep(c.answer, c.size);
    EXPECT_EQ(step.action, c.action);
    // The next size has a meaning only for a retry; the 0 in the other rows is a filler and is not
    // compared.
    if (c.action == PluginStringStep::kRetry) {
      EXPECT_EQ(step.nextBufferSize, c.next);
    }
  }
}

// Without a terminator the last byte is given up for one, so eight letters keep seven. If that
// cut, or an early terminator, leaves a lead byte without its trail byte, the lead byte goes too:
// "abc" plus a two-byte character in five bytes keeps three.
TEST(PluginText, TerminatedWithinTheBufferWithoutSplittingACharacter) {
  // Rows with a zero byte inside pass their length to std::string, which would otherwise stop at
  // the first zero.
  const struct {
    const char* label;
    std::string bytes;  // the whole buffer as the plug-in left it
    std::string want;
  } cases[] = {
      {"terminated", std::string("abc\0zz", 6), "abc"},
      {"empty", std::string("\0abc", 4), ""},
      {"no terminator", "abcdefgh", "abcdefg"},
      {"one byte", "x", ""},
      {"two-byte characters fill it", "\x82\xa0\x82\xa0", "\x82\xa0"},
      {"lead byte in the last place", "ab\x82\xa0\x82", "ab\x82\xa0"},
      {"character across the cut", "abc\x82\xa0", "abc"},
      {"lone lead byte before the terminator", std::string("a\x82\0b", 4), "a"},
      {"trail byte 0x5C stays", std::string("\x95\x5c\0", 3), "\x95\x5c"},
      {"trail byte 0x7C stays", std::string("\x83\x7c\x41\0", 4), "\x83\x7c\x41"},
      {"half-width katakana is one byte", "\xb1\xb2\xb3", "\xb1\xb2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The text is terminated in place, so each row works on a copy. The size passed leaves out the
    // string's own terminator, so a missing cut would show up as one character too many.
    std::string buffer = c.bytes;
    const std::size_t length = pluginlib::TerminatePluginText(&buffer[0], buffer.size());
    EXPECT_EQ(length, c.want.size());
    EXPECT_EQ(std::string(buffer.c_str()), c.want);
    EXPECT_EQ(buffer[length], '\0');
  }
}

// With size 0 not even a terminator may be written, and a null buffer gives length 0 whatever size
// is claimed.
TEST(PluginText, SizeZeroTouchesNothing) {
  char byte = 'x';
  EXPECT_EQ(pluginlib::TerminatePluginText(&byte, 0), 0u);
  EXPECT_EQ(byte, 'x');
  EXPECT_EQ(pluginlib::TerminatePluginText(nullptr, 10), 0u);
}
