/*
 * Offers dead plants to the scene's bins and turns a refusal into the matching HUD message, while
 * an accepted offer stays silent.
 */
#include "plants/CompostingBins.h"

#include <string>

#include "core/Constants.h"
#include "hud/HUDManager.h"

bool CompostingBins::OfferOrTellPlayer(const engine::Scene& scene, int amount) {
    const Offer offer = OfferPlants(scene, amount);
    HUDManager* hud = HUDManager::Instance;
    // Without a HUD a refusal still returns false, only with no message.
    if (offer == Offer::NoBins && hud != nullptr) {
        hud->ShowMossa({std::string(Constants::MESSAGE_NO_COMPOSTING_BINS[0]),
                        std::string(Constants::MESSAGE_NO_COMPOSTING_BINS[1])});
    } else if (offer == Offer::AllFull && hud != nullptr) {
        hud->ShowInfoPopup(Constants::MESSAGE_NO_EMPTY_COMPOSTING_BINS);
    }
    return offer == Offer::Accepted;
}
