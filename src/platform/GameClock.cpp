/*
 * Keeps a forward-only time by raising a mark to the device clock and saving it as text, which the
 * constructor reads back.
 */
#include "platform/GameClock.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/StoredText.h"

namespace engine {

GameClock::GameClock(const Clock& device, PreferenceStore& store) : device_(device), store_(store) {
    const std::optional<StoredValue> stored = store_.Get(kStoreKey);
    if (!stored) {
        return;
    }
    const std::string* text = std::get_if<std::string>(&*stored);
    const std::optional<DateTime> mark = text ? DateTime::ParseInvariant(*text) : std::nullopt;
    // Without a readable mark, latest_ keeps its default value.
    if (!mark) {
        Log::Warning(std::string("game clock: ignoring stored ") + kStoreKey + " " +
                     ShortStoredText(*stored));
        return;
    }
    latest_ = *mark;
    storedText_ = *text;
}

DateTime GameClock::Now() const {
    const DateTime device = device_.Now();
    if (device <= latest_) {
        return latest_;
    }
    latest_ = device;
    std::string text = device.ToInvariantString();
    // Now() may run many times a second, but the text changes once a second, which limits the
    // writes.
    if (text != storedText_) {
        storedText_ = std::move(text);
        store_.SetString(kStoreKey, storedText_);
    }
    return device;
}

DateTime GameClock::UtcNow() const {
    const DateTime device = device_.Now();
    // With the device at 12:00 and the mark at 12:05, 300 seconds are added to the device's UTC.
    return device_.UtcNow().AddSeconds(Now().SecondsSince(device));
}

}  // namespace engine
