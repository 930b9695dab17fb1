// How plug-ins hand their texts to the launcher's buffers: the tip cut at a character boundary,
// and the setting strings copied only when they fit. Window-free.
#pragma once

#include <string>

// Copies `text` into `buffer` of `size` bytes, cut so that it never splits a two-byte character
// and always ends with a terminator. Writes nothing when `buffer` is null or `size` below 1.
void CopyTextCut(const std::string& text, char* buffer, int size);

// The GetString rule: when the text's length is below `size` it is copied with its terminator
// and the answer is 0; otherwise nothing is written and the answer is the text's length.
int CopyTextIfFits(const std::string& text, char* buffer, int size);
