/*
 * Keeps typed values under text keys in memory and offers a write that is skipped when it would
 * change nothing. The setters replace whatever the key held, its type included, while the typed
 * getters all go through Typed and never convert. SetIfChanged works on the store interface alone,
 * so it needs nothing from a particular implementation: it compares through Get, then picks the
 * setter that matches the value's type.
 */
#include "platform/PreferenceStore.h"

#include <map>

namespace engine {
namespace {

// Holds every entry in a sorted map, so Keys() comes out in order without sorting. The SQLite
// store keeps one of these as its cache, which is why reads never reach the disk.
class MemoryStore final : public PreferenceStore {
  public:
    void SetInt(const std::string& key, int32_t value) override { entries_[key] = value; }
    void SetFloat(const std::string& key, float value) override { entries_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        entries_[key] = value;
    }

    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        return Typed<int32_t>(key, fallback);
    }
    float GetFloat(const std::string& key, float fallback) const override {
        return Typed<float>(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return Typed<std::string>(key, fallback);
    }

    bool HasKey(const std::string& key) const override { return entries_.contains(key); }
    void DeleteKey(const std::string& key) override { entries_.erase(key); }

    std::optional<StoredValue> Get(const std::string& key) const override {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(entries_.size());
        for (const auto& [key, value] : entries_) {
            keys.push_back(key);
        }
        return keys;
    }

    // Nothing reaches a disk, so a batch has nothing to group.
    void BeginBatch() override {}
    void EndBatch() override {}

  private:
    // get_if gives null when the entry holds another alternative, so a key written with SetInt as
    // 3 answers GetFloat with the fallback, not with 3.0.
    template <typename T>
    T Typed(const std::string& key, const T& fallback) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            return fallback;
        }
        const T* value = std::get_if<T>(&it->second);
        return value != nullptr ? *value : fallback;
    }

    std::map<std::string, StoredValue, std::less<>> entries_;
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

bool SetIfChanged(PreferenceStore& store, const std::string& key, const StoredValue& value) {
    // An absent key is an empty optional, which equals no value, so it is written. Variants are
    // equal only when type and value both match: a stored int 1 is replaced by a float 1.0.
    if (store.Get(key) == value) {
        return false;
    }
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(key, v);
            } else {
                // Only std::string is left of the three alternatives.
                store.SetString(key, v);
            }
        },
        value);
    return true;
}

}  // namespace engine
