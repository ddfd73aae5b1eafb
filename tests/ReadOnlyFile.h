#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

/// Makes files unwritable for this process, as a save on a read-only medium is: the mode bits,
/// and where those do not bind (the tests run as root) the file system's immutable flag. Undone
/// when it goes. `ok()` is false where neither can be had. A folder in memory (tmpfs) still takes
/// writes to an immutable file that is already open: a suite that uses this keeps its folders on
/// disk (CMakeLists.txt lists it).
class ReadOnlyFiles {
  public:
    explicit ReadOnlyFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {
        ok_ = true;
        for (const std::string& path : paths_) {
            chmod(path.c_str(), 0444);
            if (access(path.c_str(), W_OK) == 0) {
                SetImmutable(path, true);
            }
            const int probe = open(path.c_str(), O_WRONLY);
            if (probe >= 0) {
                close(probe);
                ok_ = false;
            }
        }
    }
    ~ReadOnlyFiles() { Release(); }
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

    bool ok() const { return ok_; }
    void Release() {
        for (const std::string& path : paths_) {
            SetImmutable(path, false);
            chmod(path.c_str(), 0644);
        }
        paths_.clear();
    }

  private:
    static void SetImmutable(const std::string& path, bool immutable) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }

    std::vector<std::string> paths_;
    bool ok_ = false;
};
