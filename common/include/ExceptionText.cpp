// Window-free formatting of the text that toollib::UserException shows.
#include "ExceptionText.h"

#include "SjisText.h"

#include <cstdint>

namespace {
// The message box shows LF then CR as one line break; the order is what users have always seen.
const char kBreak[] = "\n\r";
const char kDashes[] = "--------------------------------";
}  // namespace

std::string FormatUserExceptionText(const char* message, const char* location, unsigned long error,
                                    const char* systemText) {
  std::string errorPart;
  if (error != 0) {
    errorPart = std::string(kBreak) +
                " -Error=" + std::to_string(static_cast<int>(static_cast<std::uint32_t>(error))) +
                " " + kBreak + " " + (systemText ? systemText : "");
    errorPart = SjisCut(errorPart, kUserExceptionTextLimit);
  }
  const std::string where = location ? location : "";
  std::string text;
  if (message) {
    text = std::string(message) + " " + kBreak + "Function= " + where + " " + kBreak + " " +
           kDashes + " " + errorPart;
  } else {
    text = "Function= " + where + " " + kBreak + "  " + kDashes + " " + errorPart;
  }
  return SjisCut(text, kUserExceptionTextLimit);
}
