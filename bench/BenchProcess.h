#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

/// This benchmark program's own file.
inline std::filesystem::path SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

/// The game, built beside the benchmarks.
inline std::filesystem::path GamePath() {
    return SelfPath().parent_path() / "verdania";
}

/// The arguments as posix_spawn takes them, ending in a null; they point into `argv`.
inline std::vector<char*> ArgumentList(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    return args;
}

/// Starts a program and waits for it; its exit status (-1 when it could not start or was
/// killed). Its output goes where this program's goes, so keep it quiet.
inline int RunProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args = ArgumentList(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

/// Starts a program, times it until the first byte of its standard output, then waits for it
/// to end. Returns those seconds, or a negative number when it could not start, printed
/// nothing, was killed or failed.
inline double SecondsToFirstOutput(const std::vector<std::string>& argv) {
    std::vector<char*> args = ArgumentList(argv);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed != 0) {
        close(pipeFds[0]);
        return -1;
    }
    char byte = 0;
    const bool printed = read(pipeFds[0], &byte, 1) == 1;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    // Drain the rest so the program never blocks on a full pipe.
    char rest[4096];
    while (read(pipeFds[0], rest, sizeof rest) > 0) {
    }
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !printed) {
        return -1;
    }
    return seconds.count();
}

/// The baseline of the game's start-up: a program that links SQLite alone and reads a save
/// (bare_read/main.cpp), built beside the benchmarks.
inline std::filesystem::path BareReadPath() {
    return SelfPath().parent_path() / "verdania_bare_read";
}

}  // namespace bench
