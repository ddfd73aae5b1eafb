#pragma once

#include <filesystem>
#include <string>

namespace engine {
class PreferenceStore;
}

/// Keeps the game and its save from parting silently. When the store cannot write (a read-only
/// save, a full disk) the player is told at once what failed, where the save is and that
/// progress is not being kept; the game goes back to what is saved and waits, trying to save
/// again every few seconds, until it works.
class SaveGuard {
  public:
    enum class Change { None, Failed, Recovered };
    static constexpr float kRetrySeconds = 2;

    explicit SaveGuard(std::filesystem::path savePath) : savePath_(std::move(savePath)) {}

    /// After each input and each frame of `dt` seconds: whether saving has just failed or just
    /// started working again. Either way the game scene is to be loaded again from the store.
    Change Check(engine::PreferenceStore& store, float dt);

    bool failing() const { return failing_; }
    /// What the player is told while saving fails.
    std::string Message() const;
    const std::filesystem::path& savePath() const { return savePath_; }
    const std::string& reason() const { return reason_; }

  private:
    std::filesystem::path savePath_;
    bool failing_ = false;
    std::string reason_;
    float sinceRetry_ = 0;
};
