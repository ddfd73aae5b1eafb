#include "tools/CompostingBin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/TextLabel3D.h"

namespace {

constexpr const char* KEY_FILLED = "FILLED";
constexpr const char* KEY_COMPOSTING_STARTED_AT = "COMPOSTING_STARTED_AT";

}  // namespace

void CompostingBin::Placed() {
    if (!Loaded) {
        Position = CellOfRoot();
        Save();
    }
}

void CompostingBin::Start() {
    UpdatePricing();
    if (TextObject != nullptr) {
        TextObject->SetActive(true);
    }
    if (ProgressObject != nullptr) {
        ProgressObject->SetActive(false);
    }
    if (!Loaded) {
        Position = CellOfRoot();
        Save();
    } else if (CompostingStarted) {
        // A start after now (the clock was set back, or the save edited) never makes the wait
        // longer than a whole composting from now.
        const engine::DateTime now = scene().services().clock().Now();
        CompostingStartedAt = std::min(CompostingStartedAt, now.WholeSeconds());
        StartComposting(COMPOSTING_SECONDS - now.SecondsSince(CompostingStartedAt));
    } else if (Filled >= CAPACITY) {
        // A full bin that never began composting would refuse plants for ever.
        engine::StoreBatch batch(scene().services().store());
        BeginComposting();
        Save();
    }
    ShowFilled();
}

void CompostingBin::UpdatePricing() {
    SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return;
    }
    auto& entry = settings->catalogues().tools[Name];
    const size_t bins = scene().FindObjectsOfType<CompostingBin>().size();
    if (bins >= 2) {
        entry.currency = Enums::Currency::NotForSale;
    } else if (bins == 1) {
        entry.price = SECOND_BIN_PRICE;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
}

bool CompostingBin::AddPlant(int amount) {
    if (amount <= 0 || Filled + amount > CAPACITY || CompostingStarted) {
        return false;
    }
    Filled += amount;
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetExperience(amount);
    }
    if (Filled >= CAPACITY) {
        BeginComposting();
    }
    Save();
    ShowFilled();
    return true;
}

void CompostingBin::BeginComposting() {
    // The composting counts from the current whole second, as stored, and ends a full composting
    // after it, so a restart finds the same time left.
    const engine::DateTime now = scene().services().clock().Now();
    CompostingStartedAt = now.WholeSeconds();
    CompostingStarted = true;
    StartComposting(COMPOSTING_SECONDS - now.SecondsSince(CompostingStartedAt));
}

void CompostingBin::StartComposting(double secondsLeft) {
    if (routine_ != 0) {
        StopCoroutine(routine_);
        routine_ = 0;
    }
    if (secondsLeft <= 0) {
        Complete();  // the compost got ready while the game was closed
        return;
    }
    endsAt_ = scene().time() + secondsLeft;
    routine_ = StartCoroutine(Composting());
}

double CompostingBin::SecondsLeft() const {
    return CompostingStarted ? std::max(0.0, endsAt_ - scene().time()) : 0;
}

engine::Routine CompostingBin::Composting() {
    if (TextObject != nullptr) {
        TextObject->SetActive(false);
    }
    if (ProgressObject != nullptr) {
        ProgressObject->SetActive(true);
    }
    // The bar moves once a second; the time left is counted exactly, so a restart shows it as
    // it was.
    for (double left = SecondsLeft(); left > 0; left = SecondsLeft()) {
        if (ProgressBar != nullptr) {
            Utils::SetProgress(ProgressBar->transform(),
                               static_cast<float>(COMPOSTING_SECONDS - left),
                               static_cast<float>(COMPOSTING_SECONDS));
        }
        co_await engine::WaitSeconds{static_cast<float>(std::min(1.0, left))};
    }
    routine_ = 0;
    Complete();
}

void CompostingBin::Complete() {
    // Also reached from Start, for compost that got ready while the game was closed.
    engine::StoreBatch batch(scene().services().store());
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetProduct(Enums::Product::Compost, COMPOST_MADE, true);
    }
    CompostingStarted = false;
    if (TextObject != nullptr) {
        TextObject->SetActive(true);
    }
    if (ProgressObject != nullptr) {
        ProgressObject->SetActive(false);
    }
    Filled = 0;
    ShowFilled();
    Save();
}

void CompostingBin::ShowFilled() {
    if (Text != nullptr) {
        Text->SetText(std::to_string(Filled));
    }
}

void CompostingBin::OnLoad(const Properties& data) {
    Loaded = true;
    const PlacedRecord record(data);
    Position = record.position();
    // A record without a count holds what a new bin holds: nothing.
    Filled = static_cast<int>(record.Long(KEY_FILLED, 0, 0, CAPACITY));
    const auto startedAt = record.Date(KEY_COMPOSTING_STARTED_AT);
    CompostingStarted = startedAt.has_value();
    if (startedAt) {
        CompostingStartedAt = *startedAt;
    }
}

void CompostingBin::Save() {
    PlacedRecord record(Position);
    record.Set(KEY_FILLED, int64_t{Filled});
    if (CompostingStarted) {
        record.Set(KEY_COMPOSTING_STARTED_AT, CompostingStartedAt);
    }
    record.Register(Enums::MapElementName::Tool, static_cast<int>(Name));
}

bool CompostingBin::Relocate() {
    Map* map = Map::Instance;
    return map != nullptr && map->MoveElement(Position, CellOfRoot(), *this);
}

Coord CompostingBin::CellOfRoot() const {
    const engine::SceneObject* parent = sceneObject().parent();
    const engine::SceneObject& root = parent != nullptr ? *parent : sceneObject();
    return Utils::Vector3ToCoord(root.transform().position());
}

nlohmann::ordered_json CompostingBin::DumpState() const {
    return {{"state", CompostingStarted ? "Composting" : "Collecting"},
            {"filled", Filled},
            {"composting", CompostingStarted},
            {"secondsLeft", static_cast<int64_t>(std::ceil(SecondsLeft()))}};
}
