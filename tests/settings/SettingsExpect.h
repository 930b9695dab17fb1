// The settings as the tests expect them, written out independently of the product's table.
#pragma once

#include <string>
#include <vector>

struct ExpectedSetting {
  int id;
  const char* key;
  int value;         // default of an integer setting
  const char* text;  // default of a text setting; null for an integer setting
};

// Every setting of "Tavrin.INI" section OPTION in file order: 53 integers, then 5 texts.
const std::vector<ExpectedSetting>& ExpectedSettings();
