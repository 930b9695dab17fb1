// Window-free rules of the plug-in host: version-block keys and kinds, the kind mask, and what
// the host makes of the texts a plug-in writes into its buffers.
#pragma once

#include <cstddef>
#include <string>

namespace pluginlib {

// Size of the buffers the host hands to ITvPlugin::GetString and ITvPlugin::GetTipText.
constexpr int kPluginTextBufferSize = 260;
// Longest Option or Work text the host takes from a plug-in. A plug-in that answers a longer
// length (or a garbage one) is refused rather than trusted to size an allocation.
constexpr int kMaxPluginStringLength = 65535;
// GetString calls for one text at most: the first, and retries with a buffer of the answered
// length, for a plug-in whose text grows between two calls.
constexpr int kMaxPluginStringCalls = 3;

// The kind flag (`flag`) for the value of the version key "CommandPlugin" or "CaptionPlugin":
// only the whole text "1" counts; "01", "1 ", "" and a missing value give 0.
int KindFromVersionValue(const char* value, int flag);

// True when a plug-in of these kinds is listed for `mask` (PLUGIN_KIND_* flags or'ed).
bool KindsMatchMask(int commandKind, int captionKind, int mask);

// The version-block query path of a string key in the table of one translation:
// "\StringFileInfo\041104b0\ProductName" for language 0x0411, code page 0x04b0.
std::string VersionStringPath(unsigned int language, unsigned int codePage, const char* key);

// What the host does after one ITvPlugin::GetString call that answered `answer` for a buffer of
// `bufferSize` bytes.
struct PluginStringStep {
  enum Action {
    kAccept,  // 0: the buffer holds the text
    kRetry,   // the plug-in answered the length of a text that did not fit: call again
    kEmpty,   // -1 (an id it does not serve), a length that would have fitted, a length beyond
              // kMaxPluginStringLength, any other negative answer: the text is ""
  };
  Action action;
  int nextBufferSize;  // for kRetry: the answered length plus the terminator
};
PluginStringStep NextPluginStringStep(int answer, int bufferSize);

// Makes what a plug-in left in `buffer` (of `size` bytes) a terminated Shift_JIS text: it ends at
// the first terminator within the buffer or, when there is none, is cut to `size` - 1 bytes, and
// a two-byte character cut off at its end (a lone lead byte) is dropped. Answers the length.
// Nothing happens for a size of 0.
std::size_t TerminatePluginText(char* buffer, std::size_t size);

}  // namespace pluginlib
