// Something that is told that what it waited for is ready: the parser (the page is fetched) and
// the plug-in object (the values are parsed).
#pragma once

class Subject {
 public:
  virtual ~Subject() {}
  // Called from the fetch worker; the answer tells whether the notice was taken.
  virtual int Notify() = 0;
};
