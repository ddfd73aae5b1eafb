#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {

/// What a ground layer is painted with: its textures repeat over the ground, and each texture's
/// offset shifts its pattern, in repeats of the texture (an offset of 1 is where it began).
class Material {
  public:
    /// The name of the main texture's property.
    static constexpr const char* kMainTexture = "_MainTex";

    void SetTextureOffset(std::string_view property, Vector2 offset);
    /// Zero for a property that has not been set.
    Vector2 GetTextureOffset(std::string_view property) const;

  private:
    std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace engine
