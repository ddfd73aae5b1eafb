/*
 * Keeps a memory cache and a transactional backend in step. Write changes memory first and then
 * the backend; a refusal goes to Fail, which rolls back the backend, restores memory from undo_
 * and sets failure_. While failure_ is set writes are dropped, until RetryWrites clears it outside
 * a batch.
 */
#include "platform/CachedStore.h"

namespace engine {

void CachedStore::BeginBatch() {
    if (depth_++ > 0) {
        return;
    }
    undo_.clear();
    if (!failure_) {
        if (std::string error = BackendBegin(); !error.empty()) {
            Fail(std::move(error));
        }
    }
}

void CachedStore::EndBatch() {
    // Inner batches only count down; the outermost one commits. An end without a begin does
    // nothing.
    if (depth_ == 0 || --depth_ > 0) {
        return;
    }
    if (!failure_) {
        if (std::string error = BackendCommit(); !error.empty()) {
            Fail(std::move(error));
        }
    }
    undo_.clear();
}

bool CachedStore::RetryWrites() {
    if (!failure_) {
        return true;
    }
    if (depth_ > 0) {
        return false;  // only between actions
    }
    std::string error = BackendProbe();
    if (!error.empty()) {
        failure_ = std::move(error);
        return false;
    }
    failure_.reset();
    return true;
}

void CachedStore::Load(const std::string& key, const StoredValue& value) {
    Apply(key, value);
}

void CachedStore::Write(const std::string& key, std::optional<StoredValue> value) {
    if (failure_) {
        return;  // nothing can be saved, so nothing changes: memory stays as saved
    }
    std::optional<StoredValue> before = cache_->Get(key);
    if (depth_ > 0) {
        // try_emplace keeps the first value, so a key going 1, 2, 3 within one batch goes back to
        // 1.
        undo_.try_emplace(key, before);
    }
    Apply(key, value);
    if (std::string error = BackendWrite(key, value); !error.empty()) {
        if (depth_ == 0) {
            // Outside a batch undo_ is empty, so Fail would leave this key changed.
            Apply(key, before);
        }
        Fail(std::move(error));
    }
}

void CachedStore::Apply(const std::string& key, const std::optional<StoredValue>& value) {
    if (!value) {
        cache_->DeleteKey(key);
        return;
    }
    if (const auto* number = std::get_if<int32_t>(&*value)) {
        cache_->SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&*value)) {
        cache_->SetFloat(key, *real);
    } else {
        cache_->SetString(key, std::get<std::string>(*value));
    }
}

void CachedStore::Fail(std::string reason) {
    BackendRollback();
    for (const auto& [key, before] : undo_) {
        Apply(key, before);
    }
    undo_.clear();
    failure_ = std::move(reason);
}

}  // namespace engine
