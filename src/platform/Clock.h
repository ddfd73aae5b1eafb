#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// A wall-clock moment without a time zone, to the millisecond. Local times and UTC times are
/// both kept in this form; the clock says which one it hands out.
struct DateTime {
    /// Milliseconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
    int64_t ticksMs = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime AddSeconds(double seconds) const;
    /// Seconds from `earlier` to this moment (negative when this one is earlier).
    double SecondsSince(DateTime earlier) const;
    /// The same moment without its milliseconds.
    DateTime WholeSeconds() const;
    /// The first whole second at or after this moment. A timed process that starts now counts
    /// from here: stored dates keep whole seconds, and this way the stored start is the one in
    /// memory and the process never finishes before its full time.
    DateTime WholeSecondsUp() const;

    /// "MM/dd/yyyy HH:mm:ss", the one date text of saves, whatever the machine's locale.
    std::string ToInvariantString() const;
    /// Parses exactly the form ToInvariantString writes; nothing for any other text.
    static std::optional<DateTime> ParseInvariant(const std::string& text);
    /// Parses "YYYY-MM-DD HH:MM:SS" (the command line's form).
    static std::optional<DateTime> ParseIso(const std::string& text);

    auto operator<=>(const DateTime&) const = default;
};

/// The device clock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;     ///< local wall-clock time
    virtual DateTime UtcNow() const = 0;  ///< the same moment in UTC
};

/// The machine's real clock.
std::unique_ptr<Clock> MakeSystemClock();

/// A clock for tests and the headless driver: it stands still until it is set or moved.
class TestClock : public Clock {
  public:
    explicit TestClock(DateTime start, int utcOffsetSeconds = 0)
        : now_(start), utcOffsetSeconds_(utcOffsetSeconds) {}
    DateTime Now() const override { return now_; }
    DateTime UtcNow() const override { return now_.AddSeconds(-utcOffsetSeconds_); }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

  private:
    DateTime now_;
    int utcOffsetSeconds_;
};

}  // namespace engine
