#pragma once

#include <array>
#include <cstdint>

#include "core/Enums.h"
#include "platform/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;
}  // namespace engine

/// The fridge menu's body: how full the fridge is against its capacity, the stock of each
/// fridge product, and the picture of the basic or the bigger fridge. It lives on the fridge
/// menu and refreshes itself while it is shown; the HUD opens and closes it (ShowFridgeMenu).
class FridgePanel : public engine::Behaviour {
  public:
    /// The fridge products in the order of their rows.
    static constexpr std::array<Enums::Product, 4> Products = {
        Enums::Product::StrawberryJam, Enums::Product::LemonCurd, Enums::Product::AppleJam,
        Enums::Product::DriedShrimp};

    // Scene references, set by the content.
    engine::Text* FillText = nullptr;
    engine::RectTransform* FillBar = nullptr;
    /// The amount label of each product row, in the order of Products.
    std::array<engine::Text*, Products.size()> Amounts{};
    engine::Image* Model = nullptr;
    const engine::Sprite* BasicModel = nullptr;
    const engine::Sprite* BiggerModel = nullptr;

    /// Shows the stock, the fill and the model as they are now.
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t stockListener_ = 0;
};
