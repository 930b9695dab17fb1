// The weather page parser on Shift_JIS pages: which values a page gives for an hour, pages cut by
// the buffer, two pages in a row, the request protocol between the window thread and the worker,
// and the button's Option, row and tip texts. Window-free: runs natively under the sanitizers.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "HtmlRead.h"
#include "PageFeed.h"
#include "ReplaceQuotes.h"
#include "SkylogueText.h"
#include "WeatherHtmlConv.h"

namespace {

const char* const kLabels[] = {"気温", "降水量", "風向", "風速", "日照時間", "湿度", "気圧"};
using Values = std::array<std::string, 7>;

std::string Page(const std::string& name) {
  std::ifstream file(std::string(TAVRIN_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Counts the notices and the holds a parser gives its owner.
class Owner : public Subject, public WorkerHold {
 public:
  int Notify() override { return ++notices; }
  void Keep() override { ++kept; }
  void Let() override { ++let; }
  int notices = 0, kept = 0, let = 0;
};

class Parser : public ::testing::Test {
 protected:
  void SetUp() override {
    pagefeed::SetHeld(false);
    pagefeed::RefuseStarts(false);
    conv_.SetSubject(&owner_);
    conv_.SetHold(&owner_);
  }
  void TearDown() override { pagefeed::RunHeld(); }

  // Fetches `page` for `hour` and answers the seven items' values.
  Values Fetch(const std::string& page, int hour) {
    pagefeed::SetNextPage(page);
    EXPECT_EQ(1, conv_.Request("/station.html", hour));
    return Read();
  }
  Values Read() const {
    Values values;
    for (int i = 0; i < 7; ++i) values[i] = conv_.Lookup(kLabels[i]);
    return values;
  }

  Owner owner_;
  WeatherHtmlConv conv_;
};

TEST_F(Parser, FixturePagesGiveTheRowOfTheRequestedHour) {
  const struct {
    const char* page;
    int hour;
    Values expected;
  } cases[] = {
      {"normal.html", 13, {"15.2", "0.5", "南南東", "4.0", "0.7", "52", "1012.3"}},
      // "01" is hour 1; hours 0 and 1 of the clock both ask for 24.
      {"normal.html", 1, {"8.1", "0.0", "北北西", "2.1", "0.0", "71", "1015.2"}},
      {"normal.html", 24, {"9.8", "0.0", "北東", "0.9", "0.0", "73", "1012.4"}},
      {"normal.html", 2, {}},
      // An empty cell reads as its end tag; cells the row lacks read as empty.
      {"missing-cells.html", 13, {"21.0", "/TD", "西", "", "", "", ""}},
      {"missing-cells.html", 14, {"22.5", "0.0", "西北西", "5.5", "1.0", "40", "1009.0"}},
      // Only the page before the first end tag counts.
      {"second-end.html", 13, {"3.0", "0.0", "北", "9.0", "0.0", "30", "1020.0"}},
      // Without its end tag the page ends with its last token.
      {"noend.html", 23, {"10.3", "0.0", "東", "1.2", "0.0", "70", "1012.0"}},
      {"", 13, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " hour " << c.hour);
    const std::string page = *c.page ? Page(c.page) : "<HTML><P>no table</P></HTML>";
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(c.expected, Fetch(page, c.hour));
    EXPECT_FALSE(conv_.IsBusy());
    // The header cell is no label of its own.
    EXPECT_EQ("", conv_.Lookup("時刻"));
  }
  EXPECT_EQ(9, owner_.notices);
}

TEST_F(Parser, EachPageIsParsedFromItsOwnStart) {
  // What the first page leaves behind its end tag (a second table with another row 13) is not
  // taken for the start of the next page.
  EXPECT_EQ("3.0", Fetch(Page("second-end.html"), 13)[0]);
  EXPECT_EQ("15.2", Fetch(Page("normal.html"), 13)[0]);
  EXPECT_EQ("3.0", Fetch(Page("second-end.html"), 13)[0]);
  EXPECT_EQ("3.0", Fetch(Page("second-end.html"), 13)[0]);
  EXPECT_EQ("15.0", Fetch(Page("normal.html"), 14)[0]);
}

TEST_F(Parser, APageLongerThanTheBufferIsParsedAsFarAsItReached) {
  const std::string normal = Page("normal.html");
  const std::size_t table = normal.find("<TABLE");
  ASSERT_NE(std::string::npos, table);
  const std::size_t limit = HtmlRead::kBufSize - 1;

  // The table first, a long tail after it: the values are there and the parse ends.
  std::string longTail = normal.substr(0, normal.find("</TABLE>") + 8);
  while (longTail.size() < 3 * limit) longTail += "<P>観測値の説明</P>\r\n";
  EXPECT_EQ("15.2", Fetch(longTail, 13)[0]);
  EXPECT_EQ(1, owner_.notices);
  const char* buffer = conv_.GetReader()->GetBuffer();
  ASSERT_NE(nullptr, buffer);
  EXPECT_EQ(limit, std::string(buffer).size());
  EXPECT_EQ(longTail.substr(0, limit), std::string(buffer));

  // The table beyond the buffer: nothing, but the parse still ends and tells the owner.
  std::string longHead = normal.substr(0, table);
  while (longHead.size() < limit) longHead += "<!-- 余白 -->";
  longHead += normal.substr(table);
  EXPECT_EQ(Values{}, Fetch(longHead, 13));
  EXPECT_FALSE(conv_.IsBusy());
  EXPECT_EQ(2, owner_.notices);

  // The row cut in its middle: the cells before the cut.
  const std::size_t row = normal.find(">13<");
  std::string cutRow = std::string(limit - row - 40, ' ') + normal;
  const Values cut = Fetch(cutRow, 13);
  EXPECT_EQ("15.2", cut[0]);
  EXPECT_EQ("", cut[6]);
}

TEST_F(Parser, ResultsReachTheWindowThreadOnlyWhenAParseIsComplete) {
  // Nothing before the first parse.
  EXPECT_TRUE(conv_.IsBusy());
  EXPECT_EQ(Values{}, Read());
  EXPECT_EQ("15.2", Fetch(Page("normal.html"), 13)[0]);
  EXPECT_EQ(1, owner_.kept);
  EXPECT_EQ(1, owner_.let);

  // A fetch under way: empty values, and a second request is dropped without a worker.
  pagefeed::SetHeld(true);
  pagefeed::SetNextPage(Page("normal.html"));
  const int started = pagefeed::Started();
  EXPECT_EQ(1, conv_.Request("/station.html", 14));
  EXPECT_TRUE(conv_.IsBusy());
  EXPECT_EQ(Values{}, Read());
  EXPECT_EQ(0, conv_.Request("/other.html", 12));
  EXPECT_EQ(started + 1, pagefeed::Started());
  EXPECT_EQ(2, owner_.kept);
  EXPECT_EQ(1, pagefeed::RunHeld());
  EXPECT_EQ("15.0", Read()[0]);
  EXPECT_EQ("/station.html", conv_.GetReader()->GetPath());
  EXPECT_EQ(2, owner_.let);
  EXPECT_EQ(2, owner_.notices);
  pagefeed::SetHeld(false);

  // A fetch that brought no page: no notice, and empty values until a later fetch succeeds.
  pagefeed::SetNextPage("");
  EXPECT_EQ(1, conv_.Request("/station.html", 13));
  EXPECT_TRUE(conv_.IsBusy());
  EXPECT_EQ(Values{}, Read());
  EXPECT_EQ(2, owner_.notices);
  EXPECT_TRUE(conv_.GetReader()->IsIdle());
  EXPECT_EQ("15.2", Fetch(Page("normal.html"), 13)[0]);

  // No worker could be started, or there is no path: the last result stays, and so does the hold.
  pagefeed::RefuseStarts(true);
  EXPECT_EQ(0, conv_.Request("/station.html", 14));
  EXPECT_EQ("15.2", Read()[0]);
  EXPECT_TRUE(conv_.GetReader()->IsIdle());
  pagefeed::RefuseStarts(false);
  EXPECT_EQ(0, conv_.Request("", 14));
  EXPECT_EQ("15.2", Read()[0]);
  EXPECT_EQ(owner_.kept, owner_.let);
}

// A parser whose first readers cannot be allocated.
class StarvedParser : public WeatherHtmlConv {
 public:
  int refusals = 0;

 protected:
  std::unique_ptr<HtmlRead> MakeReader() override {
    if (refusals > 0) {
      --refusals;
      throw std::bad_alloc();
    }
    return WeatherHtmlConv::MakeReader();
  }
};

TEST_F(Parser, AReaderThatCannotBeMadeIsReportedAndTriedAgainAtTheNextRequest) {
  StarvedParser conv;
  conv.SetSubject(&owner_);
  conv.SetHold(&owner_);
  conv.refusals = 2;
  pagefeed::SetNextPage(Page("normal.html"));
  const int started = pagefeed::Started();
  // Each refused request tells the user once, starts nothing and holds nothing.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(0, conv.Request("/station.html", 13));
    EXPECT_EQ(std::vector<std::string>{std::bad_alloc().what()}, pagefeed::TakeNoReaderBoxes());
    EXPECT_EQ(nullptr, conv.GetReader());
    EXPECT_TRUE(conv.IsBusy());
    EXPECT_EQ("", conv.Lookup("気温"));
  }
  EXPECT_EQ(started, pagefeed::Started());
  EXPECT_EQ(0, owner_.kept);
  EXPECT_EQ(0, owner_.notices);

  // Once a reader can be made, the fetch runs as usual and says nothing more.
  EXPECT_EQ(1, conv.Request("/station.html", 13));
  EXPECT_EQ("15.2", conv.Lookup("気温"));
  EXPECT_TRUE(pagefeed::TakeNoReaderBoxes().empty());
  EXPECT_EQ(1, owner_.notices);
  EXPECT_EQ(owner_.kept, owner_.let);
}

TEST(PageText, QuotesHoursAndTagsReadAsTheTableNeedsThem) {
  EXPECT_EQ("TD WIDTH='70'", ReplaceQuotes("TD WIDTH=\"70\""));
  EXPECT_EQ("TD ALIGN='CENTER'", ReplaceQuotes("TD ALIGN='CENTER'"));
  EXPECT_EQ("\x95\x5C'", ReplaceQuotes("\x95\x5C\""));

  const struct {
    const char* text;
    bool number;
    int value;
  } hours[] = {
      {"01", true, 1},
      {"14時", true, 14},
      {" 24", true, 24},
      {"+7", true, 7},
      {"-3", true, -3},
      {"時14", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"99999999999999", true, 2147483647},
      {"-99999999999999", true, -2147483647 - 1},
  };
  for (const auto& h : hours) {
    SCOPED_TRACE(h.text);
    int value = 0;
    EXPECT_EQ(h.number, ReadLeadingNumber(h.text, &value));
    if (h.number) {
      EXPECT_EQ(h.value, value);
    }
  }
}

TEST(ButtonText, OptionRowAndTip) {
  using skylogue::ParseItemFlags;
  const struct {
    std::string option;
    std::array<int, 7> flags;
  } options[] = {
      {"1 0 0 0 0 0 1", {1, 0, 0, 0, 0, 0, 1}},
      {"1 1 1 1 1 1 1", {1, 1, 1, 1, 1, 1, 1}},
      {"2 0 0 0 0 0 0", {}},  // only 1 counts
      {"", {}},
      {"1 1", {1, 1, 0, 0, 0, 0, 0}},                    // missing numbers are 0
      {" \t1\t\r\n1\v\f 0  1 ", {1, 1, 0, 1, 0, 0, 0}},  // any blanks between words
      {"01 +1 1x -1 10 4294967297 x", {1, 1, 1, 0, 0, 0, 0}},
      {"0 0 0 0 0 0 1 1 1", {0, 0, 0, 0, 0, 0, 1}},
      // Read over 260 bytes: the last number lies beyond.
      {std::string(256, ' ') + "1 1 1", {1, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& o : options) {
    SCOPED_TRACE(o.option);
    EXPECT_EQ(o.flags, ParseItemFlags(o.option));
  }
  EXPECT_EQ("1 0 0 0 0 0 1", skylogue::FormatItemFlags({1, 0, 0, 0, 0, 0, 1}));

  const int rows[][2] = {{0, 24}, {1, 24}, {2, 1}, {14, 13}, {23, 22}};
  for (const auto& r : rows) EXPECT_EQ(r[1], skylogue::RequestedHour(r[0])) << r[0];

  EXPECT_EQ("東京 13時", skylogue::TipText("東京", 14, 260));
  EXPECT_EQ("東京 24時", skylogue::TipText("東京", 0, 260));
  // Cut to the buffer without splitting a character, the terminator counted.
  EXPECT_EQ("東京 13", skylogue::TipText("東京", 14, 9));
  EXPECT_EQ("東", skylogue::TipText("東京", 14, 4));
  EXPECT_EQ("", skylogue::TipText("東京", 14, 2));
  EXPECT_EQ("", skylogue::TipText("東京", 14, 0));
  EXPECT_EQ("%s%n 13時", skylogue::TipText("%s%n", 14, 260));
}

}  // namespace
