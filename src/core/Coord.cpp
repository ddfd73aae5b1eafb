/*
 * Writes a cell as decimal text and reads it back, so parsing ToString's result gives an equal
 * cell.
 */
#include "core/Coord.h"

#include <charconv>

std::string Coord::ToString() const {
    return std::to_string(x) + "," + std::to_string(y);
}

std::optional<Coord> Coord::Parse(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto parse = [](std::string_view part, int32_t& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // The number must fill its whole part, so "3,-2x" and "3,4,5" both yield nothing.
        return error == std::errc{} && end == part.data() + part.size() && !part.empty();
    };
    Coord c;
    if (!parse(text.substr(0, comma), c.x) || !parse(text.substr(comma + 1), c.y)) {
        return std::nullopt;
    }
    return c;
}
