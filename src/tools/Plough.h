#pragma once

#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/MapElement.h"

namespace engine {
class SceneObject;
}
class HUDManager;

/// A ploughed patch on one land cell. It takes one unit of compost to be fertilized, and a crop
/// seed sown on a fertilized patch replaces it with the crop (which keeps a copy of the patch as
/// the ground it stands on).
///
/// Record: "Fertilized" = "True" or "False".
class Plough : public MapElement, public ElementState {
  public:
    static constexpr Enums::ToolName Name = Enums::ToolName::Plough;

    // The patch's two looks and the icon asking for compost, set by the template.
    engine::SceneObject* FertilizedObject = nullptr;
    engine::SceneObject* UnfertilizedObject = nullptr;
    engine::SceneObject* FertilizeIcon = nullptr;

    /// Compost has been applied.
    bool Fertilized = false;
    /// The patch takes a tap the world view holds back from world objects (a tap handed on to
    /// it); the cucumber tutorial sets it.
    bool ByPassConditions = false;

    /// Applies one unit of compost from the stock; with none the player is told so.
    void Fertilize();

    void OnPointerUp(engine::Tap& tap) override;

    void OnLoad(const Properties& data) override;
    void Save() override;

    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    void Awake() override;
    void Start() override;
    /// A new patch saves, gives one experience point and counts as a ploughed field.
    void Initialize() override;

  private:
    /// Sows the selected crop: the patch gives way to the crop on its cell.
    void PlantCrop(HUDManager& hud);
    void UpdateVisuals();
};
