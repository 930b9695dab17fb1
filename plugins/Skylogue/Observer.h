// Something that can be told to start: the page reader (start a fetch).
#pragma once

class Observer {
 public:
  virtual ~Observer() {}
  // 1 when the work was started, 0 when not.
  virtual int Update() = 0;
};
