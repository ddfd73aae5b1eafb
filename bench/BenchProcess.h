#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

/// Starts a program and waits for it; its exit status (-1 when it could not start or was
/// killed). Its output goes where this program's goes, so keep it quiet.
inline int RunProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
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

/// The baseline of the game's start-up: a program that links SQLite alone and reads a save
/// (bare_read/main.cpp), built beside the benchmarks.
inline std::filesystem::path BareReadPath() {
    return SelfPath().parent_path() / "verdania_bare_read";
}

}  // namespace bench
