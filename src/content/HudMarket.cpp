// The marketplace's column of five offer views, laid out as the marketplace addresses them by
// child index: 0 the amount, 1 / 0 the product's icon, 2 its name, 3 / 0 the mark, 4 / 0 the
// price, 5 the stock line, 6 the edge colour, 7 the exclamation marker.
#include <string>

#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "hud/MarketPanel.h"
#include "market/Marketplace.h"
#include "platform/SceneObject.h"

using namespace HudWidgets;

namespace {

constexpr Vector2 kOffer{860, 196};
constexpr float kGap = 20;
constexpr Color32 kOfferBack{255, 253, 247, 255};
constexpr Color32 kEdge{132, 198, 116, 255};
constexpr Color32 kAlert{226, 84, 72, 255};
constexpr Color32 kPrice{252, 226, 150, 255};

// The order of the calls fixes the child indices by which the marketplace finds the parts, so
// inserting or swapping a direct child here would make it write to the wrong one. A further part
// can only go after the exclamation marker. Texts and the product icon start empty.
engine::SceneObject& OfferView(engine::SceneObject& column, int index) {
    // Offers are placed by hand, without a layout group: each is 196 high plus a gap of 20, so
    // index 2 sits 432 below the first.
    engine::Button& view = MakeButton(
        column, "Offer" + std::to_string(index),
        At({0.5f, 1}, {0, -static_cast<float>(index) * (kOffer.y + kGap)}, kOffer), kOfferBack);
    engine::SceneObject& object = view.sceneObject();
    object.AddComponent<engine::CanvasGroup>();
    Label(object, "Amount", At({0, 0.5f}, {20, 0}, {120, 100}), "", 50, kInk, true);
    engine::Image& frame =
        Panel(object, "IconFrame", At({0, 0.5f}, {146, 0}, {140, 140}), kPanelShade, false);
    Icon(frame.sceneObject(), "Icon", Fill(14), nullptr);
    Label(object, "Name", At({0, 0.5f}, {306, 30}, {310, 64}), "", 38, kInk, true,
          engine::Text::Alignment::Left);
    engine::SceneObject& mark = Node(object, "Mark", At({0, 1}, {126, 6}, {64, 64}));
    // Only the icon is switched off; its parent node stays active, so showing the mark means
    // activating child 0 of child 3.
    Icon(mark, "Marked", Fill(), Sprite("Locked")).sceneObject().SetActive(false);
    engine::Image& price =
        Panel(object, "Price", At({1, 0.5f}, {-24, 0}, {210, 90}), kPrice, false);
    // Made before the coin because the price text must be child 0 of its plate.
    Label(price.sceneObject(), "Amount", At({0, 0.5f}, {8, 0}, {124, 80}), "", 40, kInk, true,
          engine::Text::Alignment::Right);
    Icon(price.sceneObject(), "Coin", At({1, 0.5f}, {-12, 0}, {56, 56}), Sprite("Coins"));
    Label(object, "Stock", At({0, 0.5f}, {306, -36}, {310, 50}), "", 32, kInkSoft, false,
          engine::Text::Alignment::Left);
    Panel(object, "Edge", At({0, 0.5f}, {0, 0}, {12, kOffer.y - 40}), kEdge, false);
    engine::Image& alert =
        Panel(object, "Exclaimation", At({1, 1}, {12, 12}, {64, 64}), kAlert, false);
    Label(alert.sceneObject(), "Mark", Fill(), "!", 48, kWhite, true);
    // Hidden at first, so a newly built offer shows no alert.
    alert.sceneObject().SetActive(false);
    return object;
}

}  // namespace

engine::SceneObject& BuildMarketOffers(engine::SceneObject& frame, engine::SceneObject& panel) {
    // The column has no height of its own, as the offers hang from its top edge by their own
    // offsets.
    engine::SceneObject& column = Node(panel, "Offers", At({0.5f, 1}, {0, -220}, {kOffer.x, 0}));
    for (int i = 0; i < Marketplace::OFFERS; ++i) {
        OfferView(column, i);
    }
    Label(panel, "Hint", At({0.5f, 0}, {0, 50}, {800, 110}),
          "Tap an offer to sell it. Tap one you cannot fill yet to mark it: a mark shows ! once "
          "you have enough.",
          34, kInkSoft);
    // The panel component goes on the frame rather than the column, because the caller fetches it
    // from the frame to set the HUD's Market. That lookup must therefore come after this call.
    frame.AddComponent<MarketPanel>().ItemsParent = &column;
    return column;
}
