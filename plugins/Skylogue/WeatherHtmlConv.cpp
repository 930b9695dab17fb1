// The weather page's table parser.
#include "WeatherHtmlConv.h"

#include <climits>
#include <new>

#include "ReplaceQuotes.h"
#include "Tokenizer.h"

namespace {

// The cell that starts the table's header row, and the tags of a label and of an hour cell
// (double quotes read as apostrophes).
const char kTimeCell[] = "時刻";
const char kLabelTag[] = "TD WIDTH='70'";
const char kHourTag[] = "TD ALIGN='CENTER'";
const char kRowEnd[] = "/TR";
const char kPageEnd[] = "/HTML";

enum State {
  kLookingForTable,
  kHeaderRow,
  kLabel,
  kLookingForHour,
  kHour,
  kHourRow,
  kValue,
};

}  // namespace

bool ReadLeadingNumber(const std::string& text, int* number) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  *number = static_cast<int>(value);
  return true;
}

WeatherHtmlConv::WeatherHtmlConv()
    : m_hour(0), m_subject(nullptr), m_busy(1), m_hold(nullptr), m_pageCut(false) {}

WeatherHtmlConv::~WeatherHtmlConv() {}

void WeatherHtmlConv::SetHold(WorkerHold* hold) {
  m_hold = hold;
  if (m_reader) m_reader->SetHold(hold);
}

int WeatherHtmlConv::Request(const std::string& path, int hour) {
  if (!m_reader) {
    try {
      m_reader = MakeReader();
    } catch (const std::bad_alloc& error) {
      // Without a reader there is no fetch this hour. The user is told; the launcher goes on,
      // and the next hour tries again.
      ReportNoReader(error.what());
      return 0;
    }
    m_reader->SetHold(m_hold);
  }
  if (!m_reader->IsIdle() || path.empty()) return 0;

  // The result is made empty before the worker exists, so the worker never meets the window
  // thread in the lists; it is put back when no worker could be started.
  std::vector<std::string> labels, values;
  labels.swap(m_labels);
  values.swap(m_values);
  const int busy = m_busy.load(std::memory_order_relaxed);
  const int oldHour = m_hour;
  m_busy.store(1, std::memory_order_relaxed);
  m_hour = hour;
  m_reader->SetServer(m_host);
  m_reader->SetPath(path);
  if (m_reader->Update() == 0) {
    m_labels.swap(labels);
    m_values.swap(values);
    m_hour = oldHour;
    m_busy.store(busy, std::memory_order_release);
    return 0;
  }
  return 1;
}

std::unique_ptr<HtmlRead> WeatherHtmlConv::MakeReader() {
  return std::unique_ptr<HtmlRead>(new HtmlRead(this));
}

std::string WeatherHtmlConv::Lookup(const std::string& label) const {
  if (m_busy.load(std::memory_order_acquire) == 1) return std::string();
  for (std::size_t i = 0; i < m_labels.size(); ++i) {
    if (m_labels[i] == label) return i < m_values.size() ? m_values[i] : std::string();
  }
  return std::string();
}

std::string WeatherHtmlConv::NextToken() {
  if (!m_tokens.empty()) {
    m_tokens.pop_front();
  } else if (!m_pageCut && m_reader && m_reader->GetBuffer()) {
    m_pageCut = true;
    CTokenizer tokenizer("<>");
    const CTokenizer end("<>");
    for (tokenizer.Begin(m_reader->GetBuffer()); tokenizer != end; tokenizer.Next()) {
      m_tokens.push_back(tokenizer.GetToken());
    }
  }
  return m_tokens.empty() ? std::string() : m_tokens.front();
}

int WeatherHtmlConv::Notify() {
  if (!m_reader || !m_reader->GetBuffer() || m_reader->GetBuffer()[0] == '\0') return 0;

  // Whatever an earlier page left behind its end tag belongs to that page.
  m_tokens.clear();
  m_pageCut = false;
  std::string token = NextToken();
  State state = kLookingForTable;
  // The first token is only tested for the end; the loop leaves at the end tag or after the
  // page's last token.
  while (token != kPageEnd && m_tokens.size() > 1) {
    token = NextToken();
    switch (state) {
      case kLookingForTable:
        if (token == kTimeCell) state = kHeaderRow;
        break;
      case kHeaderRow:
        if (ReplaceQuotes(token) == kLabelTag) {
          state = kLabel;
        } else if (token == kRowEnd) {
          state = kLookingForHour;
        }
        break;
      case kLabel:
        m_labels.push_back(token);
        state = kHeaderRow;
        break;
      case kLookingForHour:
        if (ReplaceQuotes(token) == kHourTag) state = kHour;
        break;
      case kHour: {
        int hour = 0;
        state = ReadLeadingNumber(token, &hour) && hour == m_hour ? kHourRow : kLookingForHour;
        break;
      }
      case kHourRow:
        if (token.compare(0, 2, "TD") == 0) {
          state = kValue;
        } else if (token == kRowEnd) {
          state = kLookingForHour;
        }
        break;
      case kValue:
        m_values.push_back(token);
        state = kHourRow;
        break;
    }
  }
  m_tokens.clear();
  m_busy.store(0, std::memory_order_release);
  if (m_subject) m_subject->Notify();
  return 1;
}
