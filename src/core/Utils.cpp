/*
 * Turns numbers, dates and positions into stored text and back, and offers helpers for production
 * time, building placement, scene objects and interface widgets. The readers of numbers and dates
 * share one path: StoredText fetches the value, a Parse function checks it, and a failure is
 * logged and answered with the fallback or with no date. The helpers keep no state between calls;
 * results come back as return values, through reference parameters or as changes to the store and
 * scene objects passed in.
 */
#include "core/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Map.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/StoredText.h"
#include "platform/Ui.h"

namespace Utils {

namespace {
void LogUnreadable(const std::string& key, const std::string& text, const char* what) {
    engine::Log::Error("error caught: the stored " + std::string(what) + " of " + key + " (" +
                       engine::ShortText(text) + ") does not parse");
}

// Keeps an absent value apart from an unreadable one: the first gives no text and is not logged by
// the callers, the second gives a text that fails to parse and is.
std::optional<std::string> StoredText(const engine::PreferenceStore& store,
                                      const std::string& key) {
    auto value = store.Get(key);
    if (!value) {
        return std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&*value)) {
        return *text;
    }
    return std::string{};  // a value of another type reads as an unreadable text
}

float Ratio(float progress, float max) {
    // Written as a negation so that a NaN maximum is caught along with zero and negative ones; all
    // of them count as full.
    if (!(max > 0)) {
        return 1.0f;
    }
    return std::clamp(progress / max, 0.0f, 1.0f);
}
}  // namespace

std::string LongToString(int64_t value) {
    return std::to_string(value);
}

std::optional<int64_t> ParseLong(const std::string& text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12a" is
    // refused rather than read as 12. A leading blank or plus sign is refused as well.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string FloatToString(float value) {
    char buffer[32];
    // Seven significant digits whatever the locale: 0.1f is written as "0.1". Some floats need
    // more digits than that, so a value read back may differ in its last bits.
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", which the finite check turns away.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string DateToString(engine::DateTime date) {
    return date.ToInvariantString();
}

std::optional<engine::DateTime> ParseDate(const std::string& text) {
    return engine::DateTime::ParseInvariant(text);
}

void SetLong(engine::PreferenceStore& store, const std::string& key, int64_t amount) {
    engine::SetIfChanged(store, key, LongToString(amount));
}

int64_t GetLong(const engine::PreferenceStore& store, const std::string& key, int64_t fallback) {
    auto text = StoredText(store, key);
    if (!text) {
        return fallback;
    }
    if (auto value = ParseLong(*text)) {
        return *value;
    }
    LogUnreadable(key, *text, "number");
    return fallback;
}

void SetFloat(engine::PreferenceStore& store, const std::string& key, float amount) {
    store.SetString(key, FloatToString(amount));
}

float GetFloat(const engine::PreferenceStore& store, const std::string& key, float fallback) {
    auto text = StoredText(store, key);
    if (!text) {
        return fallback;
    }
    if (auto value = ParseFloat(*text)) {
        return *value;
    }
    LogUnreadable(key, *text, "number");
    return fallback;
}

void SetDate(engine::PreferenceStore& store, const std::string& key, engine::DateTime date) {
    engine::SetIfChanged(store, key, DateToString(date));
}

std::optional<engine::DateTime> GetDate(const engine::PreferenceStore& store,
                                        const std::string& key) {
    auto text = StoredText(store, key);
    if (!text) {
        return std::nullopt;
    }
    if (auto date = ParseDate(*text)) {
        return date;
    }
    LogUnreadable(key, *text, "date");
    return std::nullopt;
}

void SetBool(engine::PreferenceStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? TRUE : FALSE);
}

bool GetBool(const engine::PreferenceStore& store, const std::string& key, bool fallback) {
    // A stored number other than TRUE reads as false.
    return store.GetInt(key, fallback ? TRUE : FALSE) == TRUE;
}

// With a 60 second cycle and a last date 150 whole seconds ago, totalProduced is 2.5 and
// completeProduced 2; lastTimeCollected moves forward 120 seconds and timeToNextProduction is 30.
// Because the date is advanced past the finished cycles, a caller must credit completeProduced
// from this call: the next call no longer counts them.
void CalculateProduction(const engine::Clock& clock, engine::DateTime& lastTimeCollected,
                         float& totalProduced, int& completeProduced, float& timeToNextProduction,
                         float generationSeconds) {
    // Cleared before the check, so a cycle length that cannot run yields zeros and leaves
    // lastTimeCollected as it was.
    totalProduced = 0;
    completeProduced = 0;
    timeToNextProduction = 0;
    if (!(generationSeconds > 0)) {
        engine::Log::Error("error caught: a production cycle of " +
                           FloatToString(generationSeconds) + " seconds cannot run");
        return;
    }
    const engine::DateTime now = clock.Now();
    // A date after now means the clock was set back (or the save edited): nothing was made, and
    // the cycle under way starts now.
    const engine::DateTime base = lastTimeCollected > now ? now.WholeSeconds() : lastTimeCollected;
    const double elapsed = now.SecondsSince(base);
    // The cycles are counted in double precision: a float would round a long absence up to the
    // next cycle and credit it early.
    const double cycles = elapsed / generationSeconds;
    // Capped before the cast, since converting a double too large for an int is undefined.
    completeProduced =
        static_cast<int>(std::min(std::floor(cycles), double(std::numeric_limits<int>::max())));
    totalProduced = static_cast<float>(cycles);
    // The cycle under way starts a whole number of cycles after the old date; on the whole second
    // after that, as stored, so the time left is the same before and after a restart and the
    // cycle never ends early.
    lastTimeCollected =
        base.AddSeconds(static_cast<double>(completeProduced) * generationSeconds).WholeSecondsUp();
    // Rounding the date up can put it just after now, and the time left is then longer than a full
    // cycle by a fraction of a second.
    timeToNextProduction =
        static_cast<float>(generationSeconds - now.SecondsSince(lastTimeCollected));
}

// The first fit in loop order wins, not the nearest. For a 2 by 2 building at (5, 3), the top left
// corners tried are (5, 2), (5, 3), (6, 2) and (6, 3), in that order.
std::optional<Solution> Accomodate(Coord center, int width, int height,
                                   const std::function<bool(Coord)>& isLandAvailable) {
    // A single cell is not searched for: it fits on the given cell or nowhere.
    if (width == 1 && height == 1) {
        if (!isLandAvailable(center)) {
            return std::nullopt;
        }
        return Solution{0, center, center};
    }
    // Wider buildings are searched one cell further along x, so the tapped cell sits under the
    // building's left half.
    int cx = center.x + 1;
    int cy = center.y;
    for (int x = cx - width + 1; x <= cx; ++x) {
        for (int y = cy - height + 1; y <= cy; ++y) {
            bool fits = true;
            // Both loops also test fits, so the first taken cell ends the check of this candidate.
            for (int i = 0; i < width && fits; ++i) {
                for (int j = 0; j < height && fits; ++j) {
                    fits = isLandAvailable({x + i, y + j});
                }
            }
            if (fits) {
                // The corners are inclusive, hence the minus one: width 2 from x = 5 ends at 6.
                return Solution{0, {x, y}, {x + width - 1, y + height - 1}};
            }
        }
    }
    return std::nullopt;
}

std::optional<Solution> Accomodate(Coord center, int width, int height) {
    Map* map = Map::Instance;
    if (map == nullptr) {
        return std::nullopt;
    }
    return Accomodate(center, width, height, [map](Coord c) { return map->IsLandAvailable(c); });
}

// The ground plane is x and z, so the world's z becomes the cell's y and the height is dropped.
Coord Vector3ToCoord(engine::Vector3 position) {
    return {engine::RoundToInt(position.x), engine::RoundToInt(position.z)};
}

// Reads the form Vector3ToString writes, such as "(1.0, 0.0, 2.0)". The first and last characters
// are dropped without checking that they are brackets.
std::optional<engine::Vector3> StringToVector3(const std::string& text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    std::string inner = text.substr(1, text.size() - 2);
    float parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = inner.find(',', start);
        // The first two parts must be followed by a comma and the third must not, so two or four
        // numbers are refused.
        if ((i < 2) == (comma == std::string::npos)) {
            return std::nullopt;
        }
        std::string part = inner.substr(start, i < 2 ? comma - start : std::string::npos);
        // ParseFloat does not skip blanks, so those after a comma are removed here; a part of
        // blanks alone becomes empty and fails.
        part.erase(0, part.find_first_not_of(' '));
        auto value = ParseFloat(part);
        if (!value) {
            return std::nullopt;
        }
        parts[i] = *value;
        start = comma + 1;
    }
    return engine::Vector3{parts[0], parts[1], parts[2]};
}

std::string Vector3ToString(engine::Vector3 p) {
    // "(%.1f, %.1f, %.1f)" as printf writes it in the C locale, which each saved plant spells
    // out, without printf's cost; room for three of the longest floats.
    char buffer[160];
    char* at = buffer;
    *at++ = '(';
    for (const float value : {p.x, p.y, p.z}) {
        // Only the first value directly follows the opening bracket, so the others get a
        // separator.
        if (at != buffer + 1) {
            *at++ = ',';
            *at++ = ' ';
        }
        // The limit is one short of the buffer's end to keep room for the closing bracket.
        at = std::to_chars(at, buffer + sizeof buffer - 1, static_cast<double>(value),
                           std::chars_format::fixed, 1)
                 .ptr;
    }
    *at++ = ')';
    return std::string(buffer, at);
}

engine::Vector3 WorldToRectTransform(const engine::Camera& camera, engine::Vector3 position,
                                     engine::Vector2 canvasSize) {
    engine::Vector3 viewport = camera.WorldToViewportPoint(position);
    // Viewport coordinates run from 0 to 1 across the view, while the result is measured from the
    // canvas centre: 0.75 on a canvas 800 wide gives 600 - 400 = 200.
    return {viewport.x * canvasSize.x - canvasSize.x * 0.5f,
            viewport.y * canvasSize.y - canvasSize.y * 0.5f, 0};
}

void SetProgress(engine::RectTransform& bar, float progress, float max) {
    // The bar's first child is the track, whose width stands for full progress; without it the bar
    // is left unchanged.
    engine::SceneObject* first = bar.sceneObject().child(0);
    auto* track = first ? first->GetComponent<engine::RectTransform>() : nullptr;
    if (track == nullptr) {
        return;
    }
    bar.SetWidth(track->Size().x * Ratio(progress, max));
}

void SetProgress(engine::Transform& bar, float progress, float max) {
    // Progress is the x scale; y and z are reset to 1 whatever they were.
    bar.SetLocalScale({Ratio(progress, max), 1, 1});
}

// Each number picks a child one level further down, so {0, 0} is the first child of the first
// child. An empty path returns the parent itself, and a step that finds no child returns null.
engine::SceneObject* GetChild(const engine::SceneObject& parent, std::initializer_list<int> path) {
    const engine::SceneObject* current = &parent;
    for (int index : path) {
        if (index < 0 || (current = current->child(static_cast<size_t>(index))) == nullptr) {
            return nullptr;
        }
    }
    return const_cast<engine::SceneObject*>(current);
}

void SetActive(bool state, std::initializer_list<engine::SceneObject*> objects) {
    SetActive(state, std::vector<engine::SceneObject*>(objects));
}

void SetActive(bool state, const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* o : objects) {
        if (o) {
            o->SetActive(state);
        }
    }
}

// The listed objects stay; only their children are destroyed.
void DestroyChildren(const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* o : objects) {
        if (o == nullptr) {
            continue;
        }
        for (engine::SceneObject* c : o->children()) {
            o->scene().Destroy(*c);
        }
    }
}

void HookButton(engine::Button& button, std::function<void()> action) {
    // Earlier listeners are dropped first, so hooking a button again replaces its action instead
    // of running both.
    button.onClick.RemoveAll();
    button.onClick.Add(std::move(action));
}

std::string TimeLeftText(double seconds) {
    // Rounded up, so 0.2 seconds still shows "1s" and zero appears only once the time is over;
    // negative times show "0s".
    const long total = std::max(0L, static_cast<long>(std::ceil(seconds)));
    char text[24];
    // The two largest units are shown and the rest is cut off: 90 seconds give "1m 30s", 3725 give
    // "1h 02m" and 90000 give "1d 01h".
    if (total < 60) {
        std::snprintf(text, sizeof text, "%lds", total);
    } else if (total < 3600) {
        std::snprintf(text, sizeof text, "%ldm %02lds", total / 60, total % 60);
    } else if (total < 86400) {
        std::snprintf(text, sizeof text, "%ldh %02ldm", total / 3600, total % 3600 / 60);
    } else {
        std::snprintf(text, sizeof text, "%ldd %02ldh", total / 86400, total % 86400 / 3600);
    }
    return text;
}

}  // namespace Utils
