// The HUD's panels and popups. Those that fade and slide have their backdrop as child 0 and the
// panel itself, resting at the centre, as child 1.
#include <string>

#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "core/SharedReferences.h"
#include "hud/HUDManager.h"
#include "hud/InfoPopupPanel.h"
#include "hud/LandPanel.h"
#include "hud/LevelUpPanel.h"
#include "hud/MossaSpeech.h"
#include "hud/ShopPanel.h"
#include "hud/UpgradePanel.h"
#include "platform/GridLayoutGroup.h"
#include "platform/SceneObject.h"
#include "platform/VerticalLayoutGroup.h"
#include "shell/CO2Animation.h"

using namespace HudWidgets;

// Builds the table of land requirements and hands its popup and row builder to the existing
// LandPanel. `hud.Land` is dereferenced without a check, so the side buttons must be built first.
// As with the other builders here, the click handlers keep a reference to `hud`, which must
// outlive the buttons.
void BuildLandInfo(engine::SceneObject& root, HUDManager& hud) {
    LandPanel& land = *hud.Land;  // made with the side buttons
    engine::SceneObject& frame = Frame(root, "LandInfoPopup", {900, 1180}, true);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, "More land");
    // Four columns: land level, CO2 needed, experience level needed, price.
    engine::SceneObject& table = Node(panel, "Table", Centre({0, -40}, {840, 960}));
    const char* headings[] = {"Land", "CO2", "Level", "Price"};
    // Four columns of 210 fill the table's width of 840 exactly; the last one starts at 630. A
    // fifth column would need narrower ones, and the row width below would have to change with
    // them.
    for (int column = 0; column < 4; ++column) {
        engine::SceneObject& list =
            Node(table, std::string(headings[column]) + "Column",
                 At({0, 1}, {static_cast<float>(column) * 210, 0}, {210, 960}));
        // The layout group stacks its children, so the heading, added first, stays on top and rows
        // added later follow beneath it.
        list.AddComponent<engine::VerticalLayoutGroup>().spacing = 6;
        Label(list, "Heading", At({0, 1}, {}, {210, 90}), headings[column], 40, kGreenDark, true);
    }
    // Nothing is built yet: this is a recipe, run on an empty object for each row wanted. A row is
    // a single text cell as wide as one column, so one line of the table takes four of them. It
    // captures nothing and so stays valid after this function returns.
    land.PrefabLandInfoRow = [](engine::SceneObject& row) {
        auto& rect = row.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {210, 88};
        auto& text = row.AddComponent<engine::Text>();
        text.fontSize = 38;
        text.color = kInk;
    };
    CloseButton(panel).onClick.Add([&hud] { hud.HideLandInfo(); });
    land.LandInfoPopup = &frame;
}

// Builds the upgrade dialog with an empty message and an empty button caption, and stores pointers
// to both in the UpgradePanel so they can be filled for the upgrade on offer.
void BuildUpgradeMenu(engine::SceneObject& root, HUDManager& hud) {
    auto& upgrade = root.AddComponent<UpgradePanel>();
    hud.Upgrade = &upgrade;
    engine::SceneObject& frame = Frame(root, "UpgradeMenu", {880, 640}, false);
    engine::SceneObject& panel = PanelOf(frame);
    Icon(panel, "Icon", At({0.5f, 1}, {0, -40}, {130, 130}), Sprite("Upgrade"));
    upgrade.UpgradeInfoText = &Label(panel, "Message", Centre({0, 10}, {760, 260}), "", 38);
    engine::Button& buy =
        MakeButton(panel, "BuyUpgradeButton", At({0.5f, 0}, {0, 50}, {460, 120}), kGreen);
    // Only the pointer is stored; no click action is attached here, unlike the close button below.
    upgrade.BuyUpgradeButton = &buy;
    upgrade.UpgradeButtonText = &Label(buy.sceneObject(), "Caption", Fill(), "", 44, kWhite, true);
    CloseButton(panel).onClick.Add([&hud] { hud.HideUpgradeMenu(); });
    upgrade.UpgradeMenu = &frame;
}

// Builds the level-up popup: a heading, one page of unlocks, arrows for paging and a button to
// continue. The page starts empty; its entries are made from the PrefabLevelUpItem recipe, while
// the arrows only pass the tap on to the HUD, which does the paging.
void BuildLevelUpPopup(engine::SceneObject& root, HUDManager& hud, SharedReferences& references) {
    auto& levelUp = root.AddComponent<LevelUpPanel>();
    hud.LevelUp = &levelUp;
    engine::SceneObject& frame = Frame(root, "LevelUpPopup", {900, 1040}, true);
    engine::SceneObject& panel = PanelOf(frame);
    // Child 0 the heading, child 1 the page of unlocks.
    engine::SceneObject& heading = Node(panel, "Heading", At({0.5f, 1}, {0, -30}, {840, 300}));
    Icon(heading, "Trophy", At({0.5f, 1}, {0, 0}, {150, 150}), Sprite("Trophy"));
    levelUp.LevelUpAchievementText =
        &Label(heading, "Achievement", At({0.5f, 0}, {0, 40}, {800, 100}), "", 56, kInk, true);
    engine::SceneObject& unlocks = Node(panel, "Unlocks", Centre({0, -40}, {840, 320}));
    auto& grid = unlocks.AddComponent<engine::GridLayoutGroup>();
    // Three unlocks fit on a page: 25 of padding, three cells of 250 and two gaps of 20 come to
    // 815, which leaves 25 on the right of the 840 width and so centres a full page. The single
    // fixed row means that a fourth item would run off the side instead of wrapping.
    grid.cellSize = {250, 300};
    grid.spacing = {20, 0};
    grid.padding.left = 25;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    engine::Button& prev =
        MakeButton(panel, "LevelUpPrevBtn", At({0, 0}, {40, 180}, {120, 100}), kPanelShade);
    Label(prev.sceneObject(), "Arrow", Fill(), "<", 60, kInk, true);
    prev.onClick.Add([&hud] { hud.LevelUpPrev(); });
    // The arrows are kept as objects rather than buttons, so that they can be shown or hidden
    // whole.
    levelUp.LevelUpPrevBtn = &prev.sceneObject();
    engine::Button& next =
        MakeButton(panel, "LevelUpNextBtn", At({1, 0}, {-40, 180}, {120, 100}), kPanelShade);
    Label(next.sceneObject(), "Arrow", Fill(), ">", 60, kInk, true);
    next.onClick.Add([&hud] { hud.LevelUpNext(); });
    levelUp.LevelUpNextBtn = &next.sceneObject();
    engine::Button& done =
        MakeButton(panel, "ContinueButton", At({0.5f, 0}, {0, 50}, {400, 120}), kGreen);
    Label(done.sceneObject(), "Caption", Fill(), "Continue", 44, kWhite, true);
    done.onClick.Add([&hud] { hud.HideLevelUp(); });
    levelUp.LevelUpPopup = &frame;

    // One unlock: the picture at child 0 / child 0, its title at child 1.
    references.PrefabLevelUpItem = [](engine::SceneObject& item) {
        auto& rect = item.AddComponent<engine::RectTransform>();
        // Matches the cell size of the unlock grid above; change the two together.
        rect.sizeDelta = {250, 300};
        Panel(item, "Frame", At({0.5f, 1}, {0, 0}, {200, 200}), kWhite, false);
        // Child 0 is the frame made on the line before, so the frame must stay the first thing
        // added to the item.
        Icon(*item.child(0), "Icon", Fill(20), nullptr);
        Label(item, "Title", At({0.5f, 0}, {0, 0}, {250, 90}), "", 32, kInk, true);
    };
}

// Builds the shop from a table of packs, one button per entry, and stores each button in its own
// ShopPanel field. The buttons get no click action here; the free diamonds and close buttons do.
void BuildShop(engine::SceneObject& root, HUDManager& hud) {
    auto& shop = root.AddComponent<ShopPanel>();
    hud.Shop = &shop;
    engine::SceneObject& frame = Frame(root, "IAPMenu", {880, 1440}, true);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, "Shop");
    Label(panel, "Subtitle", At({0.5f, 1}, {0, -120}, {760, 60}), "Trade diamonds for coins", 36,
          kInkSoft);
    struct Pack {
        const char* name;
        // A pointer to a ShopPanel member, which lets the loop below fill a different named field
        // on each pass.
        engine::Button* ShopPanel::*field;
        int coins;
        int diamonds;
    };
    // What each pack gives is wired by the HUD; these are the faces that show it.
    const Pack packs[] = {{"Coins1k", &ShopPanel::Coins1k, 1000, 20},
                          {"Coins3k", &ShopPanel::Coins3k, 3000, 56},
                          {"Coins5k", &ShopPanel::Coins5k, 5000, 85},
                          {"Coins10k", &ShopPanel::Coins10k, 10000, 160},
                          {"Coins20k", &ShopPanel::Coins20k, 30000, 300}};
    // Each button is 170 high and the step is 200, which leaves gaps of 30. The five tops run from
    // 220 to 1020 below the panel's top, so the last button ends at 1190 and 250 of the panel's
    // 1440 remain for the free diamonds button. A sixth pack would need a taller panel or a
    // smaller step.
    float y = -220;
    for (const Pack& pack : packs) {
        engine::Button& button =
            MakeButton(panel, pack.name, At({0.5f, 1}, {0, y}, {780, 170}), kWhite);
        // With the pivot on the top edge, `y` is where the button's top lies, as the spacing above
        // assumes.
        button.sceneObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
        Icon(button.sceneObject(), "Coins", At({0, 0.5f}, {30, 0}, {110, 110}), Sprite("Coins"));
        Label(button.sceneObject(), "Amount", At({0, 0.5f}, {170, 0}, {330, 100}),
              std::to_string(pack.coins) + " coins", 44, kInk, true, engine::Text::Alignment::Left);
        engine::Image& price = Panel(button.sceneObject(), "Price",
                                     At({1, 0.5f}, {-24, 0}, {220, 100}), kGreen, false);
        Icon(price.sceneObject(), "Diamonds", At({0, 0.5f}, {14, 0}, {70, 70}), Sprite("Diamonds"));
        Label(price.sceneObject(), "Diamonds", At({1, 0.5f}, {-14, 0}, {120, 90}),
              std::to_string(pack.diamonds), 44, kWhite, true);
        shop.*pack.field = &button;
        y -= 200;
    }
    // Diamonds without paying: the advert offer takes the shop's place.
    engine::Button& free =
        MakeButton(panel, "FreeDiamondsButton", At({0.5f, 0}, {0, 50}, {520, 120}), kBlue);
    Icon(free.sceneObject(), "Gift", At({0, 0.5f}, {24, 0}, {84, 84}), Sprite("Gift"));
    Label(free.sceneObject(), "Caption", At({1, 0.5f}, {-24, 0}, {380, 100}), "Free diamonds", 42,
          kWhite, true);
    free.onClick.Add([&hud] { hud.ShowAdOptionMenu(); });
    CloseButton(panel).onClick.Add([&hud] { hud.HideIAPMenu(); });
    shop.IAPMenu = &frame;
}

// Builds the speech panel from a bare node, its own backdrop and a wide plate near the bottom. It
// has no close button, so a tap on the next button is the only way on that is wired here.
void BuildMossaPanel(engine::SceneObject& root, HUDManager& hud) {
    engine::SceneObject& frame = Node(root, "MossaPanel", Fill());
    Backdrop(frame).color = {30, 40, 36, 90};
    engine::Image& speech = Panel(frame, "Speech", At({0.5f, 0}, {0, 60}, {1020, 440}), kPanel);
    Icon(speech.sceneObject(), "Mossa", At({0, 0.5f}, {20, 0}, {220, 220}), Sprite("Mossa"));
    auto& mossa = frame.AddComponent<MossaSpeech>();
    mossa.SpeechText = &Label(speech.sceneObject(), "Text", At({0, 1}, {260, -30}, {720, 250}), "",
                              40, kInk, false, engine::Text::Alignment::Left);
    engine::Button& next =
        MakeButton(speech.sceneObject(), "NextButton", At({1, 0}, {-30, 30}, {260, 100}), kGreen);
    mossa.NextButtonText = &Label(next.sceneObject(), "Caption", Fill(), "OK", 40, kWhite, true);
    // The handler refers to the MossaSpeech component on this same frame, so the component must
    // not be removed while the button remains.
    next.onClick.Add([&mossa] { mossa.Next(); });
    // Hidden last, once all the parts are in place; the stored pointers still reach them while the
    // frame is inactive.
    frame.SetActive(false);
    hud.MossaPanel = &mossa;
}

// Builds a general message popup whose text and button caption start empty. Only closing is wired
// here; the InfoPopupButton pointer is stored so that an action can be attached for the message
// being shown.
void BuildInfoPopup(engine::SceneObject& root, HUDManager& hud) {
    auto& info = root.AddComponent<InfoPopupPanel>();
    hud.Info = &info;
    engine::SceneObject& frame = Frame(root, "InfoPopup", {880, 540}, false);
    engine::SceneObject& panel = PanelOf(frame);
    // No picture of Mossa here: the guide's layer shows her beside every message.
    info.InfoPopupText = &Label(panel, "Message", Centre({0, 30}, {760, 300}), "", 40);
    engine::Button& button =
        MakeButton(panel, "InfoPopupButton", At({0.5f, 0}, {0, 50}, {480, 120}), kGreen);
    // The caption's pointer is not stored in the panel, so code that sets it has to reach it
    // through the button's children.
    Label(button.sceneObject(), "Caption", Fill(), "", 42, kWhite, true);
    info.InfoPopupButton = &button;
    CloseButton(panel).onClick.Add([&hud] { hud.HideInfoPopup(); });
    info.InfoPopup = &frame;
}

// Adds the small overlays that start hidden, and registers the recipes for the effects that fly
// across the screen after a harvest.
void BuildOverlays(engine::SceneObject& root, HUDManager& hud, SharedReferences& references) {
    engine::Image& shed =
        Icon(root, "ShedIcon", At({1, 0}, {-40, 250}, {150, 150}), Sprite("Shed"));
    // Keeps the icon from taking taps meant for whatever lies under it.
    shed.sceneObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    shed.sceneObject().SetActive(false);
    hud.ShedIcon = &shed.sceneObject();

    // Fills the whole root but is clear, so switching it on changes nothing the player can see.
    engine::Image& blocker = Panel(root, "UIBlocker", Fill(), kClear);
    blocker.sceneObject().SetActive(false);
    hud.UIBlocker = &blocker.sceneObject();

    // A harvest in flight: a round card (child 0), "+1" (child 1) and the product's picture
    // (child 2), which the harvest sets.
    // A harvest's captured CO2: particles that fly from the plant to the CO2 bar.
    references.PrefabParticles = [](engine::SceneObject& flight) {
        auto& rect = flight.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {10, 10};
        // The flight passes over other controls, so it must not swallow their taps.
        flight.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
        flight.AddComponent<CO2Animation>();
    };
    // One dot of the flight above: a plain green square of 22 with no sprite set.
    references.PrefabParticle = [](engine::SceneObject& particle) {
        particle.AddComponent<engine::RectTransform>().sizeDelta = {22, 22};
        particle.AddComponent<engine::Image>().color = kGreen;
    };
    // Keep the parts in this order: the card comes first so that it lies behind the others, and
    // the harvest looks for the picture as child 2.
    references.PrefabHarvest = [](engine::SceneObject& icon) {
        auto& rect = icon.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {120, 120};
        icon.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
        Panel(icon, "Card", Fill(), kPill, false);
        Label(icon, "Plus", At({1, 1}, {18, 18}, {90, 60}), "+1", 44, kGreenDark, true);
        engine::Image& product = Icon(icon, "Product", Fill(12), nullptr);
        // Product pictures that are not square keep their proportions instead of being stretched
        // to the card.
        product.preserveAspect = true;
    };
}
