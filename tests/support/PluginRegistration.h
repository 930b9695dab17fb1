// For tests of one plug-in library: what the launcher's plug-in list reads from its version block.
#pragma once

#include <string>

namespace testsupport {

struct ExpectedRegistration {
  const char* name;
  unsigned char commandKind;  // PLUGIN_KIND_COMMAND, or 0 for no buttons
  unsigned char captionKind;  // PLUGIN_KIND_CAPTION, or 0 for no captions
  const char* comments;
  const char* productVersion;  // null: not looked at
};

// Reads the library at `path` as the launcher's plug-in list does, adds it to a list of its own,
// and checks the name, the two kinds, the comments and the product version with gtest
// expectations (a failed read or add is a fatal failure of the caller's test).
void ExpectRegistration(const std::string& path, const ExpectedRegistration& expected);

}  // namespace testsupport
