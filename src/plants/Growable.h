#pragma once

#include <functional>
#include <vector>

#include "core/Coord.h"
#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

/// The behaviour on a planted plant that reacts to taps: it harvests a ripe plant, waters a dry
/// one and offers a dead one to the composting bins. It sits on child 1 of the plant's root,
/// which stays switched off while the plant grows, so a growing plant cannot be tapped.
///
/// The object's shape: child 0 of the root is the young look; this object's child 0 is the grown
/// look, child 1 the watering icon (a Tree's child 1 is its dead look instead) and child 2, when
/// present, the dead look.
class Growable : public engine::Behaviour {
  public:
    /// A planter tool's hook: it saves the plant inside its own record instead.
    using VerticalGardenCallbackFn =
        std::function<void(int harvestedTimes, Enums::GrowableState state)>;

    Enums::GrowableName Name{};
    int HarvestedTimes = 0;
    /// Ripe, Dry or Dead; a growing plant is held as Ripe with a recent PlantedOn.
    Enums::GrowableState State = Enums::GrowableState::Ripe;
    Coord Position;
    engine::SceneObject* YoungPlant = nullptr;
    engine::SceneObject* GrownPlant = nullptr;
    engine::SceneObject* WateringIcon = nullptr;
    engine::SceneObject* DeadPlant = nullptr;
    /// On this object; hears "grow" when the plant ripens.
    engine::Animator* GrowingAnimation = nullptr;
    /// Set by the template; each hears "water" when the plant is watered.
    std::vector<engine::Animator*> WateringAnimations;
    /// Start of the current growing period.
    engine::DateTime PlantedOn;
    /// Watering costs one water and gives one experience; planter tools water for free.
    bool ConsumesWater = true;
    VerticalGardenCallbackFn VerticalGardenCallback;

    void Initialize(Coord position, int harvestedTimes, Enums::GrowableState state,
                    engine::DateTime plantedOn, Enums::GrowableName name, bool consumesWater,
                    VerticalGardenCallbackFn verticalGardenCallback);
    /// Shows the stored state: Ripe, Dry (with the watering icon) or Dead.
    void SetState();

    void Ripe();
    void Dry(bool showWater);
    void Dead();
    /// Starts a new growing period now: the plant goes back into the growth queue and this
    /// object is switched off until it ripens.
    void Young();

    /// A tap on the plant, when the tap is the plant's to take.
    void OnPointerUp(engine::Tap& tap) override;

    /// One harvest's rewards: the plant's CO2 and experience `share` times over, and `units` of
    /// its product. Plants on the ground and in planter tools both harvest through this.
    static void GiveHarvestRewards(Enums::GrowableName name, int share, int units);

  private:
    void Compost();
    void Water();
    void Harvest();
    /// The plant's root: the parent of this object.
    engine::SceneObject& Root() const;
    /// Saves the plant's record, or hands it to its planter tool.
    void SaveRecord();
    /// The burst of a harvest on the HUD, over the plant.
    void ShowParticles();
    /// The harvest icon that flies from the plant to the shed icon.
    void FlyHarvest(Enums::Product product);
    static void Show(engine::SceneObject* look, bool shown);
};
