// The marketplace: five offers from level 4, a tap sells one with its fade and slide, marks
// one the player cannot fill, and the offers keep across restarts as they were stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaySession.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "market/Marketplace.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "production/ProductProperties.h"

namespace {

using Enums::Product;
using json = nlohmann::ordered_json;

// Drives the game through text commands and reads results from its singletons. Each test gets a
// new session, and helpers look up the instances on each call, so they also work after a restart.
class MarketTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }

    /// A game at level 4 with its offers set up and the panel open.
    void OpenAtLevelFour() {
        // The value has to be in the store before the restart, which is when the game loads it. 35
        // points put the player at level 4, where the market opens.
        play.Do("store set EXPERIENCE \"35\"");
        Restart();
        HUDManager::Instance->ShowMarketMenu();
        play.Do("frames 2");
    }
    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
    }
    Marketplace& Market() { return *Marketplace::Instance; }
    std::string Stored() {
        return play.app().scene().services().store().GetString("MARKETPLACE_ENTRIES");
    }
    // The number is part of the view's name and stays with the view when it slides. After a sale,
    // view 1 may therefore show offer 0.
    void Tap(int view) {
        play.Do("press HUD/MarketMenu/Panel/Offers/Offer" + std::to_string(view));
    }
    /// Gives the player exactly what offer `item` asks for.
    void Stock(int item, int extra = 0) {
        const MarketplaceItem& offer = Market().Entries.at(static_cast<size_t>(item));
        ScoreManager* score = ScoreManager::Instance;
        // SetProduct takes a change rather than a total, so the current stock is subtracted. For
        // an offer of 6 with 2 in stock it passes 4.
        score->SetProduct(offer.Product, offer.Amount + extra - score->ProductScore(offer.Product),
                          true);
    }
    float Y(const engine::SceneObject* view) {
        return view->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    /// The views of the column, as the content laid them out.
    std::vector<engine::SceneObject*> Views() { return Market().ItemsParent->children(); }
    bool HudMarker() { return HUDManager::Instance->MarketplaceExclaimation->activeSelf(); }
};

// Raises the level step by step within one session, so the offers must appear from the level-up
// itself, without a restart.
TEST_F(MarketTest, BelowLevelFourThereAreNoOffersAndReachingItSetsThemUpOnce) {
    EXPECT_FALSE(Market().Initialized);
    EXPECT_TRUE(Market().Entries.empty());
    EXPECT_FALSE(HudMarker());
    EXPECT_EQ(play.Dump()["market"], nullptr);

    for (int points : {5, 10, 20}) {  // levels 2, 3 and 4
        ScoreManager::Instance->SetExperience(points);
        // Compares the two conditions after every step, which catches offers set up too early as
        // well as too late.
        EXPECT_EQ(Market().Initialized, SettingsManager::Instance->CurrentExperienceLevel() >= 4);
    }
    ASSERT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), 4);
    ASSERT_TRUE(Market().Initialized);
    ASSERT_EQ(Market().Entries.size(), 5u);
    for (const MarketplaceItem& offer : Market().Entries) {
        const auto& entry = ProductProperties::Get(offer.Product);
        EXPECT_GE(offer.Amount, 1);
        EXPECT_LE(offer.Amount, 36);
        EXPECT_GT(entry.sellValue, 0);
        EXPECT_LE(entry.unlockLevel, 4);
        // Exact equality works here because the expected price comes from the same multiplication.
        // Three units at 2.5 each cost 7.5.
        EXPECT_EQ(offer.Price, entry.sellValue * static_cast<float>(offer.Amount));
        EXPECT_FALSE(offer.Locked);
    }
    // Written before the first tap, in the stored shape.
    const json stored = json::parse(Stored());
    ASSERT_EQ(stored.size(), 5u);
    // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps, and
    // the number types: the product is a whole number and the price a floating-point one.
    EXPECT_EQ(stored[0].dump(), json({{"Amount", Market().Entries[0].Amount},
                                      {"Product", static_cast<int>(Market().Entries[0].Product)},
                                      {"Locked", false},
                                      {"Price", static_cast<double>(Market().Entries[0].Price)}})
                                    .dump());

    // Later level-ups leave the offers alone.
    const std::string before = Stored();
    ScoreManager::Instance->SetExperience(40);
    EXPECT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), 5);
    EXPECT_EQ(Stored(), before);
}

// The last offer has nothing below it, which singles out the fade: the sold view must vanish and
// return while the other four stay where they are.
TEST_F(MarketTest, SellingTheBottomOfferFadesItOutAndBackWithANewOfferAndNothingSlides) {
    OpenAtLevelFour();
    Stock(4);
    // A copy, because the sale replaces this entry and the checks still need the old price and
    // product.
    const MarketplaceItem sold = Market().Entries[4];
    const std::vector<engine::SceneObject*> views = Views();
    std::vector<float> places;
    for (auto* view : views) {
        places.push_back(Y(view));
    }
    int orders = 0;
    // Counts the event right after the tap and again at the end, so an order raised a second time
    // by the animation's finish would show.
    Market().OnOrderCompleted.Add([&orders] { ++orders; });
    const float money = ScoreManager::Instance->Money();

    Tap(4);
    EXPECT_EQ(orders, 1);
    // Money and stock change at the tap itself, before any frame of the animation has run. Stock
    // gave exactly the amount asked for, so none is left.
    EXPECT_EQ(ScoreManager::Instance->Money(), money + sold.Price);
    EXPECT_EQ(ScoreManager::Instance->ProductScore(sold.Product), 0);
    EXPECT_TRUE(Market().Selling());
    play.Do("frames 10");
    EXPECT_LT(views[4]->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Y(views[i]), places[i]) << "nothing slides";
    }
    play.Do("frames 60");
    EXPECT_FALSE(Market().Selling());
    EXPECT_EQ(views[4]->GetComponent<engine::CanvasGroup>()->alpha, 1);
    // The view is reused: the new offer at the bottom points to the same object that faded out.
    EXPECT_EQ(Market().Entries[4].go, views[4]);
    EXPECT_EQ(json::parse(Stored()).size(), 5u);
    EXPECT_EQ(json::parse(Stored())[4]["Amount"], Market().Entries[4].Amount);
    EXPECT_EQ(orders, 1);
}

TEST_F(MarketTest, SellingTheTopOfferSlidesTheOthersUpAndEveryViewThenSellsWhatItShows) {
    OpenAtLevelFour();
    const std::vector<engine::SceneObject*> views = Views();
    std::vector<float> places;
    for (auto* view : views) {
        places.push_back(Y(view));
    }
    // Copies the whole list, since the sale shifts the entries and these old amounts tell where
    // each one went.
    std::vector<MarketplaceItem> before = Market().Entries;
    Stock(0);
    Tap(0);
    play.Do("frames 90");
    ASSERT_FALSE(Market().Selling());
    // The four below moved up one place; the sold view is at the bottom with a new offer.
    for (size_t i = 0; i < 4; ++i) {
        // Old offer 1 is now entry 0, still shown by view 1 and standing at place 0, and so on
        // down to old offer 4 at place 3.
        EXPECT_EQ(Market().Entries[i].Amount, before[i + 1].Amount);
        EXPECT_EQ(Market().Entries[i].go, views[i + 1]);
        EXPECT_EQ(Y(views[i + 1]), places[i]) << "snapped to its place";
    }
    EXPECT_EQ(Market().Entries[4].go, views[0]);
    EXPECT_EQ(Y(views[0]), places[4]);

    // The view now at the top sells the offer it shows.
    Stock(0);
    const MarketplaceItem shown = Market().Entries[0];
    const float money = ScoreManager::Instance->Money();
    // Presses view 1, which has carried offer 0 since the slide. A button still tied to its first
    // index would sell the wrong offer.
    Tap(1);
    EXPECT_EQ(ScoreManager::Instance->Money(), money + shown.Price);
    play.Do("frames 90");
    EXPECT_EQ(json::parse(Stored())[0]["Amount"], Market().Entries[0].Amount);
}

TEST_F(MarketTest, AnOfferThePlayerCannotFillIsMarkedAndShowsItsMarkerOnceTheStockSuffices) {
    OpenAtLevelFour();
    const MarketplaceItem offer = Market().Entries[2];
    const float money = ScoreManager::Instance->Money();
    // The player has too little of the product, so the tap only sets the mark. The mark is stored
    // at once, and no money changes hands.
    Tap(2);
    EXPECT_TRUE(Market().Entries[2].Locked);
    EXPECT_TRUE(Utils::GetChild(*Views()[2], {3, 0})->activeSelf()) << "the mark shows";
    EXPECT_EQ(ScoreManager::Instance->Money(), money);
    EXPECT_TRUE(json::parse(Stored())[2]["Locked"].get<bool>());
    EXPECT_FALSE(Market().Entries[2].Exclaimation->activeSelf());

    // Enough of the product arrives: the offer's marker shows at once, the HUD's at set-up.
    Stock(2);
    EXPECT_TRUE(Market().Entries[2].Exclaimation->activeSelf());
    EXPECT_FALSE(HudMarker());
    Restart();
    EXPECT_TRUE(HudMarker());
    EXPECT_TRUE(Market().Entries[2].Locked);

    // A second tap on an unfillable offer takes the mark off again.
    ScoreManager::Instance->SetProduct(offer.Product, -1, true);
    HUDManager::Instance->ShowMarketMenu();
    play.Do("frames 2");
    // The same tap that set the mark now clears it, so a tap on an offer that cannot be filled
    // works as a switch.
    Tap(2);
    EXPECT_FALSE(Market().Entries[2].Locked);
    EXPECT_FALSE(Utils::GetChild(*Views()[2], {3, 0})->activeSelf());
}

TEST_F(MarketTest, StoredOffersKeepTheirPricesAndBadOnesAreReplacedByNewOnes) {
    play.Do("store set EXPERIENCE \"35\"");
    // New offers start unlocked, so this locked one cannot be mistaken for a replacement. Its
    // price of 7.5 has an exact float value, which makes the equality check below reliable.
    const json good = {{"Amount", 3}, {"Product", 0}, {"Locked", true}, {"Price", 7.5}};
    struct Case {
        const char* name;
        json stored;
        std::vector<bool> kept;  ///< which of the offers read back as the good one
    };
    // Puts the bad offers at index 1 and up among five good ones. Offer 0 stays good, which shows
    // that a bad neighbour does not spoil the rest; at most four bad ones fit.
    auto list = [&good](std::vector<json> bad) {
        json entries = json::array({good, good, good, good, good});
        for (size_t i = 0; i < bad.size(); ++i) {
            entries[i + 1] = bad[i];
        }
        return entries;
    };
    // Two stored offers are kept and filled up with three new ones, seven are cut to the first
    // five, and a value that is no list gives five new ones.
    const Case cases[] = {
        {"as stored", list({}), {true, true, true, true, true}},
        {"unknown product, no units",
         list({{{"Amount", 3}, {"Product", 37}, {"Locked", false}, {"Price", 1}},
               {{"Amount", 0}, {"Product", 1}, {"Locked", false}, {"Price", 1}}}),
         {true, false, false, true, true}},
        {"negative and unreadable prices",
         list({{{"Amount", 3}, {"Product", 1}, {"Locked", false}, {"Price", -4}},
               {{"Amount", 3}, {"Product", 1}, {"Locked", false}, {"Price", "ten"}}}),
         {true, false, false, true, true}},
        {"too few", json::array({good, good}), {true, true, false, false, false}},
        {"too many",
         json::array({good, good, good, good, good, good, good}),
         {true, true, true, true, true}},
        {"not a list", json("nonsense"), {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner dump turns the offers into text, and the outer one quotes and escapes that
        // text so the command reads it as a single value.
        play.Do("store set MARKETPLACE_ENTRIES " + json(c.stored.dump()).dump());
        Restart();
        ASSERT_EQ(Market().Entries.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const MarketplaceItem& offer = Market().Entries[i];
            const bool isGood = offer.Amount == 3 && offer.Product == Product::Salt &&
                                offer.Locked && offer.Price == 7.5f;
            EXPECT_EQ(isGood, c.kept[i]) << "offer " << i;
        }
        // Loading must also write the repaired list back, so the store holds five offers again
        // even when it held two, seven or none.
        const json stored = json::parse(Stored());
        ASSERT_EQ(stored.size(), 5u) << "stored again whole";
        EXPECT_EQ(stored[0] == good, c.kept[0]);
    }
}

// Hiding the panel must not freeze the sale halfway, as that would leave the market busy and
// refusing taps at the next opening.
TEST_F(MarketTest, APanelClosedMidSaleStillFinishesTheSaleAndTheColumnStaysInPlace) {
    OpenAtLevelFour();
    const std::vector<engine::SceneObject*> views = Views();
    std::vector<float> places;
    for (auto* view : views) {
        places.push_back(Y(view));
    }
    Stock(1);
    Tap(1);
    play.Do("frames 3");
    // Had this tap been taken, offer 3 would have been marked or sold. The loop below finds no
    // entry locked.
    Tap(3);  // dropped while the sale animates
    HUDManager::Instance->HideMarketMenu();
    play.Do("frames 120");
    EXPECT_FALSE(Market().Selling());
    EXPECT_EQ(Market().Entries[4].go, views[1]);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Y(Market().Entries[i].go), places[i]);
        EXPECT_FALSE(Market().Entries[i].Locked) << "the dropped tap marked nothing";
    }
    // Taps are taken again.
    HUDManager::Instance->ShowMarketMenu();
    play.Do("frames 2");
    Stock(3);
    const float money = ScoreManager::Instance->Money();
    // Read before the tap, because the sale puts a different offer into this entry.
    const float price = Market().Entries[3].Price;
    Tap(4);  // the view now showing offer 3
    EXPECT_EQ(ScoreManager::Instance->Money(), money + price);
}

}  // namespace
