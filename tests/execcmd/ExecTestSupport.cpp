// Shared pieces of the command-runner tests: COM on the test thread, a program folder with the
// recorder, and the records the started programs leave.
#include "ExecTestSupport.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

// Gives each test COM, the two programs and a record file, and reads back what the programs wrote.
// The file's path travels in an environment variable that started programs inherit, so it has to
// be set before the first start. WaitForRecords polls the file, and Args and Field then pick
// values out of the text it answers. MakeShortcut creates a COM object and so needs the COM set up
// here.
void ExecFixture::SetUp() {
  comReady_ = SUCCEEDED(CoInitialize(nullptr));
  ASSERT_TRUE(folder_.CopyTestProgram("recorder.exe"));
  ASSERT_TRUE(folder_.CopyTestProgram("startinfo.exe"));
  recordPath_ = folder_.File("record.txt");
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", recordPath_.c_str());
}

void ExecFixture::TearDown() {
  SetEnvironmentVariableA("TAVRIN_RECORD_FILE", nullptr);
  // CoInitialize also succeeds with S_FALSE when COM was already initialised, and that call needs
  // its CoUninitialize too.
  if (comReady_) CoUninitialize();
}

std::string ExecFixture::WaitForRecords(int count, DWORD timeoutMs) {
  std::string record;
  harness::WaitUntil(
      [&] {
        record = harness::ReadFileBytes(recordPath_);
        int ends = 0;
        for (std::string::size_type at = 0; (at = record.find("end\n", at)) != std::string::npos;
             at += 4) {
          ++ends;
        }
        int shows = 0;
        for (std::string::size_type at = 0; (at = record.find("flags=", at)) != std::string::npos;
             at += 6) {
          ++shows;
        }
        // The recorder closes a record with "end", startinfo writes a "flags=" line, so the sum
        // counts programs of either kind.
        return ends + shows >= count;
      },
      timeoutMs);
  // After a time-out this is the text read last, possibly empty.
  return record;
}

std::vector<std::string> ExecFixture::Args(const std::string& record) {
  std::vector<std::string> args;
  std::string::size_type at = 0;
  while ((at = record.find("\narg=", at)) != std::string::npos) {
    at += 5;
    const std::string::size_type end = record.find('\n', at);
    args.push_back(record.substr(at, end - at));
    // Stops at the end of the first record, so arguments of later ones are not mixed in.
    if (record.compare(end, 5, "\nend\n") == 0) break;
  }
  return args;
}

std::string ExecFixture::Field(const std::string& record, const std::string& key) {
  const std::string::size_type at = record.find(key + "=");
  if (at == std::string::npos) return "(none)";
  const std::string::size_type start = at + key.size() + 1;
  return record.substr(start, record.find('\n', start) - start);
}

bool MakeShortcut(const std::string& linkPath, const std::string& target,
                  const std::string& arguments) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  bool ok =
      SUCCEEDED(link->SetPath(target.c_str())) && SUCCEEDED(link->SetArguments(arguments.c_str()));
  IPersistFile* file = nullptr;
  if (ok) ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  if (ok) {
    wchar_t wide[1024];
    ok = MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, 1024) > 0 &&
         SUCCEEDED(file->Save(wide, TRUE));
  }
  if (file) file->Release();
  link->Release();
  return ok;
}
