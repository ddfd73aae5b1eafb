// The life of a planted plant on the real game scene: it grows in real time (also while the game
// is closed), ripens, is harvested, dries and is watered, and dies after its last harvest.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "content/MainScene.h"
#include "content/PlantLook.h"
#include "content/ProgressMarker.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "core/SharedReferences.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "hud/InfoPopupPanel.h"
#include "hud/MossaSpeech.h"
#include "plants/CompostingBins.h"
#include "plants/Growable.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DumpRegistry.h"
#include "platform/EventSystem.h"
#include "platform/NotificationService.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tap.h"
#include "platform/TextLabel3D.h"
#include "tutorial/TutorialManager.h"

namespace {

using Enums::GrowableName;
using Enums::GrowableState;
using Enums::HUDState;
using Enums::Product;
using json = nlohmann::json;

/// The reminders the game schedules.
class RecordingReminders : public engine::NotificationService {
  public:
    // Calls are kept in the order they come and nothing is replaced, so back() is the latest
    // reminder the game asked for.
    std::vector<engine::Reminder> scheduled;
    void RegisterChannel(const engine::NotificationChannel&) override {}
    void Schedule(const engine::Reminder& reminder) override { scheduled.push_back(reminder); }
    void Poll() override {}
};

/// A composting bin of the test's own with room for `room` dead plants.
class TestBin : public engine::Behaviour, public CompostAcceptor {
  public:
    int room = 10;
    int taken = 0;
    // All or nothing: an amount larger than the room left is refused with both counters untouched.
    // With room 10, one plant leaves room 9 and taken 1; with room 0, one plant gets false, and
    // the game has to try another bin.
    bool AddPlant(int amount) override {
        if (amount > room) {
            return false;
        }
        room -= amount;
        taken += amount;
        return true;
    }
};

/// The ploughed patch of the test's own: it would save itself if it ever started.
class TestPatch : public MapElement {
  public:
    void Save() override { Map::Instance->RegisterElement(MapElementType, Position, {}, 3); }

  protected:
    void Start() override { Initialize(); }
};

// Runs the real main scene over a world that owns the store and the clock. The scene is declared
// last so that it is destroyed first, while the services it was built on still exist. The same
// split lets Restart throw the scene away and open a new one on the same saved data.
class PlantsTest : public ::testing::Test {
  protected:
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    RecordingReminders reminders;
    std::unique_ptr<engine::Scene> scene;

    void SetUp() override {
        // Set before the scene is opened, so that reminders from the first frame on reach the
        // recorder.
        world->services.notifications = &reminders;
        Open();
    }

    void Open() {
        scene = world->NewScene();
        BuildMainScene(*scene);
        // One frame is run at once, so a test begins with a scene that has already been through
        // its first frame.
        scene->RunFrame(1 / 60.f);
    }
    /// The player closes the game, `closedFor` seconds pass, and the game opens on the same store.
    void Restart(double closedFor = 0) {
        // The old scene is gone before the clock moves, so no frame sees the time pass: growth
        // while closed has to come from the stored planting time. References and pointers into the
        // old scene dangle afterwards; look plants up again with At.
        scene.reset();
        world->clock.Advance(closedFor);
        Open();
    }
    /// Plays on for that long in frames of one second, the clock moving with the frames.
    void Play(double seconds) {
        // The clock moves before the frame, so the last frame of Play(60) sees the full 60
        // seconds. Part seconds round up: Play(0.5) still plays one whole second.
        for (double played = 0; played < seconds; played += 1) {
            world->clock.Advance(1);
            scene->RunFrame(1);
        }
    }

    GrowableManager& Plants() { return *GrowableManager::Instance; }
    ScoreManager& Score() { return *ScoreManager::Instance; }

    engine::SceneObject& Plant(GrowableName name, Coord cell) {
        // The cell's y becomes the world's z, so cell 2,2 stands at (2, 0, 2). Ripe is passed
        // although the plant has yet to grow: the stored state is the same "0" while growing and
        // when ripe, and the planting time, here now, tells the two apart.
        return Plants().InstantiateGrowable(
            {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)}, name, world->clock.Now(),
            0, true, GrowableState::Ripe);
    }
    /// The plant standing on a cell (its tappable object may be switched off).
    Growable* At(Coord cell) {
        // The true asks for switched-off objects too; without it a growing plant, whose tappable
        // object is off, would not be found.
        for (Growable* growable : scene->FindObjectsOfType<Growable>(true)) {
            const engine::SceneObject* root = growable->sceneObject().parent();
            const engine::Vector3 p = root->transform().position();
            // The Growable sits on a child, so the place is read from its parent. Comparing floats
            // exactly works here because small whole numbers have exact float values. A root
            // already destroyed is passed over, so a removed plant gives null.
            if (!root->destroyed() && p.x == static_cast<float>(cell.x) &&
                p.z == static_cast<float>(cell.y)) {
                return growable;
            }
        }
        return nullptr;
    }
    // There must be a plant on the cell, as At's result is used without a null check.
    bool Tappable(Coord cell) { return At(cell)->sceneObject().activeInHierarchy(); }

    /// A finger's tap on the plant, as the event system hands it over.
    void Tap(Coord cell) {
        engine::Tap tap(true);
        // The handler is called directly, without a ray or a check that the object is on, so tests
        // ask Tappable where that matters. The frame after it does not move the world's clock, so
        // a tap costs the plant no growing time.
        At(cell)->OnPointerUp(tap);
        scene->RunFrame(1 / 60.f);
    }

    json Record(Coord cell) {
        // A cell without stored text gives a null json, as parsing empty text would throw. The
        // result is a copy, so a record taken earlier can be compared with what the store holds
        // later.
        const std::string text = world->store->GetString("elemprop" + cell.ToString());
        return text.empty() ? json() : json::parse(text);
    }
    /// Two harvests with a watering between leave a dead tomato on the cell.
    void KillTomato(Coord cell) {
        // The tomato ripens in 60 seconds, the first tap harvests it and leaves it dry, the second
        // waters it, and after another 60 seconds the third tap takes the last harvest. The
        // watering needs a unit of water in stock.
        Plant(GrowableName::Tomato, cell);
        Play(60);
        Tap(cell);
        Tap(cell);
        Play(60);
        Tap(cell);
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on.
        ASSERT_EQ(At(cell)->State, GrowableState::Dead);
    }

    // One entry for each plant, so a restart can be checked by comparing the two dumps whole.
    json PlantsDump() { return engine::DumpRegistry::Find(*scene)->Dump()["plants"]; }
    std::string Popup() {
        const HUDManager& hud = *HUDManager::Instance;
        // The text counts only while the info popup is the current HUD state, so words left in a
        // closed popup are not taken for a message on show.
        return hud.State() == HUDState::InfoPopup ? hud.Info->InfoPopupText->text : "";
    }
};

const Coord kCell{2, 2};

TEST_F(PlantsTest, ATomatoRipensInAMinuteAndGivesTwoHarvestsWithWateringBetween) {
    Plant(GrowableName::Tomato, kCell);
    EXPECT_EQ(Record(kCell)["position"], "(2.0, 0.0, 2.0)");
    EXPECT_EQ(Record(kCell)["state"], "0");
    EXPECT_EQ(Record(kCell)["harvestedTimes"], "0");
    EXPECT_EQ(Record(kCell)["type"], std::to_string(static_cast<int>(GrowableName::Tomato)));
    EXPECT_EQ(Map::Instance->map.Find(kCell) != nullptr, true);
    // GrowableObjects is the queue of plants still growing: one entry now, and none once the
    // tomato is ripe.
    ASSERT_EQ(Plants().GrowableObjects.size(), 1u);

    // 59 seconds and then 1 more pin the moment of ripening to the 60th second, neither earlier
    // nor later.
    Play(59);
    EXPECT_FALSE(Tappable(kCell)) << "still growing after 59 seconds";
    Play(1);
    ASSERT_TRUE(Tappable(kCell));
    EXPECT_EQ(At(kCell)->State, GrowableState::Ripe);
    EXPECT_TRUE(At(kCell)->GrownPlant->activeSelf());
    EXPECT_TRUE(Plants().GrowableObjects.empty());

    // These totals are compared as differences, so the amounts a new game starts with do not
    // matter. The tomato stock is compared as it is, so it has to start at 0.
    const int64_t co2 = Score().Co2Total();
    const int64_t experience = Score().ExperienceTotal();
    const int64_t water = Score().Water();
    Tap(kCell);
    EXPECT_EQ(Score().Co2Total(), co2 + 1);
    EXPECT_EQ(Score().ExperienceTotal(), experience + 1);
    EXPECT_EQ(Score().ProductScore(Product::Tomato), 5);
    EXPECT_EQ(At(kCell)->State, GrowableState::Dry);
    EXPECT_TRUE(At(kCell)->WateringIcon->activeSelf());
    // Stored states are numbers written as text: "0" for growing or ripe, "1" for dry and "2" for
    // dead.
    EXPECT_EQ(Record(kCell)["state"], "1");
    EXPECT_EQ(Record(kCell)["harvestedTimes"], "1");

    Tap(kCell);  // watering
    // Watering costs one unit of water and earns one experience, which makes two together with the
    // harvest's.
    EXPECT_EQ(Score().Water(), water - 1);
    EXPECT_EQ(Score().ExperienceTotal(), experience + 2);
    EXPECT_FALSE(Tappable(kCell));
    EXPECT_EQ(Record(kCell)["state"], "0");
    // Watering restarts growth by moving the planting time to now, cut to whole seconds. Without
    // the new time the plant would count as ripe again at once.
    EXPECT_EQ(Record(kCell)["plantedOn"], world->clock.Now().WholeSeconds().ToInvariantString());

    Play(60);
    Tap(kCell);
    // The second harvest is a tomato's last, so the plant goes to Dead instead of Dry. Its stock
    // is now 2 harvests of 5, which makes 10.
    EXPECT_EQ(At(kCell)->State, GrowableState::Dead);
    EXPECT_TRUE(At(kCell)->DeadPlant->activeSelf());
    EXPECT_FALSE(At(kCell)->GrownPlant->activeSelf());
    EXPECT_EQ(Score().ProductScore(Product::Tomato), 10);
    EXPECT_EQ(Record(kCell)["state"], "2");
    EXPECT_EQ(Record(kCell)["harvestedTimes"], "2");
}

TEST_F(PlantsTest, AnAppleTreeGrowsAgainAtOnceAfterEachHarvestAndDiesAtTheFifth) {
    Plant(GrowableName::AppleTree, kCell);
    // Read before the first harvest and compared after the fifth, to show that none of the
    // regrowth used water.
    const int64_t water = Score().Water();
    for (int harvest = 1; harvest <= 5; ++harvest) {
        // An apple tree takes 1800 seconds for each round, so it must still be growing at 1799 and
        // be ripe one second later. Five rounds need the planting time to start afresh at each
        // harvest.
        Play(1799);
        ASSERT_FALSE(Tappable(kCell)) << "harvest " << harvest;
        Play(1);
        ASSERT_TRUE(Tappable(kCell)) << "harvest " << harvest;
        Tap(kCell);
        EXPECT_EQ(Score().ProductScore(Product::Apple), harvest);
        EXPECT_EQ(Record(kCell)["harvestedTimes"], std::to_string(harvest));
        // After harvests 1 to 4 the tree is back in the queue of growing plants; the fifth leaves
        // it dead, so these two checks do not apply.
        if (harvest < 5) {
            EXPECT_FALSE(Tappable(kCell)) << "young again, without watering";
            EXPECT_EQ(Plants().GrowableObjects.size(), 1u);
        }
    }
    EXPECT_EQ(At(kCell)->State, GrowableState::Dead);
    EXPECT_EQ(Record(kCell)["state"], "2");
    EXPECT_EQ(Score().Water(), water);
}

TEST_F(PlantsTest, EachHarvestGivesThePlantsCo2ExperienceAndProduct) {
    struct Case {
        GrowableName plant;
        int co2;
        int experience;
        std::optional<Product> product;
        int units;
    };
    // A plant without a product still gives CO2 and experience; nullopt then means that the whole
    // stock has to stay as it was.
    const Case cases[] = {
        {GrowableName::Tomato, 1, 1, Product::Tomato, 5},
        {GrowableName::AppleTree, 2, 1, Product::Apple, 1},
        {GrowableName::AloeVera, 1, 1, std::nullopt, 0},
        {GrowableName::WeepingFig, 10, 2, std::nullopt, 0},
    };
    int x = -3;
    for (const Case& c : cases) {
        // The plants take cells -3, -2, -1 and 0 in turn, so those already harvested can stay
        // where they are.
        const Coord cell{x++, 2};
        Plant(c.plant, cell);
        Play(GrowableProperties::Get(c.plant).secondsToMature);
        // auto makes a copy here, so the harvest below cannot change the stock it is compared
        // with.
        const auto stock = Score().ProductScores();
        const int64_t co2 = Score().Co2Total();
        const int64_t experience = Score().ExperienceTotal();
        Tap(cell);
        EXPECT_EQ(Score().Co2Total(), co2 + c.co2) << Enums::Name(c.plant);
        EXPECT_EQ(Score().ExperienceTotal(), experience + c.experience) << Enums::Name(c.plant);
        // Comparing the whole stock also catches a harvest credited to the wrong product. For the
        // tomato one entry rises by 5; for the aloe vera nothing is added.
        auto expected = stock;
        if (c.product) {
            expected[static_cast<size_t>(*c.product)] += c.units;
        }
        EXPECT_EQ(Score().ProductScores(), expected) << Enums::Name(c.plant);
    }
}

TEST_F(PlantsTest, WateringWithoutWaterChangesNothing) {
    Plant(GrowableName::Tomato, kCell);
    Play(60);
    Tap(kCell);
    // SetWater is given a change and not a new balance: minus the whole stock leaves 0, too little
    // for a watering.
    ASSERT_TRUE(Score().SetWater(-static_cast<int>(Score().Water())));
    const json record = Record(kCell);
    const int64_t experience = Score().ExperienceTotal();

    Tap(kCell);
    EXPECT_EQ(At(kCell)->State, GrowableState::Dry);
    EXPECT_TRUE(Tappable(kCell));
    EXPECT_EQ(Score().ExperienceTotal(), experience);
    // The record includes the planting time, so its equality shows that growth was not restarted.
    // The empty queue below shows the same for the running game.
    EXPECT_EQ(Record(kCell), record);
    EXPECT_TRUE(Plants().GrowableObjects.empty());
    EXPECT_EQ(Popup(), ScoreManager::MESSAGE_INSUFFICIENT_WATER);
}

TEST_F(PlantsTest, APlantKeepsGrowingWhileTheGameIsClosed) {
    Plant(GrowableName::Tomato, kCell);
    Plant(GrowableName::Wheat, {-2, 2});
    // 120 seconds are more than the tomato's 60 but far less than the wheat's 1800, so one plant
    // ripens while the game is closed and the other has 1680 seconds left.
    Restart(120);
    EXPECT_TRUE(Tappable(kCell)) << "ripe at once";
    EXPECT_EQ(At(kCell)->State, GrowableState::Ripe);
    EXPECT_FALSE(Tappable({-2, 2}));
    ASSERT_EQ(Plants().GrowableObjects.size(), 1u);
    // Planting times are stored in whole seconds, so the time left may differ from 1680 by a
    // fraction; the tolerance of 1 covers that.
    EXPECT_NEAR(Plants().GrowableObjects[0].SecondsRemaining(world->clock.Now()), 1800 - 120, 1);
    Play(1800 - 120);
    EXPECT_TRUE(Tappable({-2, 2}));
}

TEST_F(PlantsTest, ARestartShowsEveryPlantAsItWas) {
    const Coord growing{-2, 2}, dry{0, 2}, dead{2, 2};
    Plant(GrowableName::Tomato, dry);
    Plant(GrowableName::Tomato, dead);
    Play(60);
    // Both tomatoes are harvested once, but only one is watered. The second minute therefore
    // brings just that one to its last harvest, while the other stays dry.
    Tap(dry);
    Tap(dead);
    Tap(dead);  // watered
    Play(60);
    Tap(dead);
    Plant(GrowableName::Wheat, growing);
    Play(10);
    // The wheat was planted last but comes first in the dump, where it has the lowest x; the dead
    // tomato at x = 2 comes last. Its 10 seconds of growth leave 1790 of 1800.
    const json before = PlantsDump();
    ASSERT_EQ(before.size(), 3u);

    // No time passes while closed, so the dumps must match exactly, seconds left included.
    Restart();
    EXPECT_EQ(PlantsDump(), before);
    EXPECT_EQ(At(dry)->State, GrowableState::Dry);
    EXPECT_TRUE(At(dry)->WateringIcon->activeSelf());
    EXPECT_EQ(At(dead)->State, GrowableState::Dead);
    EXPECT_TRUE(At(dead)->DeadPlant->activeSelf());
    EXPECT_FALSE(Tappable(growing));
    EXPECT_EQ(before[0], (json{{"kind", "Wheat"},
                               {"cell", "-2,2"},
                               {"state", "Young"},
                               {"harvests", 0},
                               {"secondsLeft", 1790}}));
    EXPECT_EQ(before[2]["state"], "Dead");
}

TEST_F(PlantsTest, EachStageOfAPlantLooksDifferent) {
    engine::SceneObject& root = Plant(GrowableName::Tomato, kCell);
    // Child 0 is the young look. It is switched off and on again rather than rebuilt, so this
    // reference holds through all the stages below.
    const auto& young = *root.child(0)->GetComponent<PlantLook>();
    const auto sprite = [](const engine::SceneObject* look) {
        return look->GetComponent<engine::SpriteRenderer>()->sprite()->name;
    };
    // A short frame lets the look settle on its first phase without moving the clock.
    scene->RunFrame(1 / 60.f);
    EXPECT_EQ(young.Shown(), PlantLook::Phase::Seedling);
    // 30 of the 60 seconds are enough to leave the seedling phase; the next 30 make the plant
    // ripe, and the grown sprite takes the young look's place.
    Play(30);
    EXPECT_EQ(young.Shown(), PlantLook::Phase::Growing);
    Play(30);
    EXPECT_FALSE(root.child(0)->activeSelf());
    EXPECT_EQ(sprite(At(kCell)->GrownPlant), "Tomato");
    Tap(kCell);
    // A dry plant goes back to the young object, now drooping, with the water icon beside it.
    // Watering then returns the same object to its seedling phase.
    EXPECT_EQ(young.Shown(), PlantLook::Phase::Drooping);
    EXPECT_EQ(sprite(At(kCell)->WateringIcon), "Water");
    Tap(kCell);
    EXPECT_EQ(young.Shown(), PlantLook::Phase::Seedling);
    Play(60);
    Tap(kCell);
    EXPECT_FALSE(root.child(0)->activeSelf());
    EXPECT_EQ(sprite(At(kCell)->DeadPlant), "PlantDead");
}

TEST_F(PlantsTest, AGrowingPlantShowsItsTimeLeftAndARipeOneSparkles) {
    engine::SceneObject& root = Plant(GrowableName::Tomato, kCell);
    // Child 2 is the progress marker. Its own children 0 to 2 show growth, with the bar's fill at
    // 1 and the time text at 2; child 3 is the sparkle of a ripe plant.
    const engine::SceneObject& progress = *root.child(2);
    const auto shown = [&progress](size_t i) { return progress.child(i)->activeSelf(); };
    const auto fill = [&progress] {
        return progress.child(1)->GetComponent<engine::SpriteRenderer>()->size().x;
    };
    Play(15);
    EXPECT_TRUE(shown(0) && shown(1) && shown(2));
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(progress.child(2)->GetComponent<engine::TextLabel3D>()->text(), "45s");
    // 15 of 60 seconds fill a quarter of the bar. After 30 more, 45 of 60 make three quarters, so
    // the width must be three times this one.
    const float quarter = fill();
    Play(30);
    EXPECT_NEAR(fill(), quarter * 3, 0.02f) << "the bar fills with the time grown";
    // This brings the plant to 61 seconds, one past ripening, so the growth parts must have given
    // way to the sparkle.
    Play(16);
    EXPECT_FALSE(shown(0) || shown(1) || shown(2));
    EXPECT_TRUE(shown(3)) << "ripe";
    Tap(kCell);
    scene->RunFrame(1 / 60.f);
    EXPECT_FALSE(shown(3)) << "harvested and dry: neither growing nor ready";
}

TEST(ProgressMarkerTest, TimeLeftReadsInItsTwoLargestUnits) {
    // Part seconds round up first, so 59.5 becomes 60 and reads "1m 00s". Smaller units are then
    // dropped without rounding: 86399 reads "23h 59m". 90000 is 86400 + 3600, hence "1d 01h". The
    // second unit has two digits, and a negative time reads as 0.
    const std::pair<double, const char*> cases[] = {
        {0, "0s"},        {0.2, "1s"},        {59.5, "1m 00s"},  {61, "1m 01s"}, {3599, "59m 59s"},
        {3600, "1h 00m"}, {86399, "23h 59m"}, {90000, "1d 01h"}, {-5, "0s"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ProgressMarker::TimeLeft(seconds), text) << seconds;
    }
}

TEST_F(PlantsTest, PlantsRipenInTheOrderOfTheirRemainingTimes) {
    Plant(GrowableName::Wheat, {-2, 2});    // 1800 s
    Plant(GrowableName::Cucumber, {0, 2});  // 900 s
    Plant(GrowableName::Tomato, kCell);     // 60 s
    ASSERT_EQ(Plants().GrowableObjects.size(), 3u);
    // They were planted slowest first, so a queue in planting order would have the wheat at the
    // front. It is kept by time left, with the soonest first.
    EXPECT_EQ(Plants().GrowableObjects[0].Name, GrowableName::Tomato);
    EXPECT_EQ(Plants().GrowableObjects[1].Name, GrowableName::Cucumber);
    Play(60);
    EXPECT_TRUE(Tappable(kCell));
    EXPECT_FALSE(Tappable({0, 2}));
    // 60 + 840 reaches the cucumber's 900 seconds, and the 900 after that reach the wheat's 1800.
    Play(840);
    EXPECT_TRUE(Tappable({0, 2}));
    EXPECT_FALSE(Tappable({-2, 2}));
    Play(900);
    EXPECT_TRUE(Tappable({-2, 2}));
}

TEST_F(PlantsTest, TheTimerRemindsThePlayerOfTheFirstPlantToRipen) {
    Plant(GrowableName::Wheat, {-2, 2});
    Plant(GrowableName::Tomato, kCell);
    // Fatal because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(reminders.scheduled.empty());
    const engine::Reminder& last = reminders.scheduled.back();
    EXPECT_EQ(last.title, "Tomato");
    EXPECT_EQ(last.text, "Your Tomato has grown.");
    // The wheat was planted first but the tomato ripens sooner, so the latest reminder must be for
    // the tomato, 60 seconds from now in whole seconds.
    EXPECT_EQ(last.fireAt, world->clock.Now().WholeSeconds().AddSeconds(60));
}

TEST_F(PlantsTest, ATapOnAGrowingPlantDoesNothing) {
    Plant(GrowableName::Tomato, kCell);
    const json record = Record(kCell);
    const int64_t co2 = Score().Co2Total();
    // A real finger on the plant: with its tappable object off, nothing of the plant answers.
    const engine::Camera& camera = *engine::Camera::Main(*scene);
    // The point is slightly above the ground of cell 2,2. It goes from world to screen to canvas
    // coordinates, the form the event system is given, so the whole input path is used instead of
    // the Tap helper, which would call the plant directly.
    const engine::Vector3 screen = camera.WorldToScreenPoint({2, 0.3f, 2});
    const engine::Vector2 pixel =
        engine::Canvas::ScreenToCanvas({screen.x, screen.y}, scene->screenSize);
    engine::EventSystem& events = *engine::EventSystem::Current(*scene);
    events.PointerDown(pixel);
    events.PointerUp(pixel);
    scene->RunFrame(1 / 60.f);

    EXPECT_FALSE(Tappable(kCell));
    EXPECT_EQ(Score().Co2Total(), co2);
    EXPECT_EQ(Record(kCell), record);
    EXPECT_EQ(Plants().GrowableObjects.size(), 1u);
}

TEST_F(PlantsTest, ADestroyedPlantLeavesTheQueueUntouched) {
    engine::SceneObject& first = Plant(GrowableName::Tomato, kCell);
    Plant(GrowableName::AloeVera, {-2, 2});
    // The tomato is destroyed while its entry is still queued. When that entry falls due at 60
    // seconds it has to leave the queue without a plant to ripen, and the aloe vera must still
    // ripen.
    scene->Destroy(first);
    Play(61);
    EXPECT_TRUE(Plants().GrowableObjects.empty());
    EXPECT_TRUE(Tappable({-2, 2}));
    EXPECT_EQ(At(kCell), nullptr);
}

TEST_F(PlantsTest, WithNoCompostingBinMossaSaysToBuildOne) {
    KillTomato(kCell);
    Tap(kCell);
    // Mossa says each text in her bubble; a tap anywhere goes on.
    TutorialManager& mossa = *TutorialManager::Instance;
    for (std::string_view text : Constants::MESSAGE_NO_COMPOSTING_BINS) {
        // 30 frames of 1/60 make half a second, enough for the text to be complete in the bubble
        // before it is compared. The click then brings on the next text, so the messages must come
        // in this order.
        for (int frame = 0; frame < 30; ++frame) {
            scene->RunFrame(1 / 60.f);
        }
        EXPECT_EQ(mossa.Speech->text, text);
        mossa.BlockingOverlayButton->Click();
    }
    // After the last click another half second lets the popup close and the HUD return to its
    // normal state.
    for (int frame = 0; frame < 30; ++frame) {
        scene->RunFrame(1 / 60.f);
    }
    EXPECT_FALSE(mossa.TutorialPopup->activeSelf());
    EXPECT_EQ(HUDManager::Instance->State(), Enums::HUDState::Initialized);
    EXPECT_EQ(At(kCell)->State, GrowableState::Dead);
}

TEST_F(PlantsTest, ADeadPlantGoesIntoTheFirstBinWithRoom) {
    KillTomato(kCell);
    auto& full = scene->CreateObject("FullBin").AddComponent<TestBin>();
    // With no room the bin refuses the plant. A bin does exist, so the message differs from the
    // one for having none, and the dead plant stays.
    full.room = 0;
    Tap(kCell);
    EXPECT_EQ(Popup(), Constants::MESSAGE_NO_EMPTY_COMPOSTING_BINS);
    EXPECT_EQ(At(kCell)->State, GrowableState::Dead);

    // The new scene has neither the popup nor the test's bins, while the dead tomato comes back
    // from its record. The reference to the first bin is no longer valid.
    Restart();
    scene->CreateObject("FullBin").AddComponent<TestBin>().room = 0;
    // Made after the full bin, so the plant has to be offered again once the first one has refused
    // it.
    auto& bin = scene->CreateObject("Bin").AddComponent<TestBin>();
    Tap(kCell);
    EXPECT_EQ(bin.taken, 1);
    // Composting removes the plant from the scene, the map and the store; a record left behind
    // would bring it back at the next start.
    EXPECT_EQ(At(kCell), nullptr);
    EXPECT_FALSE(Map::Instance->IsCellOccupied(kCell));
    EXPECT_FALSE(world->store->HasKey("elemprop" + kCell.ToString()));
}

TEST_F(PlantsTest, AnUnreadableRecordIsSkippedAndKept) {
    Plant(GrowableName::Tomato, kCell);
    Plant(GrowableName::Tomato, {-2, 2});
    Plant(GrowableName::Tomato, {0, 2});
    json badDate = Record(kCell);
    badDate["plantedOn"] = "yesterday";
    json badState = Record({-2, 2});
    badState["state"] = "3";  // young is never stored
    // The damaged records go straight into the store after planting, so the next opening is what
    // reads them.
    world->store->SetString("elemprop" + kCell.ToString(), badDate.dump());
    world->store->SetString("elemprop-2,2", badState.dump());

    // Must exist before the restart, because the complaints are logged while the records are read.
    LogCapture log;
    Restart(60);
    EXPECT_EQ(At(kCell), nullptr);
    EXPECT_EQ(At({-2, 2}), nullptr);
    // The good tomato had 60 seconds to ripen, which shows that loading went on in spite of the
    // two bad records.
    EXPECT_TRUE(Tappable({0, 2}));
    EXPECT_NE(log.text().find("plantedOn"), std::string::npos);
    EXPECT_NE(log.text().find("state"), std::string::npos);
    // A record that cannot be read is neither deleted nor overwritten, so the player's data
    // survives.
    EXPECT_EQ(Record(kCell), badDate);
    EXPECT_EQ(Record({-2, 2}), badState);
}

TEST_F(PlantsTest, ACropStandsOnAPloughedPatchWhoseBehaviourStaysOff) {
    // Replaces the plough's prefab before anything is planted, as the crop builds its ground from
    // this entry. The ground is child 0 and the patch child 1.
    SharedReferences::Instance->PrefabTools[static_cast<size_t>(Enums::ToolName::Plough)] =
        [](engine::SceneObject& root) {
            root.scene().CreateObject("Ground", &root);
            root.scene().CreateObject("Patch", &root).AddComponent<TestPatch>();
        };
    engine::SceneObject& crop = Plant(GrowableName::Cucumber, kCell);
    engine::SceneObject& flower = Plant(GrowableName::AloeVera, {-2, 2});
    // Gives the patch a frame in which it would start if it were switched on.
    Play(1);
    // The patch comes after the plant's own parts: the young look, the grown plant, the progress.
    ASSERT_EQ(crop.childCount(), 4u);
    const engine::SceneObject& ground = *crop.child(3);
    EXPECT_EQ(ground.name(), "PloughedGround");
    EXPECT_TRUE(ground.activeSelf());
    // The patch is switched off on its own while the ground around it stays visible. The map then
    // has one key for each of the two plants.
    EXPECT_FALSE(ground.child(1)->activeSelf());
    EXPECT_EQ(Map::Instance->MapKeys.size(), 2u) << "the patch never saves itself";
    // A flower stands on its own patch of earth, not on a ploughed one.
    ASSERT_EQ(flower.childCount(), 4u);
    EXPECT_EQ(flower.child(3)->name(), "Soil");
}

}  // namespace
