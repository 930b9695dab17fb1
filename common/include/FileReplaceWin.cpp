// Windows form of the safe file save: _commit, then MoveFileEx with write-through.
#include "FileReplace.h"

#include <io.h>
#include <windows.h>

bool FlushFileToDisk(std::FILE* file) {
  // _commit asks the system (FlushFileBuffers) to write the file's data out.
  return _commit(_fileno(file)) == 0;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& destPath) {
  // A file the user marked read-only is not replaced. Windows refuses the move anyway; Wine and
  // some network shares do not, so the mark is checked here.
  const DWORD attributes = GetFileAttributesA(destPath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return MoveFileExA(tempPath.c_str(), destPath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
