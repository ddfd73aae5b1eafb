/*
 * Keeps one offset per property name, found by string_view without building a string for the
 * lookup.
 */
#include "platform/Material.h"

namespace engine {

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (auto found = offsets_.find(property); found != offsets_.end()) {
        found->second = offset;
    } else {
        // Only a name's first set builds an owned key.
        offsets_.emplace(std::string(property), offset);
    }
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto found = offsets_.find(property);
    return found == offsets_.end() ? Vector2{} : found->second;
}

}  // namespace engine
