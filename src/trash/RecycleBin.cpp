/*
 * Island pickups and task rewards both raise Filled, refresh the label, announce the units through
 * OnTrashAdded and end by saving; only a pickup is checked for room and earns experience.
 */
#include "trash/RecycleBin.h"

#include <string>

#include "building/BuiltElements.h"
#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"

void RecycleBin::Awake() {
    MapElementType = Enums::MapElementName::Tool;
}

void RecycleBin::Start() {
    BuiltElements::MarkBuilt(Name);
    EnsureInitialized();
    UpdateLabel();
}

bool RecycleBin::AddTrash() {
    // With a capacity of 20, a bin at 18 takes a piece; one at 19 refuses it, since 21 would not
    // fit.
    if (!HasRoom()) {
        return false;
    }
    Filled += PIECE_UNITS;
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnTrashAdded.Invoke(PIECE_UNITS);
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetExperience(1);
    }
    UpdateLabel();
    Save();
    return true;
}

// No room check here: 19 plus a reward of 5 leaves 24, and pickups are then refused until the
// count falls to 18.
void RecycleBin::AddTrash(int delta) {
    Filled += delta;
    UpdateLabel();
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnTrashAdded.Invoke(delta);
    }
    Save();
}

void RecycleBin::Save() {
    PlacedRecord(Position)
        .Set(FILLED_KEY, int64_t{Filled})
        .Register(MapElementType, static_cast<int>(Name));
}

void RecycleBin::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    // Task rewards may have filled it past its capacity; a count beyond any reward is damage.
    constexpr int kMostEverHeld = 100000;
    Filled = ReadUnits(data, FILLED_KEY, kMostEverHeld);
}
