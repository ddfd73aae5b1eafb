/*
 * Prices an offer when it is made, writes it into its view and decides when its exclamation marker
 * shows. Random draws an offer without a view; SetObject must bind one before ToggleLock or
 * ShowExclaimation can change anything on screen.
 */
#include "market/MarketplaceItem.h"

#include <string>

#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "production/ProductProperties.h"

namespace {

void SetText(engine::SceneObject* object, std::string text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) {
        label->text = std::move(text);
    }
}

}  // namespace

MarketplaceItem::MarketplaceItem(int amount, Enums::Product product, bool locked)
    : Amount(amount),
      Product(product),
      Locked(locked),
      Price(ProductProperties::Get(product).sellValue * static_cast<float>(amount)) {}

std::optional<MarketplaceItem> MarketplaceItem::Random(int experienceLevel,
                                                       engine::Random& random) {
    // Drawn before the product is known, so the generator advances even when no offer comes out.
    const int amount = random.Range(1, Utils::GetMaxValue<Enums::Product>());
    const std::optional<Enums::Product> product =
        ProductProperties::GetSellable(experienceLevel, random);
    if (!product) {
        return std::nullopt;
    }
    return MarketplaceItem(amount, *product, false);
}

void MarketplaceItem::SetObject(engine::SceneObject& view) {
    go = &view;
    // Remembers the marker without setting its state, so a caller that binds a view must refresh
    // it through ShowExclaimation afterwards.
    Exclaimation = view.child(7);
    SetText(view.child(0), std::to_string(Amount) + "X");
    if (engine::SceneObject* icon = Utils::GetChild(view, {1, 0})) {
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->sprite =
                SharedReferences::Instance
                    ? SharedReferences::Instance->ProductIconCache.at(static_cast<size_t>(Product))
                    : nullptr;
        }
    }
    SetText(view.child(2), std::string(ProductProperties::GetName(Product)));
    Utils::SetActive(Locked, {Utils::GetChild(view, {3, 0})});
    SetText(Utils::GetChild(view, {4, 0}), Utils::FloatToString(Price));
}

void MarketplaceItem::ToggleLock() {
    Locked = !Locked;
    if (go != nullptr) {
        Utils::SetActive(Locked, {Utils::GetChild(*go, {3, 0})});
    }
}

bool MarketplaceItem::ShowExclaimation() {
    const ScoreManager* score = ScoreManager::Instance;
    // The exact amount is enough: a marked offer for 12 shows with 12 in stock and hides with 11.
    // Without a ScoreManager it stays hidden.
    const bool show = Locked && score != nullptr && score->ProductScore(Product) >= Amount;
    Utils::SetActive(show, {Exclaimation});
    return show;
}
