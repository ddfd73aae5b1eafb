// The least a program can do to read a save: open the SQLite file as the store opens it and read
// every row into memory. It links SQLite alone, so its start is the baseline of the game's.
#include <sqlite3.h>

#include <map>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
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
