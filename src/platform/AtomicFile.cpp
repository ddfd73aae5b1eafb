/*
 * Replaces a file in one step by filling a temporary one and renaming it; each failure path
 * removes the temporary.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               const std::vector<uint8_t>& bytes) {
    // Placed in the target's folder because rename cannot cross filesystems. mkstemp overwrites
    // the X's in this string.
    std::string temporary = target.string() + ".part-XXXXXX";
    // mkstemp creates the file exclusively with mode 0600.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return "cannot create a file beside " + target.string() + ": " + std::strerror(errno);
    }
    auto fail = [&](const char* what) {
        // Built before close and unlink, which may change errno.
        const std::string why = std::string(what) + " " + temporary + ": " + std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return why;
    };
    // write may take only part of the bytes, so the loop continues from where it stopped.
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail("cannot write");
        }
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the new name never points at data not yet on disk.
    if (fsync(fd) != 0) {
        return fail("cannot flush");
    }
    close(fd);
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = "cannot rename " + temporary + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return why;
    }
    return std::nullopt;
}

}  // namespace engine
