// What a fetch worker keeps alive while it runs: the object that owns the reader and the parser.
#pragma once

class WorkerHold {
 public:
  // Taken on the window thread before a worker starts.
  virtual void Keep() = 0;
  // Given back by the worker as the last thing it does with the owner's objects; may delete them.
  virtual void Let() = 0;

 protected:
  ~WorkerHold() {}
};
