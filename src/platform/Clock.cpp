#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace engine {
namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr int64_t kMsPerDay = 24 * kMsPerHour;

constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days from 1970-01-01 to the given date, counting in 400-year eras that start on March 1st so
// the leap day falls at the end of each year. Month is 1-12; the day may run past its month.
constexpr int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

constexpr int64_t kDaysBeforeYearOne = DaysFromCivil(1, 1, 1);
static_assert(CivilFromDays(kDaysBeforeYearOne).year == 1);

Civil DateOf(DateTime moment) {
    return CivilFromDays(FloorDiv(moment.ticksMs, kMsPerDay) + kDaysBeforeYearOne);
}

int64_t MsOfDay(DateTime moment) {
    return FloorMod(moment.ticksMs, kMsPerDay);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `text` against a layout where y, M, d, H, m and s stand for one digit of their field and
// every other character must appear as it is. Saves are read back this way, so a text of any
// other length, a missing zero or an out-of-range field is refused rather than guessed at.
std::optional<DateTime> ParseLayout(const std::string& text, std::string_view layout) {
    constexpr std::string_view kFieldLetters = "yMdHms";
    if (text.size() != layout.size()) {
        return std::nullopt;
    }
    int fields[kFieldLetters.size()] = {};
    for (size_t i = 0; i < layout.size(); ++i) {
        const size_t field = kFieldLetters.find(layout[i]);
        if (field == std::string_view::npos) {
            if (text[i] != layout[i]) {
                return std::nullopt;
            }
        } else if (text[i] >= '0' && text[i] <= '9') {
            fields[field] = fields[field] * 10 + (text[i] - '0');
        } else {
            return std::nullopt;
        }
    }
    const auto [year, month, day, hour, minute, second] = fields;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime::FromCivil(year, month, day, hour, minute, second);
}

using TimeConverter = std::tm* (*)(const std::time_t*, std::tm*);

DateTime SampleSystemClock(TimeConverter convert) {
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(ms, kMsPerSecond));
    std::tm parts{};
    if (convert(&seconds, &parts) == nullptr) {
        // Only a clock outside the C library's range gets here; count from the Unix epoch.
        return DateTime::FromCivil(1970, 1, 1).AddSeconds(static_cast<double>(ms) / 1000.0);
    }
    // A leap second (tm_sec 60) is folded into the second before it.
    return DateTime::FromCivil(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                               parts.tm_min, std::min(parts.tm_sec, 59),
                               static_cast<int>(FloorMod(ms, kMsPerSecond)));
}

class SystemClock final : public Clock {
  public:
    SystemClock() { tzset(); }
    DateTime Now() const override { return SampleSystemClock(localtime_r); }
    DateTime UtcNow() const override { return SampleSystemClock(gmtime_r); }
};

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Fold an out-of-range month into the year so the day count stays right.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1;
    const int64_t days =
        DaysFromCivil(year + FloorDiv(monthIndex, 12), FloorMod(monthIndex, 12) + 1, day) -
        kDaysBeforeYearOne;
    return {days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond +
            millisecond};
}

int DateTime::Year() const {
    return DateOf(*this).year;
}
int DateTime::Month() const {
    return DateOf(*this).month;
}
int DateTime::Day() const {
    return DateOf(*this).day;
}
int DateTime::Hour() const {
    return static_cast<int>(MsOfDay(*this) / kMsPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(MsOfDay(*this) % kMsPerHour / kMsPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(MsOfDay(*this) % kMsPerMinute / kMsPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(MsOfDay(*this) % kMsPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // A span of a million years is far past anything the game schedules; capping there keeps
    // the tick sum from overflowing, and a NaN or infinite span leaves the moment where it is.
    constexpr double kMaxSpanMs = 3.2e16;
    if (!std::isfinite(seconds)) {
        return *this;
    }
    const double ms = std::clamp(std::round(seconds * 1000.0), -kMaxSpanMs, kMaxSpanMs);
    return {ticksMs + static_cast<int64_t>(ms)};
}

double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticksMs - earlier.ticksMs) / 1000.0;
}

DateTime DateTime::WholeSeconds() const {
    return {ticksMs - FloorMod(ticksMs, kMsPerSecond)};
}

DateTime DateTime::WholeSecondsUp() const {
    const int64_t part = FloorMod(ticksMs, kMsPerSecond);
    return {part == 0 ? ticksMs : ticksMs - part + kMsPerSecond};
}

std::string DateTime::ToInvariantString() const {
    const Civil date = DateOf(*this);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.month, date.day,
                  date.year, Hour(), Minute(), Second());
    return text;
}

std::optional<DateTime> DateTime::ParseInvariant(const std::string& text) {
    return ParseLayout(text, "MM/dd/yyyy HH:mm:ss");
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    return ParseLayout(text, "yyyy-MM-dd HH:mm:ss");
}

std::unique_ptr<Clock> MakeSystemClock() {
    return std::make_unique<SystemClock>();
}

}  // namespace engine
