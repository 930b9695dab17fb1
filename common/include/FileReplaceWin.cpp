// Windows form of the safe file save: _commit, then MoveFileEx with write-through.
#include "FileReplace.h"

#include <io.h>
#include <windows.h>

bool FlushFileToDisk(std::FILE* file) {
  // _commit asks the system (FlushFileBuffers) to write the file's data out.
  return _commit(_fileno(file)) == 0;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& destPath) {
  return MoveFileExA(tempPath.c_str(), destPath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
