#pragma once

#include "platform/Scene.h"

/// What a composting bin offers the plants: it takes dead plants while it has room. The
/// composting bin's behaviour implements it; dead plants and emptied planter tools find the bins
/// of the scene through CompostingBins.
class CompostAcceptor {
  public:
    virtual ~CompostAcceptor() = default;
    /// Takes `amount` dead plants; false, and nothing changed, when the bin has no room for them.
    virtual bool AddPlant(int amount) = 0;
};

/// The composting bins standing in the scene, in scene order.
class CompostingBins {
  public:
    enum class Offer { NoBins, AllFull, Accepted };

    /// Offers `amount` dead plants to each bin in turn until one takes them.
    static Offer OfferPlants(const engine::Scene& scene, int amount) {
        const auto bins = scene.FindObjectsOfType<CompostAcceptor>();
        if (bins.empty()) {
            return Offer::NoBins;
        }
        for (CompostAcceptor* bin : bins) {
            if (bin->AddPlant(amount)) {
                return Offer::Accepted;
            }
        }
        return Offer::AllFull;
    }

    /// Offers the plants and, when no bin takes them, tells the player why: Mossa says there is
    /// no bin, or the popup says every bin is full. True when a bin took them.
    static bool OfferOrTellPlayer(const engine::Scene& scene, int amount);
};
