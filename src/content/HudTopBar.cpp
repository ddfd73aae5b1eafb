// The counters along the top of the screen, and the buttons down the right side and in the
// bottom corner.
#include <string>
#include <utility>

#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "hud/HUDManager.h"
#include "hud/LandPanel.h"
#include "hud/LevelBadge.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"

using namespace HudWidgets;

namespace {

constexpr float kCounterWidth = 330;
constexpr float kCounterHeight = 96;
constexpr float kMargin = 30;
constexpr float kGap = 15;
constexpr float kTrackWidth = 200;
constexpr float kTrackHeight = 46;

constexpr Color32 kExperienceFill{250, 196, 72, 255};
constexpr Color32 kCo2Fill{132, 198, 116, 255};
constexpr Color32 kWaterFill{96, 172, 232, 255};
constexpr Color32 kAlert{226, 84, 72, 255};

float Column(int column) {
    return kMargin + static_cast<float>(column) * (kCounterWidth + kGap);
}

engine::SceneObject& Pill(engine::SceneObject& root, const std::string& name, int column, int row,
                          const char* icon) {
    const float top = -kMargin - static_cast<float>(row) * (kCounterHeight + kGap);
    engine::Image& pill =
        Panel(root, name, At({0, 1}, {Column(column), top}, {kCounterWidth, kCounterHeight}), kPill,
              false);
    Icon(pill.sceneObject(), "Icon", At({0, 0.5f}, {8, 0}, {80, 80}), Sprite(icon));
    return pill.sceneObject();
}

/// A counter with a progress bar: the bar's fill is child 0 of the track and carries, as its
/// own child 0, the full width the fill is measured against.
engine::RectTransform& BarCounter(engine::SceneObject& pill, Color32 fill, engine::Text*& label) {
    engine::Image& track =
        Panel(pill, "Track", At({0, 0.5f}, {100, 0}, {kTrackWidth, kTrackHeight}), kTrack, false);
    engine::Image& bar = Panel(track.sceneObject(), "Fill",
                               At({0, 0.5f}, {0, 0}, {kTrackWidth, kTrackHeight}), fill, false);
    Node(bar.sceneObject(), "Extent", At({0, 0.5f}, {0, 0}, {kTrackWidth, kTrackHeight}));
    label = &Label(track.sceneObject(), "Amount", Fill(), "0/0", 34, kInk, true);
    return *bar.sceneObject().GetComponent<engine::RectTransform>();
}

engine::Text& AmountCounter(engine::SceneObject& pill) {
    return Label(pill, "Amount", At({0, 0.5f}, {100, 0}, {210, kCounterHeight}), "0", 40, kInk,
                 true, engine::Text::Alignment::Left);
}

/// A round red "!" in the button's top right corner, hidden until there is news.
engine::SceneObject& Exclamation(engine::SceneObject& button, std::string name) {
    engine::Image& mark =
        Panel(button, std::move(name), At({1, 1}, {10, 10}, {60, 60}), kAlert, false);
    Label(mark.sceneObject(), "Mark", Fill(), "!", 46, kWhite, true);
    mark.sceneObject().SetActive(false);
    return mark.sceneObject();
}

}  // namespace

void BuildTopBar(engine::SceneObject& root, HUDManager& hud) {
    engine::SceneObject& experience = Pill(root, "ExperienceCounter", 0, 0, "Experience");
    hud.ExperienceProgressBar = &BarCounter(experience, kExperienceFill, hud.ExperienceText);

    // The CO2 counter opens the table of what each land expansion needs.
    engine::SceneObject& co2 = Pill(root, "Co2Counter", 1, 0, "Co2");
    co2.GetComponent<engine::Image>()->raycastTarget = true;
    co2.AddComponent<engine::Button>().onClick.Add([&hud] { hud.ShowLandInfo(); });
    hud.Co2ProgressBar = &BarCounter(co2, kCo2Fill, hud.Co2Text);

    engine::SceneObject& water = Pill(root, "WaterCounter", 2, 0, "Water");
    hud.WaterProgressBar = &BarCounter(water, kWaterFill, hud.WaterText);

    engine::SceneObject& money = Pill(root, "MoneyCounter", 0, 1, "Coins");
    hud.MoneyText = &AmountCounter(money);

    engine::SceneObject& diamonds = Pill(root, "DiamondCounter", 1, 1, "Diamonds");
    hud.DiamondText = &AmountCounter(diamonds);
    engine::Button& shop =
        MakeButton(diamonds, "ShopButton", At({1, 0.5f}, {-10, 0}, {76, 76}), kGreen);
    Label(shop.sceneObject(), "Plus", Fill(), "+", 56, kWhite, true);
    shop.onClick.Add([&hud] { hud.ShowIAPMenu(); });

    // A tap on the level badge bounces it and tells how far the next level is.
    engine::Image& level = Panel(
        root, "LevelBadge",
        At({0, 1}, {Column(2), -kMargin - kCounterHeight - kGap}, {kCounterWidth, kCounterHeight}),
        kGold);
    hud.LevelNumberText =
        &Label(level.sceneObject(), "LevelNumber", Fill(), "Level 1", 40, kInk, true);
    level.sceneObject().AddComponent<engine::Animator>().Define(
        LevelBadge::TRIGGER, engine::Animator::Motion::Pulse(1.12f, 0.3f));
    auto& badge = level.sceneObject().AddComponent<LevelBadge>();
    level.sceneObject().AddComponent<engine::Button>().onClick.Add([&badge] { badge.Tapped(); });
}

void BuildSideButtons(engine::SceneObject& root, HUDManager& hud) {
    constexpr Vector2 kButton{150, 150};
    engine::Button& land = IconButton(
        root, "LendMenuButton", At({1, 0.5f}, {-kMargin, 420}, kButton), kPill, Sprite("Land"));
    land.onClick.Add([&hud] { hud.ShowLandMenu(); });
    // The land's panel begins here with its button; the table of land levels joins it later.
    hud.Land = &root.AddComponent<LandPanel>();
    hud.Land->LendMenuButton = &land.sceneObject();
    // The second place of the CO2 counter: under the land button, the way to the next land.
    hud.Co2Text2 =
        &Label(land.sceneObject(), "Co2", At({0.5f, 0}, {0, -36}, {180, 44}), "", 30, kInk, true);

    engine::Button& market =
        IconButton(root, "MarketButton", At({1, 0.5f}, {-kMargin, 200}, kButton), kPill,
                   Sprite("Marketplace"));
    market.onClick.Add([&hud] { hud.ShowMarketMenu(); });
    hud.MarketButton = &market.sceneObject();
    hud.MarketplaceExclaimation = &Exclamation(market.sceneObject(), "MarketplaceExclaimation");
    engine::Button& cards = IconButton(
        root, "TopTrumpButton", At({1, 0.5f}, {-kMargin, 20}, kButton), kPill, Sprite("TopTrump"));
    cards.onClick.Add([&hud] { hud.ShowTopTrumps(); });
    hud.TopTrumpButton = &cards.sceneObject();
    engine::Button& tasks = IconButton(root, "TaskButton", At({1, 0.5f}, {-kMargin, -160}, kButton),
                                       kPill, Sprite("Tasks"));
    tasks.onClick.Add([&hud] { hud.ShowTaskPopup(); });
    Exclamation(tasks.sceneObject(), "TaskExclaimation");

    engine::Button& shed = IconButton(root, "ShedButton", At({1, 0}, {-kMargin, 60}, {170, 170}),
                                      kPill, Sprite("ShedMenu"));
    shed.onClick.Add([&hud] { hud.ShowShedMenu(); });
}
