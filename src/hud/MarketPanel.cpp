/*
 * Writes under each market offer how much of its product the player holds, coloured by whether
 * that covers the offer. Refresh runs when the panel is enabled and again on every update, reading
 * the stock anew instead of listening for changes.
 */
#include "hud/MarketPanel.h"

#include <string>

#include "economy/ScoreManager.h"
#include "market/Marketplace.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace {

constexpr engine::Color32 kEnough{70, 140, 70, 255};
constexpr engine::Color32 kShort{150, 120, 96, 255};

}  // namespace

void MarketPanel::Refresh() {
    const Marketplace* market = Marketplace::Instance;
    const ScoreManager* score = ScoreManager::Instance;
    if (market == nullptr || score == nullptr) {
        return;
    }
    // The stock moves with sales, harvests and production; five labels are cheap to redo.
    for (const MarketplaceItem& offer : market->Entries) {
        engine::SceneObject* line = offer.go ? offer.go->child(5) : nullptr;
        auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
        if (text == nullptr) {
            continue;
        }
        const int held = score->ProductScore(offer.Product);
        text->text = "You have " + std::to_string(held);
        // Holding exactly the amount counts as enough: 3 held for 3 asked gets kEnough.
        text->color = held >= offer.Amount ? kEnough : kShort;
    }
}

void MarketPanel::Show(bool shown) {
    sceneObject().SetActive(shown);
}
