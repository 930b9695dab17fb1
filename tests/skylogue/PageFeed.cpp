// The page reader's fetch for tests without a network (see PageFeed.h).
#include "PageFeed.h"

#include <vector>

#include "HtmlRead.h"
#include "WeatherHtmlConv.h"

namespace pagefeed {
namespace {

std::string g_page;
bool g_held = false;
bool g_refuse = false;
int g_started = 0;
// Holds bare pointers, so a queued reader must stay alive until RunHeld has run it.
std::vector<HtmlRead*> g_waiting;
std::vector<std::string> g_noReaderBoxes;

}  // namespace

void SetNextPage(const std::string& page) {
  g_page = page;
}

void SetHeld(bool held) {
  g_held = held;
}

int RunHeld() {
  std::vector<HtmlRead*> waiting;
  // Emptying the queue first keeps the loop valid if a run queues another reader; that one waits
  // for the next call and isn't counted.
  waiting.swap(g_waiting);
  for (HtmlRead* reader : waiting) HtmlRead::RunWorker(reader);
  return static_cast<int>(waiting.size());
}

int Started() {
  return g_started;
}

void RefuseStarts(bool refuse) {
  g_refuse = refuse;
}

std::vector<std::string> TakeNoReaderBoxes() {
  std::vector<std::string> boxes;
  boxes.swap(g_noReaderBoxes);
  return boxes;
}

}  // namespace pagefeed

void WeatherHtmlConv::ReportNoReader(const char* text) {
  pagefeed::g_noReaderBoxes.push_back(text ? text : "");
}

void HtmlRead::ReadThread(HtmlRead* reader) {
  if (!reader->PrepareBuffer()) return;
  // The page is read when the worker runs, so a held worker delivers whatever SetNextPage set
  // last, not the page at its start.
  reader->Append(0, pagefeed::g_page.data(), pagefeed::g_page.size());
}

bool HtmlRead::StartWorker(HtmlRead* reader) {
  // A refused start returns before the count, so Started() stays unchanged and nothing is queued.
  if (pagefeed::g_refuse) return false;
  ++pagefeed::g_started;
  if (pagefeed::g_held) {
    pagefeed::g_waiting.push_back(reader);
  } else {
    RunWorker(reader);
  }
  return true;
}
