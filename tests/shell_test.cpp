/*
 * Exercises the parts of the game that talk to the outside: sound, the rating prompt, opening
 * addresses, reminders, settings files and adverts. Scene-level tests build the main scene on a
 * TestWorld, drive it through frames and a hand-moved clock, then read what the recording doubles
 * collected. The lower-level tests use the real SDL audio, address opener, reminder queue and
 * settings loader with temporary folders, environment variables or a captured log. Scenes publish
 * their managers through static Instance pointers that outlast a single test, so a scene has to be
 * closed before the services it uses and before the next test begins.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "GameFixture.h"
#include "LogCapture.h"
#include "content/MainScene.h"
#include "core/Constants.h"
#include "core/Utils.h"
#include "economy/SettingsManager.h"
#include "platform/AudioService.h"
#include "platform/ReminderQueue.h"
#include "platform/Ui.h"
#include "platform/UrlOpener.h"
#include "platform/sdl/SdlAudio.h"
#include "shell/AdManager.h"
#include "shell/GameSettings.h"
#include "shell/NotificationManager.h"
#include "shell/RateUs.h"
#include "shell/SoundManager.h"

namespace fs = std::filesystem;

namespace {

// Records what the game asks of the speakers: "click", "bg loop", ...
class RecordingAudio : public engine::AudioService {
  public:
    // Clip names in call order, with " loop" added for a looping play, so tests can compare the
    // whole list at once.
    std::vector<std::string> played;
    std::vector<std::string> stopped;

    // The id handed out is the index into clips_, and the name kept is the file name without
    // folder or extension: "sounds/click.wav" becomes "click". The file is not opened, and loading
    // the same file twice gives two ids with the same name.
    std::optional<ClipId> LoadClip(const fs::path& file) override {
        clips_.push_back(file.stem().string());
        return static_cast<ClipId>(clips_.size() - 1);
    }
    void Play(ClipId clip, bool loop) override {
        // The checked at() makes an id that LoadClip did not hand out throw, so a wrong id fails
        // the test instead of reading past the list.
        played.push_back(clips_.at(static_cast<size_t>(clip)) + (loop ? " loop" : ""));
    }
    void Stop(ClipId clip) override { stopped.push_back(clips_.at(static_cast<size_t>(clip))); }

  private:
    std::vector<std::string> clips_;
};

struct ShownNotification {
    std::string channel;
    std::string title;
    std::string text;
    // The clock's time when Show ran, which can be later than the time the reminder was due.
    engine::DateTime at;
};

class RecordingNotifier : public engine::DesktopNotifier {
  public:
    // Keeps only a reference, so the clock must outlive the notifier; both users declare the
    // clock's owner first.
    explicit RecordingNotifier(const engine::Clock& clock) : clock_(clock) {}
    std::vector<ShownNotification> shown;

    void Show(const engine::NotificationChannel& channel, const std::string& title,
              const std::string& text) override {
        shown.push_back({channel.name, title, text, clock_.Now()});
    }

  private:
    const engine::Clock& clock_;
};

class RecordingUrlOpener : public engine::UrlOpener {
  public:
    std::vector<std::string> opened;
    // Accepts whatever it is given and reports success, without the checks of SystemUrlOpener.
    // Tests therefore see exactly the address the game asked for, and no browser starts.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The address itself; GameSettings::STORE_PAGE is the key under which it is stored in the
// settings.
constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=org.verdania";

/// A folder of its own for one test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern has to be a
        // modifiable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "verdania-shell-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // remove_all deletes symbolic links themselves and does not follow them, so links that tests
    // point outside the folder leave their targets alone.
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Creates missing parent folders first, so "assets/docs/help page.html" works in an empty
    // folder. An existing file is replaced.
    fs::path Write(const fs::path& name, const std::string& text) const {
        fs::create_directories((path_ / name).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }

  private:
    fs::path path_;
};

/// The whole game scene with recording doubles for the speakers, the desktop's notifications and
/// the browser. StartGame is what the app does at each start: reminders restored from the store,
/// the scene built, announced as the active scene, and its first frame run.
struct ShellGame {
    // Declared first because the notifier is built from its clock and the reminder queue refers to
    // its store. Members are destroyed in reverse order, so the world goes last.
    TestWorld world;
    RecordingAudio audio;
    RecordingNotifier notifier{world.clock};
    RecordingUrlOpener browser;
    std::unique_ptr<engine::ReminderQueue> reminders;
    std::unique_ptr<engine::Scene> scene;  // last: it closes before what it points at

    ShellGame() {
        // The services are filled in before a scene exists, because the scene's objects may look
        // at them while they are being built.
        world.services.audio = &audio;
        world.services.urlOpener = &browser;
        world.services.assetsDir = VERDANIA_ASSETS_DIR;
        world.services.settings.Set(GameSettings::STORE_PAGE, STORE_PAGE);
    }

    void StartGame(int activeScene = 1) {
        // The old scene closes before the queue is replaced; otherwise it would still be running
        // with services.notifications pointing at a destroyed queue.
        scene.reset();
        // A new queue on the same store picks up the reminders saved by the previous one, which is
        // how a second StartGame imitates a restart.
        reminders = std::make_unique<engine::ReminderQueue>(*world.store, world.clock, notifier);
        world.services.notifications = reminders.get();
        scene = world.NewScene();
        BuildMainScene(*scene);
        // Set after the build, which registers the listeners, and before Invoke, so that listeners
        // read the new index when they are called.
        world.services.activeSceneIndex = activeScene;
        world.services.activeSceneChanged.Invoke();
        scene->RunFrame(1 / 60.f);
    }
    /// Plays on for `seconds` in half-second frames; the device clock moves along.
    void Play(double seconds) {
        // The small tolerance keeps a rounding error in `seconds` from adding a frame. Play(59.5)
        // runs 119 frames; a time that is no multiple of 0.5 is rounded up, so Play(0.7) runs two
        // frames and moves the clock a full second.
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            // The clock moves before the frame runs, so a reminder due at exactly this moment is
            // found by this frame and not by the next.
            world.clock.Advance(0.5);
            scene->RunFrame(0.5f);
        }
    }
    /// A saved game whose player has reached `level` (the level follows from the experience).
    void SaveExperienceLevel(int level) {
        // The table holds the experience needed for each single step, so the total is a running
        // sum: level 4 adds entries 0 to 3. A level beyond the table throws. Call it before
        // StartGame, so the scene starts from the saved value.
        int64_t experience = 0;
        for (int i = 0; i < level; ++i) {
            experience += Constants::LEVELS_EXPERIENCE.at(static_cast<size_t>(i));
        }
        Utils::SetLong(*world.store, std::string(Constants::KEY_EXPERIENCE), experience);
    }
    // Null once the RateUs object has been removed from the scene. RatePopupShown allows for that;
    // PressStar does not and needs the popup to exist.
    engine::SceneObject* RatePopup() const { return scene->Find("RateUs/RatePopup"); }
    bool RatePopupShown() const { return RatePopup() != nullptr && RatePopup()->activeSelf(); }
    void PressStar(int stars) {
        RatePopup()
            ->Find("Panel/Star" + std::to_string(stars))
            ->GetComponent<engine::Button>()
            ->Click();
    }
};

// --- Sound ---------------------------------------------------------------------------------

TEST(SoundManager, MusicStartsWithTheGameAndStopsWithIt) {
    ShellGame game;
    game.StartGame();
    // Comparing the whole list also shows that starting the game plays nothing besides the music.
    EXPECT_EQ(game.audio.played, std::vector<std::string>{"bg loop"});
    game.scene.reset();
    // Searches the list instead of comparing it, since other clips may be stopped as the scene
    // closes.
    EXPECT_NE(std::find(game.audio.stopped.begin(), game.audio.stopped.end(), "bg"),
              game.audio.stopped.end());
}

TEST(SoundManager, AShortTapClicksAndADragDoesNot) {
    // A tap counts as a click when the straight-line distance between press and release is below
    // 10 px. The slanted case moves 6 and 8 px, which is exactly 10 and so a drag. The release at
    // (6, 7) without a press is about 9.2 px from the corner and clicks.
    struct Case {
        bool pressed;
        engine::Vector2 down, up;
        bool clicks;
    } cases[] = {
        {true, {500, 800}, {500, 800}, true},
        {true, {500, 800}, {509.9f, 800}, true},
        {true, {500, 800}, {510, 800}, false},  // 10 px is a drag
        {true, {500, 800}, {506, 808}, false},  // 10 px on a slant
        {true, {500, 800}, {900, 300}, false},
        // A release with no press recorded is measured from the screen corner.
        {false, {}, {6, 7}, true},
        {false, {}, {500, 800}, false},
    };
    ShellGame game;
    game.StartGame();
    SoundManager* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y);
        // Drops the music started by StartGame and the click of the previous case, so the
        // comparison sees this case alone.
        game.audio.played.clear();
        if (c.pressed) {
            sound->PointerDown(c.down);
        }
        sound->PointerUp(c.up);
        EXPECT_EQ(game.audio.played,
                  c.clicks ? std::vector<std::string>{"click"} : std::vector<std::string>{});
        // Each release must put the stored position back to ZERO. Without that, a release with no
        // press would be measured from an older press, and the cases would influence one another.
        EXPECT_EQ(sound->LastClickPosition, SoundManager::ZERO);
    }
}

TEST(SoundManager, EachSoundRestartsItsOwnSource) {
    ShellGame game;
    game.StartGame();
    // Forgets what the start of the game recorded, leaving just the seven calls below.
    game.audio.played.clear();
    game.audio.stopped.clear();
    SoundManager::PlayPlant();
    SoundManager::PlayWater();
    SoundManager::PlayTool();
    SoundManager::PlayMachine();
    SoundManager::PlayWorkshop();
    SoundManager::PlayLevelUp();
    SoundManager::PlayHarvest();
    const std::vector<std::string> expected{"plant",    "water",   "tool",   "machine",
                                            "workshop", "levelup", "harvest"};
    EXPECT_EQ(game.audio.played, expected);
    // Stopping the clip before playing it makes a repeated sound begin again from the start; both
    // lists hold the same names in the same order.
    EXPECT_EQ(game.audio.stopped, expected);  // stop, then play
}

TEST(SoundManager, PlaysAreHarmlessWithoutASoundManagerOrSpeakers) {
    // Instance is static, so when all tests share one process this holds only if closing the
    // earlier scenes cleared it.
    ASSERT_EQ(SoundManager::Instance, nullptr);
    SoundManager::PlayClick();
    SoundManager::PlayBG();

    TestWorld world;  // no audio service at all
    auto scene = world.NewScene();
    BuildMainScene(*scene);
    scene->RunFrame(1 / 60.f);
    SoundManager::PlayLevelUp();
    // The point is about 1.4 px from the corner, so this counts as a click and goes all the way to
    // playing a sound with no audio service behind it.
    SoundManager::Instance->PointerUp({1, 1});
}

TEST(SdlAudio, WithoutADeviceTheGameIsSilentAndSaysSoOnce) {
    // Has to be set before SdlAudio is constructed. Naming a driver that does not exist makes
    // opening the device fail on a machine with speakers too.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The inner block destroys the audio object while the log is still captured, so the
        // one-line check at the end covers shutdown as well.
        engine::SdlAudio audio;
        EXPECT_FALSE(audio.available());
        EXPECT_EQ(audio.LoadClip(fs::path(VERDANIA_ASSETS_DIR) / "sounds" / "click.wav"),
                  std::nullopt);
        // No clip was loaded, so 0 is not a valid id here; without a device both calls have to
        // ignore it.
        audio.Play(0, false);
        audio.Stop(0);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(log.text().find("no audio device, the game runs silently"), std::string::npos);
    // One newline in total: the load, play and stop calls above must not add a message of their
    // own.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
}

TEST(SdlAudio, LoadsEveryBundledSoundOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that makes no sound
    engine::SdlAudio audio;
    // The driver is chosen during construction, so the variable can be cleared at once and does
    // not leak into later tests, even when this one is skipped.
    unsetenv("SDL_AUDIODRIVER");
    if (!audio.available()) {
        GTEST_SKIP() << "SDL's dummy audio driver is not available in this SDL build";
    }
    const fs::path sounds = fs::path(VERDANIA_ASSETS_DIR) / "sounds";
    for (const char* name :
         {"click", "bg", "workshop", "machine", "plant", "tool", "water", "levelup", "harvest"}) {
        SCOPED_TRACE(name);
        auto clip = audio.LoadClip(sounds / (std::string(name) + ".wav"));
        ASSERT_TRUE(clip.has_value());
        // A second load of the same file must return the id of the first, so the sound is held
        // once.
        EXPECT_EQ(audio.LoadClip(sounds / (std::string(name) + ".wav")), clip);
        audio.Play(*clip, false);
        // Starts the clip again while it may still be playing, this time looping, and then stops
        // it.
        audio.Play(*clip, true);
        audio.Stop(*clip);
    }
    // Capture begins after the bundled sounds, so the text searched belongs to the missing file.
    LogCapture log;
    EXPECT_EQ(audio.LoadClip(sounds / "missing.wav"), std::nullopt);
    EXPECT_NE(log.text().find("missing.wav could not be loaded"), std::string::npos);
}

// --- Rating prompt -------------------------------------------------------------------------

TEST(RateUs, ALevelFourPlayerIsAskedSixtySecondsAfterTheGameSceneStarts) {
    ShellGame game;
    game.SaveExperienceLevel(4);
    game.StartGame();
    ASSERT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), 4);
    // The popup is built with the scene but starts hidden, so it is present and inactive until the
    // delay has passed.
    ASSERT_NE(game.RatePopup(), nullptr);
    EXPECT_FALSE(game.RatePopupShown());
    // 59.5 seconds is 119 half-second frames. Even with the 1/60 second frame of StartGame added,
    // the total is about 59.52 and still short of 60; the next half second crosses the limit.
    game.Play(59.5);
    EXPECT_FALSE(game.RatePopupShown());
    game.Play(0.5);
    EXPECT_TRUE(game.RatePopupShown());
}

TEST(RateUs, AnswersCloseThePopupAndOnlyGoodOnesOpenTheStorePage) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(testing::Message() << stars << " stars");
        // A fresh game for each answer, because an answer is saved and would keep the popup away
        // in the next round.
        ShellGame game;
        game.SaveExperienceLevel(4);
        game.StartGame();
        game.Play(60);
        ASSERT_TRUE(game.RatePopupShown());
        game.PressStar(stars);
        EXPECT_FALSE(game.RatePopupShown());
        // One and two stars leave the browser alone, while three, four and five open the store
        // page exactly once.
        EXPECT_EQ(game.browser.opened,
                  stars > 2 ? std::vector<std::string>{STORE_PAGE} : std::vector<std::string>{});
        // The presence of this key is what a later start goes by; the "already rated" case further
        // down sets it by hand.
        EXPECT_TRUE(game.world.store->HasKey("rated"));
        EXPECT_EQ(game.world.store->GetString("rated", "absent"), "");

        // Never again: at the next start the rating object is gone.
        game.StartGame();
        EXPECT_EQ(game.scene->Find("RateUs"), nullptr);
        EXPECT_EQ(RateUs::Instance, nullptr);
        // Runs past the sixty-second mark with the object gone, so a timer left over from the
        // first start would come to light here.
        game.Play(61);
    }
}

TEST(RateUs, IsNotShownWhenItsConditionsFail) {
    // Each case breaks one condition and meets the others; level 3 is one short of the level 4
    // that is enough above. objectKept tells two outcomes apart: a missing store page or an
    // earlier rating removes the object at the start, whereas the level and scene checks only keep
    // the popup hidden.
    struct Case {
        const char* why;
        int level;
        int activeScene;
        const char* storePage;
        bool rated;
        bool objectKept;
    } cases[] = {
        {"level 3", 3, 1, STORE_PAGE, false, true},
        {"the start scene is active", 5, 0, STORE_PAGE, false, true},
        {"no store page configured", 5, 1, "", false, false},
        {"already rated", 5, 1, STORE_PAGE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShellGame game;
        game.SaveExperienceLevel(c.level);
        // Replaces the address set by the ShellGame constructor and must come before StartGame,
        // where the object decides whether to stay.
        game.world.services.settings.Set(GameSettings::STORE_PAGE, c.storePage);
        if (c.rated) {
            game.world.store->SetString("rated", "");
        }
        game.StartGame(c.activeScene);
        ASSERT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), c.level);
        EXPECT_EQ(game.scene->Find("RateUs") != nullptr, c.objectKept);
        // Twice the sixty-second delay, so a popup that is merely late would be caught too.
        game.Play(120);
        EXPECT_FALSE(game.RatePopupShown());
        // The check is made once: a later scene change does not ask again.
        game.world.services.activeSceneIndex = 1;
        game.world.services.activeSceneChanged.Invoke();
        game.Play(120);
        EXPECT_FALSE(game.RatePopupShown());
        EXPECT_TRUE(game.browser.opened.empty());
    }
}

TEST(RateUs, StopsListeningWhenTheSceneCloses) {
    ShellGame game;
    // Builds the scene without StartGame and runs no frame, which shows that the listener is
    // registered by the build itself.
    game.scene = game.world.NewScene();
    BuildMainScene(*game.scene);
    EXPECT_EQ(game.world.services.activeSceneChanged.Count(), 1u);
    game.scene.reset();  // the services outlive the scene: no listener may point into it
    EXPECT_EQ(game.world.services.activeSceneChanged.Count(), 0u);
}

// --- Opening addresses ---------------------------------------------------------------------

TEST(UrlOpener, OpensOnlyHttpsAddressesAndTheGamesOwnPages) {
    TempDir dir;
    const fs::path assets = dir.path() / "assets";
    dir.Write("assets/privacy.html", "<html></html>");
    dir.Write("assets/docs/help page.html", "<html></html>");
    // This file really exists outside the assets folder, so the cases that lead to it are refused
    // for their location and not because nothing is there.
    dir.Write("secret.html", "<html></html>");
    fs::create_symlink(dir.path() / "secret.html", assets / "link.html");
    // An absolute path begins with a slash, so the address has three slashes and an empty host;
    // the case with "localhost" shows that a named host is refused.
    const std::string assetsUrl = "file://" + assets.string();
    // For https the scheme may be in either case, but a host must follow and spaces or line breaks
    // are refused. For file addresses the fragment is ignored, %2e is decoded to a dot and links
    // are resolved before the location is judged, so the target must be an existing page inside
    // the folder.
    struct Case {
        std::string url;
        bool openable;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {STORE_PAGE, true},
        {"https://", false},
        {"https:///path", false},
        {"http://example.org", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"privacy.html", false},
        {"/etc/passwd", false},
        {"--help", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {assetsUrl + "/privacy.html", true},
        {assetsUrl + "/privacy.html#contact", true},
        {engine::FileUrl(assets / "docs" / "help page.html"), true},
        {assetsUrl + "/missing.html", false},
        {assetsUrl + "/docs", false},  // a folder, not a page
        {assetsUrl + "/../secret.html", false},
        {assetsUrl + "/%2e%2e/secret.html", false},
        {assetsUrl + "/link.html", false},  // a link that leads out of the folder
        {"file://" + dir.path().string() + "/secret.html", false},
        {"file://localhost" + assets.string() + "/privacy.html", false},
        {"file:privacy.html", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsOpenableUrl(c.url, assets), c.openable) << c.url;
    }
    // The same address was accepted in the table; with no assets folder given, no file counts as
    // the game's own.
    EXPECT_FALSE(engine::IsOpenableUrl(assetsUrl + "/privacy.html", fs::path()));
}

TEST(UrlOpener, HandsTheAddressOverAsOneArgumentWithNoShell) {
    TempDir dir;
    const fs::path record = dir.path() / "arguments";
    // The script writes its argument count and first argument to a temporary name and then renames
    // it. The record therefore appears complete, and the waiting loop cannot read half of it.
    const fs::path opener =
        dir.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.string() +
                                   ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                                   record.string() + "\"\n");
    // A file written through a stream has no execute permission, and the opener could not be
    // started without it.
    fs::permissions(opener, fs::perms::owner_all);
    engine::SystemUrlOpener urls(dir.path(), opener.string());
    // Full of characters a shell would act on. ${IFS} would expand to white space there, which
    // avoids a literal space that the address check refuses; a shell would run touch and create
    // the file "pwned".
    const std::string url = "https://example.org/?a=1&b=$(touch${IFS}" +
                            (dir.path() / "pwned").string() + ")&c=`false`;d=|e>f";
    ASSERT_TRUE(urls.Open(url));
    // The opener may still be running when Open returns, so this waits up to 500 times 10 ms, five
    // seconds in all.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::stringstream seen;
    seen << in.rdbuf();
    // The count 1 shows that the address was not split, and the second line that it arrived
    // unchanged.
    EXPECT_EQ(seen.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(UrlOpener, RefusalsAndFailuresAreLogged) {
    TempDir dir;
    LogCapture log;
    // "true" would start and succeed, so a false result can only come from the check of the
    // address.
    engine::SystemUrlOpener urls(dir.path(), "true");
    EXPECT_FALSE(urls.Open("http://example.org"));
    EXPECT_NE(log.text().find("refused to open \"http://example.org\""), std::string::npos);

    // Here the address is acceptable and the program is missing, so the failure comes from
    // starting it. Open has to report that in its return value as well as in the log.
    engine::SystemUrlOpener missing(dir.path(), (dir.path() / "no-such-opener").string());
    EXPECT_FALSE(missing.Open("https://example.org"));
    EXPECT_NE(log.text().find("error caught: could not start"), std::string::npos);
}

// --- Reminders -----------------------------------------------------------------------------

class Reminders : public ::testing::Test {
  protected:
    TestWorld world;
    RecordingNotifier notifier{world.clock};

    // The due time counts from the clock's present time, so the same call made after an Advance
    // gives a later reminder.
    engine::Reminder At(double secondsFromNow, std::string title) const {
        return {NotificationManager::ChannelID, std::move(title), "Your Tomato has grown.",
                world.clock.Now().AddSeconds(secondsFromNow)};
    }
};

TEST_F(Reminders, AReminderIsShownOnceWhenItFallsDue) {
    engine::ReminderQueue queue(*world.store, world.clock, notifier);
    // Reminders carry the channel's id; registering the channel lets the queue pass on its name,
    // "Default Channel", when it shows them.
    queue.RegisterChannel(NotificationManager::DefaultChannel());
    const engine::DateTime start = world.clock.Now();
    queue.Schedule(At(120, "Later"));
    queue.Schedule(At(90, "Sooner"));
    world.clock.Advance(89);
    queue.Poll();
    EXPECT_TRUE(notifier.shown.empty());
    // 89 + 31 = 120 seconds, so both are now due, the later one exactly on time: a reminder is
    // shown once the clock reaches its time, not only after it.
    world.clock.Advance(31);
    queue.Poll();
    // A second poll at the same time must add nothing; the count below stays at two.
    queue.Poll();
    ASSERT_EQ(notifier.shown.size(), 2u);
    EXPECT_EQ(notifier.shown[0].title, "Sooner");  // due order, whatever the order of scheduling
    EXPECT_EQ(notifier.shown[1].title, "Later");
    EXPECT_EQ(notifier.shown[0].channel, "Default Channel");
    EXPECT_EQ(notifier.shown[0].text, "Your Tomato has grown.");
    EXPECT_EQ(notifier.shown[1].at, start.AddSeconds(120));
    // The key is removed with the last reminder, not left behind holding an empty list.
    EXPECT_FALSE(world.store->HasKey(engine::ReminderQueue::KEY_REMINDERS));
}

TEST_F(Reminders, WaitingRemindersOutlastARestart) {
    {
        // The block ends this queue's life, as closing the game would. No channel is registered in
        // this test, and the reminder is shown all the same.
        engine::ReminderQueue queue(*world.store, world.clock, notifier);
        queue.Schedule(At(600, "Bread"));
    }
    world.clock.Advance(300);  // closed for five minutes
    engine::ReminderQueue queue(*world.store, world.clock, notifier);
    ASSERT_EQ(queue.pending().size(), 1u);
    world.clock.Advance(300);
    queue.Poll();
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].title, "Bread");
}

TEST_F(Reminders, OneThatFellDueWhileTheGameWasClosedIsDropped) {
    {
        engine::ReminderQueue queue(*world.store, world.clock, notifier);
        // Due at 60 seconds while the clock stands at 120 on the restart. A running queue shows an
        // overdue reminder late, as "Sooner" above, but one already overdue when the queue is
        // restored is discarded.
        queue.Schedule(At(60, "Missed"));
        queue.Schedule(At(3600, "Kept"));
    }
    world.clock.Advance(120);
    engine::ReminderQueue queue(*world.store, world.clock, notifier);
    queue.Poll();
    EXPECT_TRUE(notifier.shown.empty());
    ASSERT_EQ(queue.pending().size(), 1u);
    EXPECT_EQ(queue.pending()[0].title, "Kept");
    // The drop is stored too: the next start does not find it again.
    engine::ReminderQueue again(*world.store, world.clock, notifier);
    EXPECT_EQ(again.pending().size(), 1u);
}

TEST_F(Reminders, UnreadableStoredRemindersAreDroppedAndTheRestKept) {
    // The stored time is in milliseconds. It lies a minute ahead, so the good entry is not dropped
    // as overdue.
    const int64_t later = world.clock.Now().AddSeconds(60).ticksMs;
    // One good entry and three bad ones: an object with a number as title and other fields
    // missing, a bare text, and one whose time is a text. Each is judged separately, hence the 3
    // in the log.
    world.store->SetString(
        engine::ReminderQueue::KEY_REMINDERS,
        R"([{"channel":"channel_id","title":"Ok","text":"t","at":)" + std::to_string(later) +
            R"(}, {"title":3}, "x", {"channel":"c","title":"t","text":"t","at":"soon"}])");
    LogCapture log;
    engine::ReminderQueue queue(*world.store, world.clock, notifier);
    ASSERT_EQ(queue.pending().size(), 1u);
    EXPECT_NE(log.text().find("3 stored reminders could not be read"), std::string::npos);

    // When the whole value cannot be parsed there is nothing to rescue, so the key is deleted and
    // the next start begins with an empty queue.
    world.store->SetString(engine::ReminderQueue::KEY_REMINDERS, "not json");
    engine::ReminderQueue broken(*world.store, world.clock, notifier);
    EXPECT_TRUE(broken.pending().empty());
    EXPECT_FALSE(world.store->HasKey(engine::ReminderQueue::KEY_REMINDERS));
}

TEST(NotificationManager, AProductOfNinetySecondsIsAnnouncedNinetySecondsLater) {
    ShellGame game;
    game.StartGame();
    auto& host = game.scene->CreateObject("SettingsHost");
    NotificationManager::Initialize(host);
    // Taken after StartGame, whose first frame does not move the clock, so the delay is measured
    // from here.
    const engine::DateTime start = game.world.clock.Now();
    // The delay is in milliseconds: 90000 is 90 seconds, reached by 89.5 and one more half-second
    // frame.
    NotificationManager::ShowNotificationAfter(Enums::NotificationType::ProductReady, 90000,
                                               "Bread", "Bread finished producing.");
    game.Play(89.5);
    EXPECT_TRUE(game.notifier.shown.empty());
    game.Play(0.5);  // the game's frames poll the reminders
    ASSERT_EQ(game.notifier.shown.size(), 1u);
    EXPECT_EQ(game.notifier.shown[0].channel, "Default Channel");
    EXPECT_EQ(game.notifier.shown[0].title, "Bread");
    EXPECT_EQ(game.notifier.shown[0].text, "Bread finished producing.");
    EXPECT_EQ(game.notifier.shown[0].at, start.AddSeconds(90));

    // With the game in the background no frames run; the app's loop polls on its own.
    NotificationManager::ShowNotificationAfter(Enums::NotificationType::GrowableMatured, 90000,
                                               "Tomato", "Your Tomato has grown.");
    // Advances the clock without running a frame, so only the direct Poll below can deliver the
    // second reminder.
    game.world.clock.Advance(90);
    game.reminders->Poll();
    EXPECT_EQ(game.notifier.shown.size(), 2u);
}

TEST(NotificationManager, RegistersTheGamesChannel) {
    const engine::NotificationChannel channel = NotificationManager::DefaultChannel();
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, engine::NotificationChannel::Importance::Default);
    EXPECT_FALSE(channel.canBypassDoNotDisturb || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPatternMs.empty());
    EXPECT_EQ(channel.lockScreenVisibility,
              engine::NotificationChannel::LockScreenVisibility::Private);
}

TEST(NotificationManager, WithoutANotificationServiceNothingIsScheduled) {
    TestWorld world;  // its services lend no notification service
    auto scene = world.NewScene();
    BuildMainScene(*scene);
    scene->RunFrame(1 / 60.f);
    NotificationManager::Initialize(scene->CreateObject("SettingsHost"));
    // Snapshot taken after the scene has settled, so a key added by the call below shows up as a
    // difference.
    const std::vector<std::string> keys = world.store->Keys();
    LogCapture log;
    NotificationManager::ShowNotificationAfter(Enums::NotificationType::OrderCompleted, 1000, "t",
                                               "c");
    // Two seconds is past the 1000 ms delay, so a reminder kept somewhere would have come due by
    // now.
    world.clock.Advance(2);
    scene->RunFrame(2);
    EXPECT_EQ(world.store->Keys(), keys) << "no reminder is kept for later either";
    EXPECT_FALSE(world.store->HasKey(engine::ReminderQueue::KEY_REMINDERS));
    EXPECT_EQ(log.text().find("error"), std::string::npos) << log.text();
}

// --- Settings ------------------------------------------------------------------------------

class SettingsFiles : public ::testing::Test {
  protected:
    TempDir dir;
    // Built from dir, so it must be declared after it. The folder is not created: defaults are put
    // together as addresses without looking at the files.
    fs::path assets = dir.path() / "assets";
    // Collects the loader's reports over the whole test; loops clear it before each case.
    std::ostringstream errors;

    engine::Settings Load(const engine::Settings& flags = {}) {
        return GameSettings::Load(assets, dir.path(), flags, errors);
    }
};

TEST_F(SettingsFiles, DefaultsWorkOffline) {
    // No settings.json has been written at this point, and a missing file is not reported as an
    // error.
    engine::Settings settings = Load();
    EXPECT_EQ(settings.Get(GameSettings::PRIVACY_POLICY), engine::FileUrl(assets / "privacy.html"));
    EXPECT_EQ(settings.Get(GameSettings::VIDEO_URL),
              engine::FileUrl(assets / "video" / "opening.mp4"));
    EXPECT_EQ(settings.Get(GameSettings::LOG_ENDPOINT), "");
    EXPECT_EQ(settings.Get(GameSettings::STORE_PAGE), "");
    EXPECT_EQ(errors.str(), "");
    // The bundled privacy page is one the game may open.
    const fs::path bundled = VERDANIA_ASSETS_DIR;
    EXPECT_TRUE(engine::IsOpenableUrl(
        GameSettings::Defaults(bundled).Get(GameSettings::PRIVACY_POLICY), bundled));
}

TEST_F(SettingsFiles, TheFileOverridesDefaultsAndFlagsOverrideTheFile) {
    dir.Write(
        "settings.json",
        R"({"store-page": "https://file.example/store", "log-endpoint": "https://logs.example"})");
    engine::Settings flags;
    // SettingForFlag returns an optional, and dereferencing it relies on the flag being a known
    // one.
    flags.Set(*GameSettings::SettingForFlag("--store-page"), "https://flag.example/store");
    engine::Settings settings = Load(flags);
    // One value from each layer: the flag beats the file for the store page, the file beats the
    // default for the log endpoint, and the privacy page keeps its default.
    EXPECT_EQ(settings.Get(GameSettings::STORE_PAGE), "https://flag.example/store");
    EXPECT_EQ(settings.Get(GameSettings::LOG_ENDPOINT), "https://logs.example");
    EXPECT_EQ(settings.Get(GameSettings::PRIVACY_POLICY), engine::FileUrl(assets / "privacy.html"));
    EXPECT_EQ(errors.str(), "");
}

TEST_F(SettingsFiles, AMalformedFileIsReportedInOneLineAndTheDefaultsApply) {
    // A bad file is rejected as a whole: the last case has a valid store page next to an unknown
    // name, and the store page is still not taken over.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"store-page": "https://a.example")", "not valid JSON"},
        {R"(["https://a.example"])", "one JSON object of texts"},
        {R"({"store-page": 5})", "\"store-page\" must be a text"},
        {R"({"store-page": "https://a.example", "storepage": "x"})",
         "\"storepage\" is not a setting"},
    };
    engine::Settings flags;
    // Flags do not depend on the file, so this value has to survive every case.
    flags.Set(GameSettings::LOG_ENDPOINT, "https://flag.example");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        errors.str("");
        dir.Write("settings.json", c.text);
        engine::Settings settings = Load(flags);
        EXPECT_EQ(settings.Get(GameSettings::STORE_PAGE), "");
        EXPECT_EQ(settings.Get(GameSettings::LOG_ENDPOINT), "https://flag.example");
        const std::string line = errors.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find("settings.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(SettingsFiles, OnlyASmallRegularFileIsReadAndAnythingElseSaysWhatItIs) {
    const fs::path file = dir.path() / "settings.json";
    // The kind of file must be checked before reading. Opening a pipe with no writer would block
    // and /dev/zero has no end, so a loader that simply read them would hang the test. Links are
    // followed first, which is why one is reported as a device.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a directory", [&] { fs::create_directory(file); }, "it is a directory"},
        {"a named pipe", [&] { mkfifo(file.c_str(), 0600); }, "it is a named pipe"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "it is a device"},
        {"a dangling link", [&] { fs::create_symlink(dir.path() / "gone", file); },
         "it cannot be read"},
        {"a huge file",
         [&] {
             // Well-formed JSON of 70018 bytes, so its size is the only reason to refuse it.
             dir.Write("settings.json", "{\"store-page\": \"" + std::string(70000, 'x') + "\"}");
         },
         "it is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a directory, a pipe or a link under this name, and the
        // next could not be created over it.
        fs::remove_all(file);
        c.make();
        errors.str("");
        const engine::Settings settings = Load();
        EXPECT_EQ(settings.Get(GameSettings::STORE_PAGE), "");
        EXPECT_NE(errors.str().find(c.reason), std::string::npos) << errors.str();
    }
    fs::remove_all(file);
}

TEST(GameSettings, FlagsNameTheirSettings) {
    EXPECT_EQ(GameSettings::SettingForFlag("--store-page"), GameSettings::STORE_PAGE);
    EXPECT_EQ(GameSettings::SettingForFlag("--privacy-policy"), GameSettings::PRIVACY_POLICY);
    EXPECT_EQ(GameSettings::SettingForFlag("--log-endpoint"), GameSettings::LOG_ENDPOINT);
    EXPECT_EQ(GameSettings::SettingForFlag("--video-url"), GameSettings::VIDEO_URL);
    // A flag that names no setting gives nullopt, and so does a setting's name without the leading
    // dashes.
    EXPECT_EQ(GameSettings::SettingForFlag("--data-dir"), std::nullopt);
    EXPECT_EQ(GameSettings::SettingForFlag("store-page"), std::nullopt);
}

// --- Adverts -------------------------------------------------------------------------------

TEST(AdManager, NoAdvertIsEverAvailable) {
    TestWorld world;
    auto scene = world.NewScene();
    BuildMainScene(*scene);
    scene->RunFrame(1 / 60.f);
    AdManager* ads = AdManager::Instance;
    ASSERT_NE(ads, nullptr);
    bool rewarded = false;
    ads->LoadRewarded();
    // The return value says that no advert was shown, and the callback must then stay uncalled, so
    // no reward is given.
    EXPECT_FALSE(ads->ShowRewardAd([&rewarded] { rewarded = true; }));
    EXPECT_FALSE(ads->ShowOffer());
    ads->LoadVideo();
    EXPECT_FALSE(ads->ShowVideo());
    ads->LoadStatic();
    EXPECT_FALSE(ads->ShowStatic());
    ads->ShowBanner(AdManager::BannerPosition::Bottom);
    ads->HideBanner();
    // Runs one more second so that a callback put off to a later frame would be noticed by the
    // last check.
    scene->RunFrame(1);
    EXPECT_FALSE(rewarded);
}

}  // namespace
