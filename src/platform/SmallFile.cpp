/*
 * Reads a regular file into memory under a size limit, returning the text as alternative 0 or a
 * reason as alternative 1. The file is opened first and its kind and size are then taken from the
 * open descriptor, so the checks and the reads concern the same file even if the path is replaced
 * meanwhile.
 */
#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Closes the descriptor on every return path; a negative one, from a failed open, is left alone.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

}  // namespace

std::variant<std::string, std::string> ReadSmallFile(const std::filesystem::path& file,
                                                     size_t maxBytes) {
    using Result = std::variant<std::string, std::string>;
    // Non-blocking, so opening a named pipe with no writer returns at once.
    const Descriptor in{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        // Both alternatives are strings, so the index has to say which one is meant.
        return Result(std::in_place_index<1>,
                      std::string("it cannot be read: ") + std::strerror(errno));
    }
    struct stat info {};
    if (fstat(in.fd, &info) != 0) {
        return Result(std::in_place_index<1>,
                      std::string("it cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Result(std::in_place_index<1>,
                      std::string("it is ") + KindOf(info.st_mode) + ", not a regular file");
    }
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses early, before any reading; a size equal to the limit passes, so with a limit of 10 a
    // file of 10 bytes is read and one of 11 is not.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Result(std::in_place_index<1>, tooLarge);
    }
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t got = read(in.fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR) {
                continue;
            }
            return Result(std::in_place_index<1>,
                          std::string("it cannot be read: ") + std::strerror(errno));
        }
        // Zero bytes mark the end of the file; an empty file ends here at once and gives an empty
        // text, not an error.
        if (got == 0) {
            break;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(got) > maxBytes) {
            return Result(std::in_place_index<1>, tooLarge);
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    return Result(std::in_place_index<0>, std::move(text));
}

}  // namespace engine
