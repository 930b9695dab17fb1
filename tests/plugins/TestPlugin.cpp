// The recording test plug-in: logs every call it receives and answers as the test configured it
// (interface and keys: TestPlugin.h). One source, built as several libraries that differ in
// TESTPLUGIN_NAME and their version block.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CmdNode.h"
#include "PluginEntry.h"
#include "TestPluginLog.h"
#include "TestPluginWriter.h"

#ifndef TESTPLUGIN_NAME
#error "TESTPLUGIN_NAME (the library's ProductName) must be defined"
#endif

// The linker places this symbol at the start of the library's image, so its address equals the
// module handle and can be logged before any entry point has received one.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

using Args = std::vector<std::pair<std::string, std::string>>;
using testplugin::Quote;

const char kName[] = TESTPLUGIN_NAME;

// Objects made by this load of the library; an object's serial is the count at its creation.
int g_objectCount = 0;

// Serial 0 marks lines of the library itself rather than of an object, since object serials start
// at 1.
void Log(int serial, const char* call, const Args& args, const std::string* result = nullptr) {
  testplugin::AppendLogLine(testplugin::FormatLine(kName, serial, call, args, result));
}

std::string Hex(const void* pointer) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
  return text;
}

std::string Hex(unsigned long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx", value);
  return text;
}

std::string Color(COLORREF color) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(color));
  return text;
}

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

// Succeeds only when the whole text is a number: "12" and "0x1F" pass, "12a" and "0x" fail, and
// "010" is decimal 10. Except for empty text, *value is overwritten even on failure, so a caller
// that needs its old value must test the answer.
bool ParseInt(const std::string& text, long long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  *value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
  return end != nullptr && *end == '\0';
}

// Empty parts are dropped, so "a;;b;" gives "a" and "b", and empty text gives no parts. The loop
// ends because the last part sets start to one past text.size().
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Where an object's answers come from: its Option text, then the INI sections (read anew at
// every look-up), then the caller's default.
class Config {
 public:
  // Only the first '=' splits a pair, so "Tip=a=b" sets Tip to "a=b". Parts without '=' or with
  // nothing before it are ignored, which lets a test pass plain text such as "one" as Option.
  Config(const std::string& optionText, int index) : m_index(index) {
    for (const std::string& pair : Split(optionText, ';')) {
      const std::size_t equals = pair.find('=');
      if (equals != std::string::npos && equals > 0) {
        m_pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
      }
    }
  }

  // The first hit wins, also among repeated keys of the Option text. Keys there are compared with
  // case, while the INI functions of Windows ignore case. *value stays untouched when nothing is
  // found; Configure relies on testing the answer before it uses the text.
  bool Find(const std::string& key, std::string* value) const {
    for (const auto& pair : m_pairs) {
      if (pair.first == key) {
        *value = pair.second;
        return true;
      }
    }
    const std::string path = testplugin::IniFilePath();
    const std::string sections[] = {std::string(kName) + ":" + std::to_string(m_index), kName};
    // Passed as the default of the INI look-up, this marker tells a missing key from a key with an
    // empty value: the empty value counts as found and ends the search, the marker moves it on to
    // the next section.
    static const char kAbsent[] = "\x01\x02\x03";
    std::vector<char> buffer(65536);
    for (const std::string& section : sections) {
      GetPrivateProfileStringA(section.c_str(), key.c_str(), kAbsent, buffer.data(),
                               static_cast<DWORD>(buffer.size()), path.c_str());
      if (std::strcmp(buffer.data(), kAbsent) != 0) {
        *value = buffer.data();
        return true;
      }
    }
    return false;
  }

  std::string Text(const std::string& key, const std::string& fallback) const {
    std::string value;
    return Find(key, &value) ? value : fallback;
  }

  // A value that is found but is not a number gives the fallback at once; later sources are not
  // asked for a better one.
  long long Int(const std::string& key, long long fallback) const {
    std::string text;
    long long value = 0;
    return Find(key, &text) && ParseInt(text, &value) ? value : fallback;
  }

 private:
  int m_index;
  std::vector<std::pair<std::string, std::string>> m_pairs;
};

// Copies `text` into `buffer` of `size` bytes, cut at a character boundary, terminated.
void CopyCut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  std::size_t length = 0;
  // One byte is held back for the terminator.
  const std::size_t limit = static_cast<std::size_t>(size) - 1;
  while (length < text.size() && length < limit) {
    const bool lead = IsDBCSLeadByteEx(932, static_cast<BYTE>(text[length])) != 0;
    // A double-byte character of code page 932 is copied whole or not at all. With size 3 the
    // limit is 2: for "a" followed by a two-byte character, length is 1 and 1 + 2 exceeds 2, so
    // only "a" is copied. A lead byte at the very end of the text is dropped as well.
    if (lead && (length + 2 > limit || length + 1 >= text.size())) break;
    length += lead ? 2 : 1;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// Holds copies of all the thread needs, so RedrawThread never touches the plug-in object.
struct RedrawJob {
  HWND window;
  int index;
  DWORD delay;
  int serial;
};

// The thread owns the job from here on and frees it on every way out. It posts instead of sending,
// so it does not need the window's thread to answer while that thread may be waiting in
// ~CTestPlugin. The catch matters because an exception leaving a thread function would end the
// process.
DWORD WINAPI RedrawThread(LPVOID parameter) {
  std::unique_ptr<RedrawJob> job(static_cast<RedrawJob*>(parameter));
  try {
    Sleep(job->delay);
    const BOOL posted =
        PostMessageA(job->window, WM_PANELREDRAW, static_cast<WPARAM>(job->index), 0);
    Log(job->serial, "ThreadPosted", {{"answer", std::to_string(posted)}});
  } catch (...) {
  }
  return 0;
}

// Most calls follow one pattern: run the configured actions, work out the answer from m_config,
// log the call, return. Init must come first because it creates m_config, which the later calls
// use without a check.
class CTestPlugin final : public ITvPlugin {
 public:
  CTestPlugin() : m_serial(++g_objectCount) {}

  ~CTestPlugin() override {
    // The threads run code of this library, so they have to finish before the host may unload it.
    // The wait is limited to ten seconds for each thread, so a threadredraw delay must stay below
    // that. "Destroyed" is logged after the waits and thus follows the "ThreadPosted" lines.
    for (HANDLE thread : m_threads) {
      WaitForSingleObject(thread, 10000);
      CloseHandle(thread);
    }
    Log(m_serial, "Destroyed", {});
  }

  int Serial() const { return m_serial; }

  void Init(HINSTANCE module, const PluginInitBlock* block) override {
    m_module = module;
    m_block = *block;
    // The two text pointers are cleared in the kept copy, since the caller's strings need not
    // outlive Init; the texts live on in m_option and m_work, where null has become "".
    m_block.Option = nullptr;
    m_block.Work = nullptr;
    m_initOption = block->Option != nullptr ? block->Option : "";
    m_option = m_initOption;
    m_work = block->Work != nullptr ? block->Work : "";
    // Must precede RunActions, which does nothing while there is no Config.
    m_config.reset(new Config(m_initOption, block->Index));
    RunActions("Init");
    Log(m_serial, "Init",
        {{"module", Hex(module)},
         {"block", Hex(block)},
         {"hWnd", Hex(block->hWnd)},
         {"Index", std::to_string(block->Index)},
         {"Rect", RectText(block->Rect)},
         {"UNo", std::to_string(block->UNo)},
         {"Option", Quote(m_option)},
         {"OptionNull", block->Option == nullptr ? "1" : "0"},
         {"Work", Quote(m_work)},
         {"WorkNull", block->Work == nullptr ? "1" : "0"},
         {"Direction", std::to_string(block->Direction)},
         {"ButtonColor", Color(block->ButtonColor)},
         {"PanelColor", Color(block->PanelColor)},
         {"ColorKey", Color(block->ColorKey)}});
  }

  void Release() override {
    RunActions("Release");
    Log(m_serial, "Release", {});
    // The object ends its own life here, so the host must not use the pointer after Release, and
    // nothing may touch a member after this line.
    delete this;
  }

  void Draw(HDC dc) override {
    RunActions("Draw");
    bool painted = false;
    if (dc != nullptr && m_config->Text("DrawMode", "fill") == "fill") {
      const unsigned long rgb =
          std::strtoul(m_config->Text("DrawColor", "00C000").c_str(), nullptr, 16);
      // The text is RRGGBB, but a COLORREF keeps red in its lowest byte, so the parts are taken
      // out one by one: "00C000" becomes RGB(0, 192, 0).
      HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
      if (brush != nullptr) {
        painted = FillRect(dc, &m_block.Rect, brush) != 0;
        DeleteObject(brush);
      }
    }
    Log(m_serial, "Draw",
        {{"hdc", Hex(dc)}, {"Rect", RectText(m_block.Rect)}, {"painted", painted ? "1" : "0"}});
  }

  int Execute() override { return SimpleAnswer("Execute", "ExecuteAnswer", 0); }

  int Reserved() override { return SimpleAnswer("Reserved", "ReservedAnswer", 1); }

  const char* GetIconName(int state) override {
    RunActions("GetIconName");
    const std::string key = "Icon" + std::to_string(state);
    const std::string value = m_config->Text(key, std::to_string(101 + state));
    long long id = 0;
    const char* answer = nullptr;
    std::string logged;
    if (value == "null") {
      logged = "null";
    } else if (ParseInt(value, &id) && id >= 0 && id <= 0xFFFF) {
      // A number up to 0xFFFF is returned as a resource id packed into the pointer, which must not
      // be read as text. A larger number such as 70000 falls through to the next branch and is
      // served as a name.
      answer = MAKEINTRESOURCEA(static_cast<WORD>(id));
      logged = std::to_string(id);
    } else {
      // The member keeps the name alive after the return; the pointer holds until the next call
      // that answers with a name, or until the object is destroyed.
      m_iconName = value;
      answer = m_iconName.c_str();
      logged = Quote(value);
    }
    Log(m_serial, "GetIconName", {{"state", std::to_string(state)}}, &logged);
    return answer;
  }

  int Configure() override {
    RunActions("Configure");
    const int answer = static_cast<int>(m_config->Int("ConfigureAnswer", 0));
    // Only answer 0 accepts new texts, and a key that is missing leaves the old one. The look-ups
    // themselves still use Init's Option text, because m_config is not rebuilt.
    if (answer == 0) {
      std::string text;
      if (m_config->Find("ConfiguredOption", &text)) m_option = text;
      if (m_config->Find("ConfiguredWork", &text)) m_work = text;
    }
    const std::string result = std::to_string(answer);
    Log(m_serial, "Configure", {{"Option", Quote(m_option)}, {"Work", Quote(m_work)}}, &result);
    return answer;
  }

  // The cases are tried in a fixed order: an id it does not serve, a forced answer, the
  // unterminated fill, then the real text. The last answers 0 when the text was written, otherwise
  // the length needed without the terminator.
  int GetString(int id, char* buffer, int size) override {
    RunActions("GetString");
    // Counts calls for both ids, including those that write nothing, so with StringGrow a call
    // repeated with a larger buffer meets a longer text again.
    ++m_stringCalls;
    Args args = {{"id", std::to_string(id)}, {"size", std::to_string(size)}};
    int answer = -1;
    const bool option = id == PLUGIN_STR_OPTION;
    if (!option && id != PLUGIN_STR_WORK) {
      if (buffer != nullptr && size > 0) buffer[0] = '\0';
    } else if (HasKey(option ? "OptionAnswer" : "WorkAnswer")) {
      answer = static_cast<int>(m_config->Int(option ? "OptionAnswer" : "WorkAnswer", -1));
    } else if (m_config->Text("StringMode", "normal") == "unterminated") {
      if (buffer != nullptr && size > 0) std::memset(buffer, 'g', static_cast<std::size_t>(size));
      answer = 0;
    } else {
      const std::string text = ServedText(option);
      // The terminator needs a byte too: a text of 5 characters fits size 6, while size 5 gets the
      // answer 5 and an untouched buffer. Comparing as long long keeps a negative size from
      // turning into a huge unsigned one.
      if (static_cast<long long>(text.size()) < size && buffer != nullptr) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        args.emplace_back("text", Quote(text));
        answer = 0;
      } else {
        answer = static_cast<int>(text.size());
      }
    }
    const std::string result = std::to_string(answer);
    Log(m_serial, "GetString", args, &result);
    return answer;
  }

  void OnTick() override {
    RunActions("OnTick");
    ++m_ticks;
    Log(m_serial, "OnTick", {{"count", std::to_string(m_ticks)}});
  }

  int Query(int code) override {
    RunActions("Query");
    long long fallback = 0;
    switch (code) {
      case PLUGIN_CAP_COMMAND:
      case PLUGIN_CAP_CAPTION:
      case PLUGIN_CAP_TIPTEXT:
      case PLUGIN_CAP_TICK:
        fallback = 1;
        break;
      default:
        break;
    }
    // The code becomes part of the key, so Query(100) looks up "Query100"; the switch above only
    // supplies the default.
    const int answer = static_cast<int>(m_config->Int("Query" + std::to_string(code), fallback));
    const std::string result = std::to_string(answer);
    Log(m_serial, "Query", {{"code", std::to_string(code)}}, &result);
    return answer;
  }

  int GetTipText(char* buffer, int size) override {
    RunActions("GetTipText");
    // Counted before the text is built, so %n is 1 in the first tip.
    ++m_tipCalls;
    Args args = {{"size", std::to_string(size)}};
    const std::string mode = m_config->Text("TipMode", "normal");
    if (mode == "unterminated") {
      if (buffer != nullptr && size > 0) std::memset(buffer, 'T', static_cast<std::size_t>(size));
    } else if (mode != "none") {
      const std::string text = ExpandTip(m_config->Text("Tip", std::string(kName) + " %i %n"));
      CopyCut(text, buffer, size);
      // Logs what the buffer holds after the cut, not the full text.
      if (buffer != nullptr && size > 0) args.emplace_back("text", Quote(buffer));
    }
    const std::string result = "0";
    Log(m_serial, "GetTipText", args, &result);
    return 0;
  }

 private:
  // Asks only whether the key exists; a value that is not a number still counts, and GetString
  // then answers its default of -1.
  bool HasKey(const std::string& key) const {
    std::string ignored;
    return m_config->Find(key, &ignored);
  }

  int SimpleAnswer(const char* call, const char* key, int fallback) {
    RunActions(call);
    const int answer = static_cast<int>(m_config->Int(key, fallback));
    const std::string result = std::to_string(answer);
    Log(m_serial, call, {}, &result);
    return answer;
  }

  // The text GetString serves for Option (true) or Work.
  std::string ServedText(bool option) {
    std::string text;
    long long fill = 0;
    std::string fillText;
    // The cap of 1 << 24, or 16777216 characters, bounds the memory a test can ask for; a value
    // outside the range falls back to the normal text. A fill of 28 gives "a" to "z" followed by
    // "ab".
    if (m_config->Find(option ? "OptionFill" : "WorkFill", &fillText) &&
        ParseInt(fillText, &fill) && fill >= 0 && fill <= (1 << 24)) {
      text.reserve(static_cast<std::size_t>(fill));
      for (long long i = 0; i < fill; ++i) text.push_back(static_cast<char>('a' + i % 26));
    } else {
      text = m_config->Text(option ? "OptionText" : "WorkText", option ? m_option : m_work);
    }
    const long long grow = m_config->Int("StringGrow", 0);
    if (grow > 0 && grow <= (1 << 20)) {
      // The growth is cumulative: with StringGrow=3 the first GetString call adds 3 characters and
      // the second adds 6.
      text.append(static_cast<std::size_t>(grow * m_stringCalls), 'z');
    }
    return text;
  }

  // Works in a single pass, so text put in for a placeholder is not expanded again. A '%' at the
  // end and unknown pairs such as "%x" or "%%" are kept as they stand.
  std::string ExpandTip(const std::string& pattern) const {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] != '%' || i + 1 >= pattern.size()) {
        text.push_back(pattern[i]);
        continue;
      }
      switch (pattern[++i]) {
        case 'n':
          text += std::to_string(m_tipCalls);
          break;
        case 'i':
          text += std::to_string(m_block.Index);
          break;
        case 'u':
          text += std::to_string(m_block.UNo);
          break;
        case 's':
          text += std::to_string(m_serial);
          break;
        default:
          text.push_back('%');
          text.push_back(pattern[i]);
          break;
      }
    }
    return text;
  }

  // Runs the actions configured for `call` (key "Do<call>"); "throw" logs the call and throws.
  void RunActions(const char* call) {
    if (!m_config) return;
    const std::string list = m_config->Text(std::string("Do") + call, "");
    // The list is read once, before the first action, so a change to the INI during an action
    // takes effect at the next call. A comma separates actions and so cannot appear in an
    // argument.
    for (const std::string& action : Split(list, ',')) {
      const std::size_t colon = action.find(':');
      const std::string verb = action.substr(0, colon);
      // Only the first colon splits, so "box:a:b" shows "a:b".
      const std::string argument = colon == std::string::npos ? "" : action.substr(colon + 1);
      const WPARAM index = static_cast<WPARAM>(static_cast<INT_PTR>(m_block.Index));
      Args args = {{"action", Quote(action)}};
      if (verb == "throw") {
        const std::string result = "throw";
        // The exception skips the Log at the end of the calling method, so the call's line is
        // written here; the remaining actions are skipped too.
        Log(m_serial, call, {}, &result);
        throw std::runtime_error("test plug-in: throw");
      } else if (verb == "redraw") {
        long long wparam = m_block.Index;
        if (!argument.empty()) ParseInt(argument, &wparam);
        const BOOL posted = PostMessageA(m_block.hWnd, WM_PANELREDRAW,
                                         static_cast<WPARAM>(static_cast<INT_PTR>(wparam)), 0);
        args.emplace_back("answer", std::to_string(posted));
      } else if (verb == "chgicon") {
        long long state = 0;
        ParseInt(argument, &state);
        // Unlike the posted redraw, a sent message is handled before this returns, so the host may
        // call into this object again while the current call is still running.
        const LRESULT answer =
            SendMessageA(m_block.hWnd, WM_PANELCHGICON, index, static_cast<LPARAM>(state));
        args.emplace_back("answer", std::to_string(static_cast<long long>(answer)));
      } else if (verb == "root") {
        const LRESULT answer = SendMessageA(m_block.hWnd, WM_GETROOTNODE, index, 0);
        args.emplace_back("answer", Hex(static_cast<unsigned long long>(answer)));
        // The answer is used directly as a pointer, so the host must live in the same process and
        // answer null or a node that stays valid during the walk.
        DescribeTree(reinterpret_cast<cmdlib::CCmdNode*>(answer), &args);
      } else if (verb == "module") {
        const LRESULT answer = SendMessageA(m_block.hWnd, WM_GETPLUGINMODULE,
                                            reinterpret_cast<WPARAM>(argument.c_str()), 0);
        args.emplace_back("answer", Hex(static_cast<unsigned long long>(answer)));
      } else if (verb == "box") {
        const int answer = MessageBoxA(m_block.hWnd, argument.c_str(), kName, MB_OK);
        args.emplace_back("answer", std::to_string(answer));
      } else if (verb == "onebox") {
        // As a plug-in that opens a box from a call which its box's loop can enter again.
        if (m_boxOpen) {
          args.emplace_back("answer", "open");
        } else {
          // MessageBoxA runs its own message loop, through which the host can call this object
          // again; the flag must be set before that loop starts. It belongs to the object, so
          // another object may still open its own box.
          m_boxOpen = true;
          const int answer = MessageBoxA(m_block.hWnd, argument.c_str(), kName, MB_OK);
          m_boxOpen = false;
          args.emplace_back("answer", std::to_string(answer));
        }
      } else if (verb == "threadredraw") {
        long long delay = 0;
        ParseInt(argument, &delay);
        // Ownership passes to RedrawThread once the thread exists; if it cannot be created, the
        // job is deleted here.
        auto* job = new RedrawJob{m_block.hWnd, m_block.Index, static_cast<DWORD>(delay), m_serial};
        HANDLE thread = CreateThread(nullptr, 0, RedrawThread, job, 0, nullptr);
        if (thread != nullptr) {
          m_threads.push_back(thread);
        } else {
          delete job;
        }
        args.emplace_back("answer", thread != nullptr ? "1" : "0");
      } else {
        args.emplace_back("answer", "unknown");
      }
      Log(m_serial, "Action", args);
    }
  }

  // Walks one level of a tree through the node operations a plug-in may use.
  static void DescribeTree(cmdlib::CCmdNode* root, Args* args) {
    // A null root adds nothing, so the log line then holds only the answer.
    if (root == nullptr) return;
    args->emplace_back("name", Quote(root->GetName() != nullptr ? root->GetName() : ""));
    args->emplace_back("dir", std::to_string(root->IsDir()));
    if (!root->IsDir()) return;
    const int size = root->Size();
    args->emplace_back("size", std::to_string(size));
    std::string children;
    for (int i = 0; i < size; ++i) {
      cmdlib::CCmdNode* child = root->GetCNode(i);
      if (i > 0) children += "\t";
      // A missing or unnamed child leaves an empty place between the tabs, so positions still
      // match the child indices: "a", null, "c" gives "a", two tabs, "c".
      if (child != nullptr && child->GetName() != nullptr) children += child->GetName();
    }
    args->emplace_back("children", Quote(children));
  }

  const int m_serial;
  HINSTANCE m_module = nullptr;
  // Copy of Init's block whose Option and Work are null; use m_option and m_work for the texts.
  PluginInitBlock m_block = {};
  std::unique_ptr<Config> m_config;
  std::string m_initOption;
  std::string m_option;
  std::string m_work;
  std::string m_iconName;
  int m_tipCalls = 0;
  int m_ticks = 0;
  bool m_boxOpen = false;  // an "onebox" box of this object is open
  long long m_stringCalls = 0;
  std::vector<HANDLE> m_threads;
};

// Logs the library's load and unload (static initialisation and destruction run inside the
// loader's attach and detach of this library).
struct LibraryLifetime {
  LibraryLifetime() { Log(0, "Load", {{"module", Hex(&__ImageBase)}}); }
  ~LibraryLifetime() { Log(0, "Unload", {}); }
};
LibraryLifetime g_lifetime;

}  // namespace

ITvPlugin* NewPluginObject(const PluginInitBlock* block) {
  // The object has no Config before Init, so a temporary one over the same Option text and Index
  // decides here. The block must not be null.
  const Config config(block->Option != nullptr ? block->Option : "", block->Index);
  const Args args = {{"block", Hex(block)}, {"Index", std::to_string(block->Index)}};
  CTestPlugin* object = nullptr;
  // CreateNull with any number but 0 makes the answer null, and so does a failed allocation; both
  // are logged as "null". No serial is used up in the first case, because the constructor does not
  // run.
  if (config.Int("CreateNull", 0) == 0) object = new (std::nothrow) CTestPlugin();
  const std::string result =
      object != nullptr ? "#" + std::to_string(object->Serial()) : std::string("null");
  Log(0, "TvPlugin_CreateInstance", args, &result);
  return object;
}

void PluginLibraryUnLoad() {
  Log(0, "TvPlugin_UnLoad", {});
}
