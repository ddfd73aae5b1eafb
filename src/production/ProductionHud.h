#pragma once

#include <functional>
#include <string_view>

#include "core/Enums.h"
#include "economy/HudPort.h"

class Producer;

/// What the production buildings ask of the heads-up display: their menus, the upgrade offer
/// and the price of a building just built, besides the economy's popups and shop. The HUD
/// implements it and registers itself while it is in the scene (Register); without a HUD a
/// building's tap does nothing and its orders change nothing.
class ProductionHud : public HudPort {
  public:
    ~ProductionHud() override { Unregister(this); }

    /// The registered HUD, or nullptr.
    static ProductionHud* Find() { return current_; }

    /// Opens the production menu of `producer`, which the menu shows until it closes.
    virtual void ShowProducerMenu(Producer& producer) = 0;
    /// A building that goes is no longer shown, nor linked to a later order.
    virtual void ForgetProducer(const Producer& producer) = 0;
    /// Shows the production menu's upgrade button exactly while the building offers one.
    virtual void UpdateUpgradeButton(Enums::Builder name) = 0;
    /// A confirm dialog with a message and one buy button that runs `callback`.
    virtual void ShowUpgradeMenu(std::string_view message, std::string_view buttonText,
                                 std::function<void()> callback) = 0;
    virtual void HideUpgradeMenu() = 0;
    /// Closes the upgrade offer and pays `price` coins; short of coins, opens the shop instead
    /// and returns false.
    virtual bool PayForUpgrade(int price) = 0;
    virtual void ShowShedMenu() = 0;
    virtual void ShowFridgeMenu() = 0;
    /// Shows the fridge menu's capacity and model again after the fridge has changed.
    virtual void UpdateFridgeMenu() = 0;
    /// Shows the machine's price, "Not for sale" once it has been built.
    virtual void UpdatePrice(Enums::MachineName name) = 0;

  protected:
    /// Called by the HUD when it comes and goes (and on its destruction, at the latest); only
    /// the registered one unregisters.
    static void Register(ProductionHud* hud) { current_ = hud; }
    static void Unregister(const ProductionHud* hud) {
        if (current_ == hud) {
            current_ = nullptr;
        }
    }

  private:
    static inline ProductionHud* current_ = nullptr;
};
