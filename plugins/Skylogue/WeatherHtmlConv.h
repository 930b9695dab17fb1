// The weather page's table parser: picks the column labels of the observation table and the cells
// of one hour's row out of the fetched page, and hands them to the window thread.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HtmlRead.h"
#include "Subject.h"
#include "WorkerHold.h"

// Lifetime: a member of the plug-in object, whose hold keeps it alive while a fetch runs; it makes
// the reader at the first request and keeps it for its own life.
//
// Threads: SetSubject, SetHold, SetServer, Request and Lookup on the window thread; Notify (the
// parse) in the reader's worker. The lists are written only by the worker while the busy flag is
// 1 and read by the window thread only when it sees 0 (released by the worker after its writes),
// and Request empties them before it starts the worker.
class WeatherHtmlConv : public Subject {
 public:
  WeatherHtmlConv();
  ~WeatherHtmlConv() override;
  WeatherHtmlConv(const WeatherHtmlConv&) = delete;
  WeatherHtmlConv& operator=(const WeatherHtmlConv&) = delete;

  // The object told after each parse.
  void SetSubject(Subject* subject) { m_subject = subject; }
  // The owner a running worker keeps alive; handed to the reader.
  void SetHold(WorkerHold* hold);
  // The web server the reader connects to.
  void SetServer(const std::string& host) { m_host = host; }

  // Starts a fetch of `path` for the row of `hour`: 1 when a worker was started; 0 when a fetch is
  // still running or none could be started, and then nothing changes. A reader that cannot be
  // made is reported (ReportNoReader) and tried again at the next request.
  int Request(const std::string& path, int hour);
  // The value under `label` of the last complete parse; empty while none is complete.
  std::string Lookup(const std::string& label) const;
  // The parse of the reader's page, in the worker: 1 after a parse (the subject told), 0 when
  // there is no page.
  int Notify() override;
  // The page's next token: the first call of a parse cuts the page at '<' and '>'.
  std::string NextToken();

  bool IsBusy() const { return m_busy.load(std::memory_order_acquire) == 1; }
  HtmlRead* GetReader() { return m_reader.get(); }

  // Tells the user, on the window thread, that no reader could be made (`text`: the allocation
  // error's text); the caller goes on. Supplied by the platform: WeatherHtmlConvBox.cpp shows a
  // message box; tests record the text.
  static void ReportNoReader(const char* text);

 protected:
  // Makes the page reader at the first request; throws std::bad_alloc when it cannot.
  virtual std::unique_ptr<HtmlRead> MakeReader();

 private:
  std::deque<std::string> m_tokens;
  std::vector<std::string> m_labels;
  std::vector<std::string> m_values;
  int m_hour;
  Subject* m_subject;
  std::unique_ptr<HtmlRead> m_reader;
  // 1 while there is no complete result, 0 when the lists hold one.
  std::atomic<int> m_busy;
  WorkerHold* m_hold;
  std::string m_host;
  // The page was cut into the queue in this parse.
  bool m_pageCut;
};

// The number at the start of a cell's text as "%d" reads it (blanks, a sign, digits); false when
// the text does not start with one. Numbers beyond int's range read as its limits.
bool ReadLeadingNumber(const std::string& text, int* number);
