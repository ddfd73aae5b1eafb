#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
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

/// The least a program can do to read a save: open the SQLite file as the store opens it and
/// read every row into memory. The baseline of the game's start-up.
inline int BareRead(const char* path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return 1;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    std::map<std::string, std::string> rows;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        rows[key ? key : ""] = value ? value : "";
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows.empty() ? 1 : 0;
}

/// `--bare-read FILE`: this program run as the baseline process. True when it ran so.
inline bool RunChildMode(int argc, char** argv, int& code) {
    if (argc == 3 && std::strcmp(argv[1], "--bare-read") == 0) {
        code = BareRead(argv[2]);
        return true;
    }
    return false;
}

}  // namespace bench
