// libFuzzer target for the weather page parser, fed two pages in a row as two hourly fetches of
// one button: any bytes must parse without undefined behaviour, every parse must end and leave a
// result, and what the second parse gives must come from the second page alone.
//
// Input: one byte for the requested hour, then the first page, a zero byte, the second page.
// Seeds in corpus/skyloguepage: a normal table, a page with a second end tag followed by another
// table, a page without its end tag, cells missing. This build keeps the sources' text in UTF-8,
// so the seeds are UTF-8 too.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HtmlRead.h"
#include "PageFeed.h"
#include "Tokenizer.h"
#include "WeatherHtmlConv.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class Owner : public Subject {
 public:
  int Notify() override { return ++notices; }
  int notices = 0;
};

// The page as the reader keeps it: up to its first zero byte, at most a buffer less one byte.
std::string AsFetched(const std::string& page) {
  const std::string text = page.substr(0, page.find('\0'));
  return text.substr(0, HtmlRead::kBufSize - 1);
}

// Every lookup of a token of `page` answers nothing or a token of `page`.
void CheckLookupsComeFrom(const WeatherHtmlConv& conv, const std::string& page) {
  CTokenizer tokens("<>");
  const CTokenizer end("<>");
  int asked = 0;
  for (tokens.Begin(page); tokens != end && asked < 64; tokens.Next(), ++asked) {
    const std::string value = conv.Lookup(tokens.GetToken());
    if (value.empty()) continue;
    Check(page.find(value) != std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int hour = data[0] % 26;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = rest.find('\0');
  const std::string first = rest.substr(0, split);
  const std::string second = split == std::string::npos ? std::string() : rest.substr(split + 1);

  Owner owner;
  WeatherHtmlConv conv;
  conv.SetSubject(&owner);
  int expectedNotices = 0;
  for (const std::string* page : {&first, &second}) {
    pagefeed::SetNextPage(*page);
    Check(conv.Request("/page.html", hour) == 1);
    const std::string fetched = AsFetched(*page);
    if (!fetched.empty()) ++expectedNotices;
    Check(owner.notices == expectedNotices);
    Check(conv.IsBusy() == fetched.empty());
    Check(conv.GetReader()->IsIdle());
    CheckLookupsComeFrom(conv, fetched);
  }
  return 0;
}
