#pragma once

#include <string_view>

#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/MapElement.h"
#include "platform/Clock.h"
#include "platform/Event.h"

namespace engine {
class PreferenceStore;
class SceneObject;
class Tap;
}  // namespace engine

/// The fridge without electricity: built once, it keeps the fridge products (jams, lemon curd,
/// dried shrimp) cold on a day it has been given one water. While it is dry, production lines
/// refuse fridge products with its own text. From experience level 18 it can be swapped for a
/// bigger one that holds 30 units instead of 10.
///
/// Its building's root holds the tappable body (child 0) and the models (child 1: the basic one
/// first, the bigger one second). The record adds "Upgraded" ("true" or "false") and
/// "LastWateredAt" (the save's date text) to the position; a record that lacks either reads as a
/// new fridge's value and is written whole again at start.
class Fridge : public MapElement, public ElementState {
  public:
    static constexpr Enums::MachineName Name = Enums::MachineName::NoElectricityFridge;
    static constexpr Enums::FoodHolder FoodHolderName = Enums::FoodHolder::Fridge;
    static constexpr int UpgradeAt = 18;
    static constexpr int UpgradePrice = 200;
    static constexpr int UpgradedCapacity = 30;
    static constexpr std::string_view TEXT_NOT_WATERED =
        "Looks like you haven't fed the fridge today. Feed it some water to make it work again.";
    static constexpr std::string_view TEXT_UPGRADE = "Upgrade to a fridge with a bigger capacity.";
    static constexpr std::string_view TEXT_UPGRADE_BUTTON = "Buy for $200";

    bool Upgraded = false;
    engine::DateTime LastWateredAt;
    /// Works today; decided at start and by a tap with water, never stored.
    bool Watered = false;
    /// Set on the template: the marker asking for water and the one offering the upgrade.
    engine::SceneObject* Droplet = nullptr;
    engine::SceneObject* UpgradeArrow = nullptr;

    /// The shared upgrade button's action while the offer stands.
    void OnUpgradeClick();
    /// The upgrade menu's purchase: short of coins the shop opens and nothing changes.
    void BuyUpgrade();

    void Save() override;
    void OnLoad(const Properties& data) override;
    void OnPointerUp(engine::Tap& tap) override;
    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::DateTime Now() const;
    engine::PreferenceStore& Store() const;
    void Water();
    void Unwater();
    void ShowUpgradeButton();
    /// The bigger model and capacity; `save` is false while the start restores a stored upgrade.
    void ApplyUpgrade(bool save);
    engine::SceneObject* Model(size_t which) const;

    engine::SimpleEvent::Handle levelListener_ = 0;
    bool recordIncomplete_ = false;
};
