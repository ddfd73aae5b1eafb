#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

/// How deep stored and scripted JSON may nest. The game's own values nest three levels at most;
/// a value nested thousands deep would exhaust the stack when it is later written out or
/// compared.
constexpr int kMaxJsonDepth = 64;

/// Whether the arrays and objects of `text` nest deeper than `maxDepth` (strings are skipped).
bool NestsTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Reads JSON that comes from the save or a script: a discarded value (as for text that does not
/// parse) when it is not JSON or nests too deep.
template <class Json = nlohmann::json>
Json ParseJsonText(std::string_view text) {
    if (NestsTooDeep(text)) {
        return Json(Json::value_t::discarded);
    }
    return Json::parse(text, nullptr, false);
}

}  // namespace engine
