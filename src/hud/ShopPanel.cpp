/*
 * Ties each coin pack's button to a purchase through ScoreManager and toggles the shop menu.
 */
#include "hud/ShopPanel.h"

#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "platform/Ui.h"

namespace {

void HookPack(engine::Button* button, int price, int amount) {
    if (button == nullptr) {
        return;
    }
    // Price and amount are captured by value because the handler outlives this call; ScoreManager
    // is looked up at each press.
    Utils::HookButton(*button, [price, amount] {
        if (ScoreManager* score = ScoreManager::Instance) {
            score->BuyMoney(amount, price);
        }
    });
}

}  // namespace

void ShopPanel::HookPacks() {
    // 30,000 coins in the last pack, not 20,000: the bigger pack is the better bargain.
    HookPack(Coins1k, 20, 1000);
    // Coins per diamond rise from 50 in the first pack to 100 in the last.
    HookPack(Coins3k, 56, 3000);
    HookPack(Coins5k, 85, 5000);
    HookPack(Coins10k, 160, 10000);
    HookPack(Coins20k, 300, 30000);
}

void ShopPanel::Show(bool shown) {
    Utils::SetActive(shown, {IAPMenu});
}
