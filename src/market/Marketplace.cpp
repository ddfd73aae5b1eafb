/*
 * Keeps a short list of purchase offers in step with three things: the preference store, the child
 * views of ItemsParent and the HUD marker. Start waits for the opening level, then Initialize
 * loads or draws the offers, binds each to a view and hooks the buttons. A tap runs through
 * OnItemClick, which either toggles the offer's mark or pays out and starts the RemoveItemAnimated
 * coroutine. That coroutine reorders Entries over several frames, so selling_ shuts out further
 * taps until it ends. Buttons hold list indices, so InitItems must follow a reorder, and
 * SaveEntries must follow a change worth keeping.
 */
#include "market/Marketplace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace {

using json = nlohmann::ordered_json;

// A std::string copy of the string_view constant, because the warning in ReadEntries joins it to
// other text with +.
const std::string KEY(Marketplace::KEY_ENTRIES);

/// How fast a view fades and slides: the share of the way it goes per second.
constexpr float kSpeed = 15;

engine::RectTransform* RectOf(engine::SceneObject* view) {
    return view ? view->GetComponent<engine::RectTransform>() : nullptr;
}

engine::CanvasGroup* FadeOf(engine::SceneObject* view) {
    return view ? view->GetComponent<engine::CanvasGroup>() : nullptr;
}

/// An offer as stored, or nothing when it is not one the game can honour: a product it does not
/// know, fewer than one unit, or a price that is negative or not a number.
std::optional<MarketplaceItem> ReadOffer(const json& stored) {
    if (!stored.is_object()) {
        return std::nullopt;
    }
    const auto amount = stored.find("Amount");
    const auto product = stored.find("Product");
    const auto price = stored.find("Price");
    // The order matters: each field is found before it is read, and its type is checked before
    // get. The amount is compared as a 64-bit value, so 4294967297 is refused here instead of
    // shrinking to 1 in the cast to int below.
    if (amount == stored.end() || !amount->is_number_integer() || amount->get<int64_t>() < 1 ||
        amount->get<int64_t>() > 1'000'000 || product == stored.end() ||
        !product->is_number_integer() ||
        !Enums::IsDefined<Enums::Product>(product->get<int64_t>()) || price == stored.end() ||
        !price->is_number() || !std::isfinite(price->get<double>()) || price->get<double>() < 0) {
        return std::nullopt;
    }
    MarketplaceItem offer;
    offer.Amount = static_cast<int>(amount->get<int64_t>());
    offer.Product = static_cast<Enums::Product>(product->get<int64_t>());
    const auto locked = stored.find("Locked");
    // A missing or non-boolean mark counts as unmarked and does not cost the player the offer,
    // unlike a bad amount, product or price.
    offer.Locked = locked != stored.end() && locked->is_boolean() && locked->get<bool>();
    offer.Price = static_cast<float>(price->get<double>());
    return offer;
}

}  // namespace

void Marketplace::Start() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        // Subscribes before the first Initialize, because a successful Initialize removes this
        // listener again. In the other order a player already at the level would keep a listener
        // with nothing left to do.
        levelUpListener_ = settings->onLevelUp.Add([this] { Initialize(); });
    }
    Initialize();
}

// Both handlers capture this, so they must leave the events before the object goes. An id of 0
// means no listener is held.
void Marketplace::OnDestroy() {
    if (SettingsManager* settings = SettingsManager::Instance; settings && levelUpListener_) {
        settings->onLevelUp.Remove(levelUpListener_);
    }
    if (ScoreManager* score = ScoreManager::Instance; score && productListener_) {
        score->OnProductsChanged.Remove(productListener_);
    }
}

// Gives nothing in two cases that callers treat alike: a needed singleton is absent, or no product
// can be sold at the current level.
std::optional<MarketplaceItem> Marketplace::NewOffer() const {
    const SettingsManager* settings = SettingsManager::Instance;
    SharedReferences* references = SharedReferences::Instance;
    if (settings == nullptr || references == nullptr) {
        return std::nullopt;
    }
    return MarketplaceItem::Random(settings->CurrentExperienceLevel(), references->SysRandom());
}

void Marketplace::Initialize() {
    HUDManager* hud = HUDManager::Instance;
    SettingsManager* settings = SettingsManager::Instance;
    ScoreManager* score = ScoreManager::Instance;
    if (settings == nullptr || score == nullptr) {
        return;
    }
    // Below the level Initialized stays false and the level-up listener stays in place, so a later
    // level-up comes back here and tries again.
    if (settings->CurrentExperienceLevel() < OPENS_AT_LEVEL || Initialized) {
        if (hud != nullptr) {
            hud->HideMarketplaceExclaimation();
        }
        return;
    }
    // One listener, whoever set the marketplace up before.
    if (productListener_ != 0) {
        score->OnProductsChanged.Remove(productListener_);
    }
    productListener_ = score->OnProductsChanged.Add([this] { OnProductAdded(); });
    // True means the list in memory differs from the stored one. Saving now keeps newly drawn
    // offers from being drawn afresh at the next start.
    if (ReadEntries()) {
        SaveEntries();
    }
    // Records the resting places before any sale can move a view; SnapViews and the sale animation
    // rely on them later. Places are taken for views without an offer too, and those views are
    // hidden: with three offers, children 3 and 4 go inactive.
    for (size_t i = 0;
         ItemsParent != nullptr && i < ItemsParent->childCount() && i < static_cast<size_t>(OFFERS);
         ++i) {
        engine::SceneObject* view = ItemsParent->child(i);
        if (const engine::RectTransform* rect = RectOf(view)) {
            places_.at(i) = rect->anchoredPosition;
        }
        if (i < Entries.size()) {
            Entries[i].SetObject(*view);
        }
        view->SetActive(i < Entries.size());
    }
    // Must come after the SetObject calls above, since the buttons are found through each offer's
    // go.
    InitItems();
    Initialized = true;
    if (levelUpListener_ != 0) {
        settings->onLevelUp.Remove(levelUpListener_);
        levelUpListener_ = 0;
    }
    UpdateExclaimationMark();
}

bool Marketplace::ReadEntries() {
    Entries.clear();
    const engine::PreferenceStore& store = scene().services().store();
    // First run: there is nothing to repair, so the list is drawn without a warning and reported
    // as needing a save.
    if (!store.HasKey(KEY)) {
        while (Entries.size() < static_cast<size_t>(OFFERS)) {
            std::optional<MarketplaceItem> offer = NewOffer();
            if (!offer) {
                break;  // nothing can be sold yet
            }
            Entries.push_back(*offer);
        }
        return true;
    }
    const json stored = engine::ParseJsonText<json>(store.GetString(KEY));
    int replaced = 0;
    if (stored.is_array()) {
        // A bad offer is replaced in its own position, so the others keep their order. If the
        // third of five has Amount 0, a new offer takes index 2 and replaced becomes 1. When no
        // new offer can be drawn, the later ones move up instead.
        for (size_t i = 0; i < stored.size() && Entries.size() < static_cast<size_t>(OFFERS); ++i) {
            if (std::optional<MarketplaceItem> offer = ReadOffer(stored[i])) {
                Entries.push_back(*offer);
            } else if (std::optional<MarketplaceItem> fresh = NewOffer()) {
                Entries.push_back(*fresh);
                ++replaced;
            }
        }
    }
    // Catches what the replaced count misses. Seven good offers give five entries and replaced 0,
    // yet the stored text must still be rewritten to five.
    const bool whole = stored.is_array() && stored.size() == static_cast<size_t>(OFFERS);
    // Fills a short list, or the whole list when the stored text was not an array. Three good
    // offers gain two new ones here.
    while (Entries.size() < static_cast<size_t>(OFFERS)) {
        std::optional<MarketplaceItem> offer = NewOffer();
        if (!offer) {
            break;
        }
        Entries.push_back(*offer);
        ++replaced;
    }
    if (replaced > 0 || !whole) {
        engine::Log::Warning("the stored \"" + KEY +
                             "\" was not five offers the game can honour; " +
                             std::to_string(replaced) + " new offers took the place of the rest");
        return true;
    }
    return false;
}

void Marketplace::SaveEntries() const {
    json entries = json::array();
    for (const MarketplaceItem& offer : Entries) {
        // The price as the saves write floats, so 0.1 reads 0.1.
        const double price = std::strtod(Utils::FloatToString(offer.Price).c_str(), nullptr);
        // The key names and the numeric product must match what ReadOffer looks for. The view
        // pointers are left out, as they mean nothing in another run.
        entries.push_back({{"Amount", offer.Amount},
                           {"Product", static_cast<int>(offer.Product)},
                           {"Locked", offer.Locked},
                           {"Price", price}});
    }
    scene().services().store().SetString(KEY, entries.dump());
}

void Marketplace::InitItems() {
    for (size_t i = 0; i < Entries.size(); ++i) {
        engine::SceneObject* view = Entries[i].go;
        if (auto* button = view ? view->GetComponent<engine::Button>() : nullptr) {
            // The index is copied into the handler, so it goes stale once Entries is reordered.
            // Nothing here refers to the offer itself, so the offer at an index can be replaced
            // without hooking its button again.
            const int item = static_cast<int>(i);
            Utils::HookButton(*button, [this, item] { OnItemClick(item); });
        }
    }
}

void Marketplace::OnItemClick(int item) {
    ScoreManager* score = ScoreManager::Instance;
    // The selling_ check protects the running coroutine, which holds an index into Entries across
    // frames.
    if (selling_ || score == nullptr || item < 0 || item >= static_cast<int>(Entries.size())) {
        return;
    }
    MarketplaceItem& offer = Entries[static_cast<size_t>(item)];
    // The amount goes in negated, as a change to the stock: an offer for 12 units passes -12. A
    // false result means no sale took place, and the tap then toggles the mark.
    if (score->SellProduct(offer.Product, -offer.Amount, offer.Price)) {
        // Raised before the coroutine starts, because the coroutine lowers it at its end. Raised
        // afterwards, it could stay up for good if the coroutine ran through without a wait.
        selling_ = true;
        Routine = StartCoroutine(RemoveItemAnimated(item));
    } else {
        // No message: a second tap on an offer the player cannot fill takes the mark off again.
        offer.ToggleLock();
    }
    SaveEntries();
}

engine::Routine Marketplace::RemoveItemAnimated(int item) {
    OnOrderCompleted.Invoke();
    const auto index = static_cast<size_t>(item);
    engine::SceneObject* sold = Entries[index].go;
    engine::CanvasGroup* fade = FadeOf(sold);
    // The share of the remaining way covered in this frame: at 60 frames a second 1/60 * 15 =
    // 0.25. A long frame of 0.1 s would give 1.5 and overshoot, hence the cap at 1.
    auto step = [this] { return std::min(1.0f, scene().deltaTime() * kSpeed); };
    // Each frame removes a share of what is left, so alpha nears 0 without landing on it, and the
    // loop needs a threshold. From 1 at a share of 0.25 it takes 17 frames.
    while (fade != nullptr && fade->alpha > 0.01f) {
        co_await engine::NextFrame{};
        fade->alpha += (0 - fade->alpha) * step();
    }
    const size_t last = Entries.size() - 1;
    const engine::Vector2 lastPlace = places_.at(last);
    if (index < last) {
        // Each view below the sold one moves up into the place of the one above it.
        std::vector<engine::RectTransform*> moving;
        std::vector<engine::Vector2> targets;
        // Targets are copied before anything moves, because the view above is itself about to
        // move. Selling index 1 of five pairs view 2 with place 1, view 3 with place 2 and view 4
        // with place 3.
        for (size_t k = index; k < last; ++k) {
            engine::RectTransform* rect = RectOf(Entries[k + 1].go);
            const engine::RectTransform* above = RectOf(Entries[k].go);
            if (rect != nullptr && above != nullptr) {
                moving.push_back(rect);
                targets.push_back(above->anchoredPosition);
            }
        }
        // Measuring the first view is enough to time the slide, as all cover the same share per
        // frame. Lower views have smaller y: at -200 with a target of -100 the difference is -100
        // and the slide goes on; at -100.8 it is -0.8 and the slide stops.
        while (!moving.empty() && moving.front()->anchoredPosition.y - targets.front().y < -1) {
            co_await engine::NextFrame{};
            const float share = step();
            for (size_t k = 0; k < moving.size(); ++k) {
                moving[k]->anchoredPosition = moving[k]->anchoredPosition +
                                              (targets[k] - moving[k]->anchoredPosition) * share;
            }
        }
    }
    // The sold record goes to the end and every button follows its offer's new index.
    MarketplaceItem record = Entries[index];
    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(index));
    Entries.push_back(record);
    // Runs while the sold record is still in the list with its view, so that view's button gets
    // the last index too. Selling B from A B C D E leaves A C D E B, with B's button at 4.
    InitItems();
    if (engine::RectTransform* rect = RectOf(sold)) {
        rect->anchoredPosition = lastPlace;
    }
    if (std::optional<MarketplaceItem> fresh = NewOffer()) {
        // A fresh offer has no view yet, so it takes over the one just vacated, which now stands
        // in the last place.
        Entries.back() = *fresh;
        Entries.back().SetObject(*sold);
    } else {
        // With nothing to sell next, the list shrinks by one and its view is hidden.
        Entries.pop_back();
        sold->SetActive(false);
    }
    // The slide stops within a unit of its target; the column is put back exactly, so it never
    // drifts sale after sale.
    SnapViews();
    // Saved after the replacement, so the store holds the fresh offer in place of the sold one.
    SaveEntries();
    UpdateExclaimationMark();
    while (fade != nullptr && fade->alpha < 0.9f) {
        co_await engine::NextFrame{};
        fade->alpha += (1 - fade->alpha) * step();
    }
    if (fade != nullptr) {
        fade->alpha = 1;
    }
    Routine = 0;
    // Lowered after the fade-in, so taps stay blocked until the column is at rest and the new
    // offer is visible.
    selling_ = false;
}

void Marketplace::SnapViews() {
    for (size_t i = 0; i < Entries.size() && i < places_.size(); ++i) {
        if (engine::RectTransform* rect = RectOf(Entries[i].go)) {
            rect->anchoredPosition = places_[i];
        }
    }
}

// Calls ShowExclaimation for its effect on the offer's view and drops the result; the HUD button's
// marker is left to UpdateExclaimationMark.
void Marketplace::OnProductAdded() {
    for (MarketplaceItem& offer : Entries) {
        if (offer.Locked) {
            offer.ShowExclaimation();
        }
    }
}

void Marketplace::UpdateExclaimationMark() {
    bool any = false;
    for (MarketplaceItem& offer : Entries) {
        // The call stands first because || stops at the first true operand. Written as any ||
        // call, the markers after the first one shown would not be refreshed.
        any = offer.ShowExclaimation() || any;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        if (any) {
            hud->ShowMarketplaceExclaimation();
        } else {
            hud->HideMarketplaceExclaimation();
        }
    }
}
