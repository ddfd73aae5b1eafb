/*
 * Wraps another preference store and charges the time of its calls to a total the caller owns. A
 * timed method opens a scope guard before forwarding, and the guard adds the elapsed seconds as
 * the method returns. The caller zeroes the total before the stretch it measures and reads it
 * afterwards: a 5 ms tap with 3 ms counted here leaves 2 ms for the rest.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

namespace bench {

/// Passes everything on to the game's store and adds up the time spent in it, so that a
/// measurement can be split into the store's part and the rest.
class TimedStore : public engine::PreferenceStore {
  public:
    // Takes over the inner store but only refers to the total, so that variable must outlive this
    // object.
    TimedStore(std::unique_ptr<engine::PreferenceStore> inner, double& seconds)
        : inner_(std::move(inner)), seconds_(seconds) {}

    void SetInt(const std::string& key, int32_t value) override {
        Timed t(seconds_);
        inner_->SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        Timed t(seconds_);
        inner_->SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Timed t(seconds_);
        inner_->SetString(key, value);
    }
    // The result is computed before the guard is destroyed, so the read itself is counted.
    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        Timed t(seconds_);
        return inner_->GetInt(key, fallback);
    }
    float GetFloat(const std::string& key, float fallback) const override {
        Timed t(seconds_);
        return inner_->GetFloat(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        Timed t(seconds_);
        return inner_->GetString(key, fallback);
    }
    bool HasKey(const std::string& key) const override {
        Timed t(seconds_);
        return inner_->HasKey(key);
    }
    void DeleteKey(const std::string& key) override {
        Timed t(seconds_);
        inner_->DeleteKey(key);
    }
    std::optional<engine::StoredValue> Get(const std::string& key) const override {
        Timed t(seconds_);
        return inner_->Get(key);
    }
    std::vector<std::string> Keys() const override {
        Timed t(seconds_);
        return inner_->Keys();
    }
    void BeginBatch() override {
        Timed t(seconds_);
        inner_->BeginBatch();
    }
    // Timed too, so work the inner store leaves until the batch closes counts as its own.
    void EndBatch() override {
        Timed t(seconds_);
        inner_->EndBatch();
    }
    std::optional<std::string> WriteFailure() const override { return inner_->WriteFailure(); }
    bool RetryWrites() override { return inner_->RetryWrites(); }

  private:
    struct Timed {
        explicit Timed(double& total) : total_(total) {}
        ~Timed() {
            total_ +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        }
        // A copy would add the same span twice.
        Timed(const Timed&) = delete;
        Timed& operator=(const Timed&) = delete;
        double& total_;
        std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    };

    std::unique_ptr<engine::PreferenceStore> inner_;
    // A reference, so the const getters can add to it as well.
    double& seconds_;
};

}  // namespace bench
