// Tests of the string tokenizer: words at delimiter bytes, iterator behaviour, end marker.
#include "Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects every word by advancing until start and end both equal those of a tokenizer that was
// never begun, which are -1. The marker's own delimiters play no part in that comparison. The
// post-increment hands back the state before the step, so each word is read before the tokenizer
// moves past it.
std::vector<std::string> Words(const char* delimiters, const std::string& text) {
  std::vector<std::string> words;
  const CTokenizer endMarker("");
  CTokenizer t(delimiters);
  t.Begin(text);
  while (t != endMarker) words.push_back(t++.GetToken());
  return words;
}

// Neighbouring delimiters make one break, so no empty word appears. A zero byte in the text is an
// ordinary byte, hence the explicit lengths in the last case.
TEST(Tokenizer, SplitsIntoMaximalRunsOfOtherBytes) {
  const struct {
    const char* delimiters;
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"='", "Value='x y'", {"Value", "x y"}},
      {"='", "='='''=", {}},
      {" ", "", {}},
      {" ", "   ", {}},
      {" ", "a", {"a"}},
      {" ", "  <CmdNode  name='a b'  />  ", {"<CmdNode", "name='a", "b'", "/>"}},
      {"<> ", "  <DirNode Name='x' >", {"DirNode", "Name='x'"}},
      {"<>", "<html><b>表</b>ソ<br></html>", {"html", "b", "表", "/b", "ソ", "br", "/html"}},
      {"", "no delimiters at all", {"no delimiters at all"}},
      {" ", std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("delimiters '") + c.delimiters + "' text '" + c.text + "'");
    EXPECT_EQ(Words(c.delimiters, c.text), c.words);
  }
}

TEST(Tokenizer, TracksStartAndEndOfEachWord) {
  CTokenizer t(" ");
  t.Begin(" ab  cd");
  EXPECT_EQ(t.GetToken(), "ab");
  EXPECT_EQ(t.GetStart(), 1);
  EXPECT_EQ(t.GetEnd(), 3);
  t.Next();
  EXPECT_EQ(t.GetToken(), "cd");
  EXPECT_EQ(t.GetStart(), 5);
  // No delimiter follows "cd", so its end is -1 while its start is still 5; only both at -1 mean
  // the end.
  EXPECT_EQ(t.GetEnd(), -1);
  t.Next();
  EXPECT_EQ(t.GetStart(), -1);
  EXPECT_EQ(t.GetEnd(), -1);
  EXPECT_EQ(t.GetToken(), "cd") << "the last word stays after the end";
  t.Next();
  EXPECT_EQ(t.GetStart(), -1);
}

TEST(Tokenizer, PostIncrementReturnsThePreviousState) {
  CTokenizer t("=");
  t.Begin("k=v");
  const CTokenizer before = t++;
  EXPECT_EQ(before.GetToken(), "k");
  EXPECT_EQ(before.GetStart(), 0);
  EXPECT_EQ(t.GetToken(), "v");
  EXPECT_EQ(t.GetStart(), 2);
  EXPECT_EQ(before.GetText(), "k=v");
  EXPECT_EQ(before.GetDelimiters(), "=");
}

TEST(Tokenizer, InequalityLooksAtStartAndEndOnly) {
  CTokenizer a(" ");
  CTokenizer b(",");
  const CTokenizer endMarker("");
  EXPECT_FALSE(a != endMarker) << "a fresh tokenizer is at its end";
  a.Begin("x y");
  b.Begin("x,y");
  EXPECT_FALSE(a != b) << "same positions, different texts";
  EXPECT_TRUE(a != endMarker);
  // Moves a to "y", start 2 and end -1, while b stays at 0 and 1.
  a.Next();
  EXPECT_TRUE(a != b);
  a.SetStart(0);
  a.SetEnd(1);
  EXPECT_FALSE(a != b);
}

TEST(Tokenizer, OnlyDelimitersIsAtItsEndRightAfterStarting) {
  CTokenizer t("='");
  t.Begin("''==");
  EXPECT_FALSE(t != CTokenizer(""));
  EXPECT_EQ(t.GetToken(), "");
}

TEST(Tokenizer, StartingWithoutEndGivesNothing) {
  CTokenizer t(" ");
  t.SetText("a b");
  // With end at -1, Next has no position to go on from, even though the text is set.
  t.SetEnd(-1);
  t.Next();
  EXPECT_EQ(t.GetStart(), -1);
  // Position 1 is the blank after "a", so the search resumes there and finds "b".
  t.SetEnd(1);
  t.Next();
  EXPECT_EQ(t.GetToken(), "b");
}

}  // namespace
