#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// A cell of the island. Cell (x, y) is centred on world position (x, 0, y).
struct Coord {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const Coord&) const = default;

    /// The stored text form "x,y", as in 3,-2: dictionary keys, values and element keys alike.
    std::string ToString() const;
    /// Reads "x,y" (split at the first comma); nothing for any other text.
    static std::optional<Coord> Parse(std::string_view text);
};

inline std::string CoordToString(const Coord& c) {
    return c.ToString();
}

template <>
struct std::hash<Coord> {
    size_t operator()(const Coord& c) const noexcept {
        return static_cast<size_t>(189 * static_cast<int64_t>(c.x) +
                                   63 * static_cast<int64_t>(c.y));
    }
};
