/*
 * Keeps a container's unit count and label in step and decides whether a tap may open the
 * recycling game. Subclasses supply Save and load Filled through ReadUnits; ConsumeTrash lowers
 * the count and then calls that Save.
 */
#include "trash/TrashContainer.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "core/Utils.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tap.h"
#include "platform/TextLabel3D.h"

std::vector<TrashContainer*> TrashContainer::All(const engine::Scene& scene) {
    return scene.FindObjectsOfType<TrashContainer>();
}

engine::DateTime TrashContainer::Now() const {
    // Records keep whole seconds; so does the container, so a restart finds it as it was.
    return scene().services().clock().Now().WholeSeconds();
}

void TrashContainer::UpdateLabel() {
    if (FilledText != nullptr) {
        FilledText->SetText(std::to_string(Filled));
    }
}

void TrashContainer::ConsumeTrash() {
    if (Filled <= 0) {
        return;
    }
    Filled -= 1;
    UpdateLabel();
    // Must follow the decrement, because the override acts on the new count: an ocean cleaner
    // going from 10 to 9 starts its next period here.
    Save();
}

void TrashContainer::ShowRecyclingGame() {
    HUDManager* hud = HUDManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (hud == nullptr || settings == nullptr) {
        return;
    }
    // Emptiness is tested before the level, so a level 1 player with an empty container gets the
    // no-trash message, not the locked one.
    if (Filled == 0) {
        hud->ShowInfoPopup(Constants::MESSAGE_NO_TRASH);
    } else if (settings->CurrentExperienceLevel() <= 2) {
        hud->ShowInfoPopup(Constants::MESSAGE_BIN_LOCKED);
    } else {
        hud->ShowRecyclingGame();
    }
}

void TrashContainer::OnPointerUp(engine::Tap& tap) {
    if (tap.Take()) {
        ShowRecyclingGame();
    }
}

int TrashContainer::ReadUnits(const Properties& data, const char* key, int most) const {
    auto found = data.find(key);
    auto units = found == data.end() ? std::nullopt : Utils::ParseLong(found->second);
    if (!units) {
        engine::Log::Warning("the trash container at " + Position.ToString() +
                             " has no readable \"" + key + "\"; it starts empty");
        return 0;
    }
    // Clamped in 64 bits before narrowing, so a huge number cannot wrap: with most at 10, 25 gives
    // 10 and -3 gives 0.
    return static_cast<int>(std::clamp<int64_t>(*units, 0, most));
}

nlohmann::ordered_json TrashContainer::DumpState() const {
    return {{"filled", Filled}, {"capacity", Capacity()}};
}
