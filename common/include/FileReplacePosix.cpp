// POSIX form of the data file's reading and safe save: a link followed to its target, fsync, then
// rename, which replaces the old name atomically. A name holds at most 255 bytes here.
#include "FileReplace.h"

#include "PathBeside.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenFileToRead(const std::string& path) {
  return std::fopen(path.c_str(), "rb");
}

SaveTarget SaveTargetOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return SaveTarget(path);
  // A link that leads nowhere (or round in a circle) has no target to write to.
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
  return resolved ? SaveTarget(std::string(resolved.get())) : SaveTarget(path);
}

bool FlushFileToDisk(std::FILE* file) {
  return fsync(fileno(file)) == 0;
}

SaveTarget::SaveTarget(const std::string& path)
    : m_path(path), m_newPath(PathBeside(path, ".tmp", NameRules::kPosix)) {}

std::FILE* SaveTarget::CreateNewFile() const {
  return std::fopen(m_newPath.c_str(), "wb");
}

bool SaveTarget::ReplaceByNewFile() const {
  // rename ignores the file's own write permission; a file nobody may write is left alone, as
  // the Windows form leaves a read-only file.
  struct stat status;
  if (stat(m_path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return false;
  if (std::rename(m_newPath.c_str(), m_path.c_str()) != 0) return false;
  // Make the new name itself durable; the swap has already happened, so a failure here only
  // means the folder entry may still be in the cache, and is not a failed save.
  const std::string::size_type slash = m_path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? std::string("/")
                                                        : m_path.substr(0, slash);
  const int handle = open(folder.c_str(), O_RDONLY);
  if (handle >= 0) {
    fsync(handle);
    close(handle);
  }
  return true;
}

void SaveTarget::RemoveNewFile() const {
  std::remove(m_newPath.c_str());
}
