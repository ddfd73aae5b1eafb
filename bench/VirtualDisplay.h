/*
 * Makes sure DISPLAY names an X server before a window opens, starting Xvfb when the variable is
 * unset or empty. The constructor blocks on a pipe until the server reports its number, then
 * exports it; the destructor stops the server. Failures don't throw but leave a message, so
 * callers check for one after construction.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace bench {

/// A display for window benchmarks: the one the session has, or else a private Xvfb started for
/// the run and stopped with it. `error()` says why there is none.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            return;
        }
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            error_ = "no display, and no pipe to start Xvfb with";
            return;
        }
        // The child inherits the write end under the same descriptor number, so the number can go
        // on its command line.
        const std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr,
                                         const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this copy left open, the read below would never see end of file if Xvfb died.
        close(pipeFds[1]);
        if (spawned != 0) {
            // A failed spawn leaves the pid unspecified, and the destructor signals any positive
            // one.
            xvfb_ = 0;
            close(pipeFds[0]);
            error_ = "no display, and Xvfb is not installed (Debian package xvfb)";
            return;
        }
        // Xvfb writes its display number once it is ready.
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeFds[0]);
        if (number.empty()) {
            error_ = "no display, and Xvfb did not start";
            return;
        }
        // Reading "99" and a newline gives ":99".
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~VirtualDisplay() {
        // Zero means no server was started here; kill with 0 would signal this program's own
        // process group.
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& error() const { return error_; }

  private:
    pid_t xvfb_ = 0;
    std::string error_;
};

}  // namespace bench
