#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Material.h"
#include "platform/Math.h"

/// Scrolls the ocean's water: the texture offset of the water's material moves on by half a
/// repeat of the texture each second of game time, from zero each time the water is enabled.
class WaterAnimator : public engine::Behaviour {
  public:
    /// The texture offset, in repeats of the texture.
    engine::Vector2 Offset;
    engine::Material* WaterMat = nullptr;
    /// The material's texture property that is shifted.
    std::string PropName = engine::Material::kMainTexture;

    engine::Redraw redraw() const override { return engine::Redraw::Ambient; }

  protected:
    void OnEnable() override;
    void Update(float dt) override;
};
