#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/Coord.h"
#include "core/Enums.h"
#include "core/Solution.h"
#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/PreferenceStore.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

/// The game's small toolbox: the stored encodings of numbers, dates and booleans, the offline
/// production catch-up, the footprint search and a few scene conveniences.
namespace Utils {

inline constexpr int32_t TRUE = 1;
inline constexpr int32_t FALSE = 0;

// Stored encodings. Numbers and dates are written in one fixed form whatever the machine's
// locale ("-42", "1000", "0.1", "1.234568e+07", "03/14/2026 09:05:00"), so a save reads the same
// everywhere. A stored text that does not parse is logged and read as absent.
void SetLong(engine::PreferenceStore& store, const std::string& key, int64_t amount);
int64_t GetLong(const engine::PreferenceStore& store, const std::string& key, int64_t fallback);
void SetFloat(engine::PreferenceStore& store, const std::string& key, float amount);
float GetFloat(const engine::PreferenceStore& store, const std::string& key, float fallback);
void SetDate(engine::PreferenceStore& store, const std::string& key, engine::DateTime date);
/// The stored date, or nothing when the key is absent or its text does not parse.
std::optional<engine::DateTime> GetDate(const engine::PreferenceStore& store,
                                        const std::string& key);
void SetBool(engine::PreferenceStore& store, const std::string& key, bool value);
bool GetBool(const engine::PreferenceStore& store, const std::string& key, bool fallback);

/// The text forms themselves, for values kept inside records.
std::string LongToString(int64_t value);
std::optional<int64_t> ParseLong(const std::string& text);
std::string FloatToString(float value);
std::optional<float> ParseFloat(const std::string& text);
std::string DateToString(engine::DateTime date);
std::optional<engine::DateTime> ParseDate(const std::string& text);

/// What has been produced since `lastTimeCollected` in cycles of `generationSeconds`: whole
/// cycles done, the fraction, and the seconds left in the cycle under way. The date moves to the
/// start of that cycle, on a whole second. A date in the future (the clock was set back) counts
/// nothing and starts the cycle now; a cycle length of 0 or less counts nothing and leaves the
/// date alone.
void CalculateProduction(const engine::Clock& clock, engine::DateTime& lastTimeCollected,
                         float& totalProduced, int& completeProduced, float& timeToNextProduction,
                         float generationSeconds);

/// Where a `width` × `height` building fits around the tapped cell, trying corners in a fixed
/// order; nothing when no placement fits.
std::optional<Solution> Accomodate(Coord center, int width, int height,
                                   const std::function<bool(Coord)>& isLandAvailable);
/// The same against the running map.
std::optional<Solution> Accomodate(Coord center, int width, int height);

/// The cell under a world position (x and z rounded, halves to the even neighbour).
Coord Vector3ToCoord(engine::Vector3 position);
/// Reads "(x, y, z)" as plants store their position; nothing when the text does not parse.
std::optional<engine::Vector3> StringToVector3(const std::string& text);
/// The plant position text "(3.0, 0.0, -2.0)": one decimal, '.' separator.
std::string Vector3ToString(engine::Vector3 position);
/// Where a world point appears on a canvas of `canvasSize`, measured from its centre.
engine::Vector3 WorldToRectTransform(const engine::Camera& camera, engine::Vector3 position,
                                     engine::Vector2 canvasSize);

/// A bar's width becomes its first child's width × progress ÷ max (a full bar when max is 0 or
/// less); the fill is kept within empty and full.
void SetProgress(engine::RectTransform& bar, float progress, float max);
/// A plain bar: its local scale becomes (progress ÷ max, 1, 1) with the same rules.
void SetProgress(engine::Transform& bar, float progress, float max);

/// Follows child indices in order; nullptr when a step is missing.
engine::SceneObject* GetChild(const engine::SceneObject& parent, std::initializer_list<int> path);
void SetActive(bool state, std::initializer_list<engine::SceneObject*> objects);
void SetActive(bool state, const std::vector<engine::SceneObject*>& objects);
void DestroyChildren(const std::vector<engine::SceneObject*>& objects);
/// Replaces every click listener of the button with this one.
void HookButton(engine::Button& button, std::function<void()> action);

/// A time left as a player reads a timer at a glance, in its largest two units: "45s",
/// "3m 05s", "2h 10m", "1d 04h"; a part second counts as a whole one.
std::string TimeLeftText(double seconds);

/// The enumeration's last value plus one.
template <class E>
constexpr int GetMaxValue() {
    return Enums::Count<E>();
}

}  // namespace Utils
