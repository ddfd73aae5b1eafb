#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// One stored value: the store keeps ints, floats and texts under text keys.
using StoredValue = std::variant<int32_t, float, std::string>;

/// The persistent key-value store of the player's progress. Reading a key that holds a value of
/// another type answers the caller's default, as an absent key does.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual std::optional<StoredValue> Get(const std::string& key) const = 0;
    /// Every key, sorted: for the driver's `store` command and for tests.
    virtual std::vector<std::string> Keys() const = 0;

    /// Writes between BeginBatch and the matching EndBatch commit together; batches nest and only
    /// the outermost one commits. Use StoreBatch rather than calling these directly.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;

    /// Why the last write could not be saved, while saving fails; nothing when it works. A
    /// refused write or batch is undone in memory too, and until RetryWrites succeeds every
    /// write is refused, so what the store answers is always what is saved.
    virtual std::optional<std::string> WriteFailure() const { return std::nullopt; }
    /// Tries to save again; true when saving works (again).
    virtual bool RetryWrites() { return true; }
};

/// Scoped batch: the writes of one player action reach the disk together or not at all.
class StoreBatch {
  public:
    explicit StoreBatch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
    ~StoreBatch() { store_.EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

  private:
    PreferenceStore& store_;
};

/// Writes the value unless the key holds it already, so a save that changes nothing costs no
/// disk write. True when it wrote.
bool SetIfChanged(PreferenceStore& store, const std::string& key, const StoredValue& value);

/// A store that lives in memory only: tests and the benchmark baseline.
std::unique_ptr<PreferenceStore> MakeMemoryStore();

/// The format of the SQLite save, kept in its user_version. Format 1 is the key-value table the
/// game has always written; a later release that changes a stored shape raises it.
constexpr int kSaveFormatVersion = 1;

/// The SQLite store in `path` (created with its folder when missing). WAL journal; every write
/// outside a batch is its own transaction, so a killed process keeps every finished write.
/// Throws std::runtime_error with a readable reason when the file cannot be opened.
std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path);

/// Copies the SQLite file `from` into `to` with SQLite's online backup, which reads a consistent
/// state even while a store has the file open. An empty text when it worked, else the reason.
std::string BackUpSqliteFile(const std::string& from, const std::string& to);

}  // namespace engine
