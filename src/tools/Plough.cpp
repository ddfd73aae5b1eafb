/*
 * Turns taps on a ploughed patch into its two steps: compost first, then a crop in the patch's
 * place. OnPointerUp picks the step from Fertilized, the flag that also drives the visuals and is
 * the one property stored in the record. Code that changes the flag has to refresh the visuals,
 * and Save has to run after the change to store it. Sowing ends the patch: its cell is
 * unregistered and its object destroyed.
 */
#include "tools/Plough.h"

#include <algorithm>
#include <cctype>

#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tap.h"

namespace {

constexpr const char* KEY_FERTILIZED = "Fertilized";

// Ignores case, so the "True" that Save writes is read back as true. With other text, such as "1",
// it returns false and leaves `value` untouched.
bool ParseBoolText(std::string text, bool& value) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true" || text == "false") {
        value = text == "true";
        return true;
    }
    return false;
}

}  // namespace

void Plough::Awake() {
    MapElementType = Enums::MapElementName::Tool;
    UpdateVisuals();
}

void Plough::Start() {
    EnsureInitialized();
    UpdateVisuals();
}

void Plough::Initialize() {
    MapElement::Initialize();
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetExperience(1);
    }
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnFieldPloughed.Invoke();
    }
}

void Plough::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    // A record from before patches were fertilized reads as a new, unfertilized patch.
    auto stored = data.find(KEY_FERTILIZED);
    // Reset first, because a record without the key skips the parse below and would otherwise keep
    // the old value.
    Fertilized = false;
    if (stored != data.end() && !ParseBoolText(stored->second, Fertilized)) {
        throw RecordError("its \"Fertilized\" is not a boolean");
    }
    UpdateVisuals();
}

void Plough::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position,
                             {{KEY_FERTILIZED, Fertilized ? "True" : "False"}},
                             static_cast<int>(Name));
    }
}

nlohmann::ordered_json Plough::DumpState() const {
    return {{"state", Fertilized ? "Fertilized" : "Unfertilized"}, {"fertilized", Fertilized}};
}

void Plough::UpdateVisuals() {
    auto show = [](engine::SceneObject* look, bool shown) {
        if (look != nullptr) {
            look->SetActive(shown);
        }
    };
    show(FertilizedObject, Fertilized);
    show(UnfertilizedObject, !Fertilized);
    show(FertilizeIcon, !Fertilized);
}

void Plough::OnPointerUp(engine::Tap& tap) {
    HUDManager* hud = HUDManager::Instance;
    // The cucumber tutorial hands the patch the tap it holds back from the rest of the world.
    // Taken here, the tap is gone for the ground behind the patch, which plants nothing.
    if (hud == nullptr || !(ByPassConditions ? tap.TakeHandedOn() : tap.Take())) {
        return;
    }
    // A selected seed does not stop an unfertilized patch from taking compost. A fertilized patch
    // tapped with no seed selected uses up the tap and does nothing.
    if (hud->State() == Enums::HUDState::SeedSelected && Fertilized) {
        PlantCrop(*hud);
    } else if (!Fertilized) {
        Fertilize();
    }
}

void Plough::Fertilize() {
    ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return;
    }
    // The compost is paid before anything changes, so a refusal leaves the patch as it was.
    // Fertilized is not checked here; OnPointerUp does that before calling.
    if (!score->SetProduct(Enums::Product::Compost, -1, false)) {
        if (HUDManager* hud = HUDManager::Instance) {
            hud->ShowInfoPopup(Constants::MESSAGE_NO_COMPOST);
        }
        return;
    }
    Fertilized = true;
    UpdateVisuals();
    Save();
    score->SetExperience(1);
}

void Plough::PlantCrop(HUDManager& hud) {
    const Enums::GrowableName seed = hud.SelectedSeed;
    const GrowableProperties::Entry& entry = GrowableProperties::Get(seed);
    ScoreManager* score = ScoreManager::Instance;
    GrowableManager* growables = GrowableManager::Instance;
    BaseClickHandler* handler = BaseClickHandler::Instance;
    Map* map = Map::Instance;
    // Everything needed later is checked before the payment, so the player is not charged for a
    // planting that cannot go ahead.
    if (entry.type != Enums::GrowableType::Crop || score == nullptr || growables == nullptr ||
        handler == nullptr || map == nullptr) {
        return;
    }
    if (!score->SetAmount(-entry.price, entry.currency)) {
        return;  // the shop has opened
    }
    const Coord cell = Position;
    // The patch leaves the cell before the crop is created on the same coordinates. Cell (3, 5)
    // becomes world position (3, 0, 5): the cell's y is the world's z.
    map->UnregisterElement(cell);
    handler->OnGrowablePlanted.Invoke(static_cast<int>(seed));
    growables->InstantiateGrowable({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)},
                                   seed, scene().services().clock().Now(), 0, true,
                                   Enums::GrowableState::Ripe);
    score->SetExperience(1);
    scene().Destroy(BuildingObject());
    handler->OnBuild.Invoke();
}
