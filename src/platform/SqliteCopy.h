#pragma once

#include <string>

struct sqlite3;

namespace engine {

/// A copy of one SQLite file into another with SQLite's online backup. It holds the file as it
/// was when the copy was made, however a store writes to it afterwards; the pages are copied by
/// Finish, which may run on another thread.
class SqliteCopy {
  public:
    SqliteCopy(const std::string& from, const std::string& to);
    ~SqliteCopy();
    SqliteCopy(const SqliteCopy&) = delete;
    SqliteCopy& operator=(const SqliteCopy&) = delete;

    /// Copies the pages and closes both files: an empty text when it worked, else the reason.
    std::string Finish();

  private:
    void Close();

    sqlite3* source_ = nullptr;
    sqlite3* target_ = nullptr;
    std::string error_;  ///< why the copy cannot be made, when that showed at its beginning
};

}  // namespace engine
