// Makes a tag's attribute quotes comparable: double quotes become apostrophes.
#include "ReplaceQuotes.h"

std::string ReplaceQuotes(const std::string& token) {
  std::string replaced(token);
  for (char& c : replaced) {
    if (c == '"') c = '\'';
  }
  return replaced;
}
