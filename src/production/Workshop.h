#pragma once

#include "core/Enums.h"
#include "platform/Event.h"
#include "production/Producer.h"

namespace engine {
class SceneObject;
}

/// The bottling and the clothing workshop. From experience level 15 each offers a wind turbine
/// that makes its runs 30% shorter; the tidal energy machine shortens them by another 10%.
/// Its record adds "Upgraded" ("true" or "false") to the production line's.
class Workshop : public Producer {
  public:
    static constexpr int UpgradeAt = 15;
    static constexpr int UpgradePrice = 600;
    static constexpr float WindTurbineFactor = 0.7f;

    /// Set on the template, with ProducerName, WindTurbine and UpgradeMarker.
    Enums::WorkshopName Name{};
    /// Shown once the wind turbine is built.
    engine::SceneObject* WindTurbine = nullptr;
    /// Shown while the wind turbine is offered.
    engine::SceneObject* UpgradeMarker = nullptr;
    bool Upgraded = false;

    /// Shortens every later order's runs by `factor`.
    void Fasten(float factor) { SpeedFactor *= factor; }

    void OnLoad(const Properties& data) override;
    Properties Serialize() const override;
    nlohmann::ordered_json DumpState() const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void MarkBuilt() override;

  private:
    /// From level 15 the production menu shows the wind turbine's upgrade button.
    void OfferUpgrade();
    /// The upgrade menu's purchase of the wind turbine.
    void BuyWindTurbine();
    void ApplyUpgrade();

    engine::SimpleEvent::Handle levelUpListener_ = 0;
};
