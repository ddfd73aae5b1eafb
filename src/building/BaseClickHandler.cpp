#include "building/BaseClickHandler.h"

#include "building/CameraFraming.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/EventSystem.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Tap.h"

namespace {

using Enums::HUDState;

bool IsWorldState(const HUDManager* hud) {
    return hud != nullptr && hud->IsWorldState();
}

/// The states in which a drag pans the camera: with a workshop selected the island stays put,
/// so the player can aim the large footprint.
bool PansIn(HUDState state) {
    return state == HUDState::Initialized || state == HUDState::SeedSelected ||
           state == HUDState::ToolSelected || state == HUDState::MachineSelected;
}

}  // namespace

void BaseClickHandler::UpdateBounds() {
    const SettingsManager* settings = SettingsManager::Instance;
    Bounds = settings ? settings->LandLevel() + 1 : Constants::DEFAULT_MAP_BOUNDS;
}

void BaseClickHandler::Start() {
    pressOnIsland_ = false;
    if (Target != nullptr) {
        const engine::Vector3 local = Target->transform().localPosition();
        AnchorPoint = {local.x, local.y};
    }
    if (SettingsManager* settings = SettingsManager::Instance) {
        landListener_ = settings->onLandUp.Add([this] { UpdateBounds(); });
    }
    UpdateBounds();
    if (engine::EventSystem* events = engine::EventSystem::Current(scene())) {
        events->SetWorldReceiver(this);
        events_ = events;
        eventsAlive_ = events->sceneObject().Liveness();
    }
}

void BaseClickHandler::OnDestroy() {
    if (SettingsManager* settings = SettingsManager::Instance; settings && landListener_) {
        settings->onLandUp.Remove(landListener_);
    }
    if (!eventsAlive_.expired() && events_->worldReceiver() == this) {
        events_->SetWorldReceiver(nullptr);
    }
}

void BaseClickHandler::RecordPress(engine::Vector2 screenPoint) {
    if (Target != nullptr) {
        const engine::Vector3 local = Target->transform().localPosition();
        InitialPosition = {local.x, local.y};
    }
    PressPosition = screenPoint;
}

void BaseClickHandler::Down(engine::Vector2 screenPoint) {
    if (Block3DWorld) {
        // The camera still pans, but no world object may take this press as a tap.
        RecordPress(screenPoint);
        pressOnIsland_ = false;
        return;
    }
    pressOnIsland_ = IsWorldState(HUDManager::Instance);
    if (pressOnIsland_) {
        RecordPress(screenPoint);
    }
}

void BaseClickHandler::Drag(engine::Vector2 screenPoint) {
    const HUDManager* hud = HUDManager::Instance;
    if (hud == nullptr || !PansIn(hud->State()) || Target == nullptr) {
        return;
    }
    // The rig moves against the pointer so that the island follows the finger: our camera
    // looks along the rig's plane, where moving the rig the pointer's way drags the world back.
    const engine::Vector2 p =
        WithinReach(InitialPosition -
                    (screenPoint - PressPosition) * (1.0f / Constants::CAMERA_SCROLL_SENSITIVITY));
    Target->transform().SetLocalPosition({p.x, p.y, 0});
}

engine::Vector2 BaseClickHandler::WithinReach(engine::Vector2 p) const {
    const engine::Vector2 offset = p - AnchorPoint;
    const float distance = offset.Magnitude();
    const CameraFraming* framing = CameraFraming::Instance;
    const float reach = static_cast<float>(Bounds) * (framing ? framing->PanScale() : 1.0f);
    return distance > reach ? AnchorPoint + offset * (reach / distance) : p;
}

void BaseClickHandler::KeepInBounds() {
    if (Target != nullptr) {
        const engine::Vector3 local = Target->transform().localPosition();
        const engine::Vector2 p = WithinReach({local.x, local.y});
        Target->transform().SetLocalPosition({p.x, p.y, local.z});
    }
}

void BaseClickHandler::Zoom(float factor) {
    const HUDManager* hud = HUDManager::Instance;
    if (hud != nullptr && PansIn(hud->State()) && CameraFraming::Instance != nullptr) {
        CameraFraming::Instance->ZoomBy(factor);
    }
}

bool BaseClickHandler::ObjectsTakeTaps() const {
    // A HUD state opened between the press and the release takes the tap away as well.
    return pressOnIsland_ && IsWorldState(HUDManager::Instance);
}

void BaseClickHandler::Up(engine::Vector2 screenPoint, engine::Tap& tap) {
    // While a tutorial step blocks the world, the ground still takes the tap to place with.
    const bool ours = Block3DWorld ? tap.TakeHandedOn() : tap.Take();
    if (!ours) {
        return;  // a drag, a world object took the tap, or the HUD is not on the island
    }
    Click(screenPoint);
}
