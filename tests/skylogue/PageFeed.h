// The page reader's fetch for tests without a network: each started worker delivers the page set
// here, either at once or when the test lets it run; the parser's boxes are recorded here too.
#pragma once

#include <string>
#include <vector>

namespace pagefeed {

// The page the next fetch delivers, cut to the reader's buffer as a fetch is.
void SetNextPage(const std::string& page);
// Held workers wait until RunHeld; otherwise a started worker runs before Update returns.
void SetHeld(bool held);
// Runs the held workers; answers how many ran.
int RunHeld();
// Workers started so far; and makes the next start fail when `refuse` is set.
int Started();
void RefuseStarts(bool refuse);
// The texts of the parser's boxes for a reader it could not make, taken from the record.
std::vector<std::string> TakeNoReaderBoxes();

}  // namespace pagefeed
