#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"

namespace engine {

/// A store that answers reads from memory and sends every write to a backend in transactions.
/// Memory and backend never differ: a write or batch the backend refuses is undone in memory as
/// well, the store then refuses every write (memory stays as last saved) and says why, until
/// RetryWrites finds the backend writable again. Nothing committed is ever lost.
class CachedStore : public PreferenceStore {
  public:
    void SetInt(const std::string& key, int32_t value) override { Write(key, value); }
    void SetFloat(const std::string& key, float value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    void DeleteKey(const std::string& key) override { Write(key, std::nullopt); }

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override {
        return cache_->GetInt(key, fallback);
    }
    float GetFloat(const std::string& key, float fallback = 0.0f) const override {
        return cache_->GetFloat(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override {
        return cache_->GetString(key, fallback);
    }
    bool HasKey(const std::string& key) const override { return cache_->HasKey(key); }
    std::optional<StoredValue> Get(const std::string& key) const override {
        return cache_->Get(key);
    }
    std::vector<std::string> Keys() const override { return cache_->Keys(); }

    void BeginBatch() override;
    void EndBatch() override;

    std::optional<std::string> WriteFailure() const override { return failure_; }
    bool RetryWrites() override;

  protected:
    /// Each backend operation answers an empty text when it worked, else the reason.
    virtual std::string BackendBegin() = 0;
    /// Writes one entry, or deletes it when `value` is empty.
    virtual std::string BackendWrite(const std::string& key,
                                     const std::optional<StoredValue>& value) = 0;
    virtual std::string BackendCommit() = 0;
    /// Abandons the transaction under way, if any.
    virtual void BackendRollback() = 0;
    /// Makes the backend ready to write again if it can (a file may have to be reopened) and
    /// tries a write that leaves nothing behind.
    virtual std::string BackendProbe() = 0;

    /// Puts an entry read from the backend into memory, without writing it back.
    void Load(const std::string& key, const StoredValue& value);
    /// The backend cannot be written from the start (a read-only file).
    void FailFromStart(std::string reason) { failure_ = std::move(reason); }

  private:
    void Write(const std::string& key, std::optional<StoredValue> value);
    void Apply(const std::string& key, const std::optional<StoredValue>& value);
    /// The backend refused: the open batch is undone on disk and in memory.
    void Fail(std::string reason);

    std::unique_ptr<PreferenceStore> cache_ = MakeMemoryStore();
    /// What each key written in the open batch held before it, to undo a refused batch.
    std::map<std::string, std::optional<StoredValue>> undo_;
    int depth_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace engine
