#pragma once
// A lock on a data folder for as long as the process lives: two copies of the game on one folder would
// overwrite each other's progress. The system drops it when the process ends, however it ends.

#include <memory>
#include <string>

namespace platform {

class FolderLock {
 public:
  // Name of the lock file inside the folder.
  static constexpr const char* FILE_NAME = "qorvin.lock";

  // The lock on folder, or null with why: "held" when another process has it, else the system's reason.
  static std::unique_ptr<FolderLock> Take(const std::string& folder, std::string& why, bool& held);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace platform
