#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

std::unique_ptr<FolderLock> FolderLock::Take(const std::string& folder, std::string& why, bool& held) {
  held = false;
  const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = path + ": " + std::strerror(errno);
    return nullptr;
  }
  // A kernel lock rather than the file's presence: it goes with the process, so a crash leaves none behind.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    held = error == EWOULDBLOCK;
    why = path + ": " + std::strerror(error);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { close(_fd); }

}  // namespace platform
