#pragma once

#include <string>

#include "platform/Clock.h"

namespace engine {

class PreferenceStore;

/// The game's "now": the later of the device clock and the latest moment the game has seen, so
/// it never runs backwards. A device clock set back freezes every timed process until real time
/// passes the mark again, and moving it forward afterwards credits only the time beyond the mark.
/// The mark is kept in the store, so a restart with the clock set back cannot undo it either.
///
/// Stored format: `kStoreKey` holds a text entry, the mark as "MM/dd/yyyy HH:mm:ss" (whole
/// seconds, rounded down; every stored time base is in whole seconds too).
class GameClock final : public Clock {
  public:
    static constexpr const char* kStoreKey = "LatestTimeSeen";

    GameClock(const Clock& device, PreferenceStore& store);

    /// The later of the device clock and the mark; moves the mark forward when the device is
    /// ahead of it.
    DateTime Now() const override;
    /// Now() in UTC: the device's offset from UTC applied to the game's local now.
    DateTime UtcNow() const override;

    const Clock& device() const { return device_; }

  private:
    const Clock& device_;
    PreferenceStore& store_;
    mutable DateTime latest_;
    /// The text last written under the key, so a second's mark is written once.
    mutable std::string storedText_;
};

}  // namespace engine
