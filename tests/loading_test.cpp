// The loading scene: the privacy popup of a first start, the opening video's download and
// playback, and the game scene's load, with doubles for the network, the video and the loader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "content/LoadingScene.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "platform/UrlOpener.h"
#include "platform/VideoPlayer.h"
#include "platform/VideoScreen.h"
#include "shell/GameSettings.h"
#include "shell/Loading.h"

namespace fs = std::filesystem;

namespace {

/// A download the test moves by hand.
class ScriptedRequest : public engine::HttpRequest {
  public:
    bool done = false;
    bool network = false;
    bool http = false;
    float progress = 0;
    std::vector<uint8_t> body;
    std::string why;

    // The time-out argument is ignored and nothing moves by itself: the request finishes only when
    // a test sets `done`, so a test can hold a download at any point for as many frames as it
    // likes.
    bool Update(int) override { return done; }
    bool isDone() const override { return done; }
    float downloadProgress() const override { return progress; }
    bool networkError() const override { return network; }
    bool httpError() const override { return http; }
    const std::string& error() const override { return why; }
    const std::vector<uint8_t>& data() const override { return body; }
};

// Hands each caller a ScriptedRequest and notes the URL. The caller owns the request; `last` is a
// plain pointer to the newest one, valid only while that caller keeps it alive.
class ScriptedHttp : public engine::HttpClient {
  public:
    std::vector<std::string> gets;
    ScriptedRequest* last = nullptr;

    std::unique_ptr<engine::HttpRequest> Get(const std::string& url,
                                             const engine::HttpLimits&) override {
        gets.push_back(url);
        auto request = std::make_unique<ScriptedRequest>();
        last = request.get();
        return request;
    }
    std::unique_ptr<engine::HttpRequest> PostForm(
        const std::string&, const std::vector<std::pair<std::string, std::string>>&,
        const engine::HttpLimits&) override {
        // ADD_FAILURE marks the test as failed but lets it run on, so a request still has to be
        // returned. Going through Get also adds an empty URL to `gets`.
        ADD_FAILURE() << "the loading scene posts nothing";
        return Get("", {});
    }
};

/// A video that is prepared when the file holds "video" and ends when the test says.
class ScriptedVideo : public engine::VideoPlayer {
  public:
    explicit ScriptedVideo(bool& ended) : ended_(ended) {}
    bool Prepare(const fs::path& file) override {
        std::ifstream in(file);
        // A missing or empty file leaves `text` empty, so it counts as not prepared, just as a
        // file with other content does.
        std::string text;
        in >> text;
        prepared_ = text == "video";
        return prepared_;
    }
    bool isPrepared() const override { return prepared_; }
    const std::string& error() const override { return error_; }
    void Advance(double) override {}
    bool reachedEnd() const override { return ended_; }
    std::shared_ptr<const engine::VideoFrame> frame() const override { return nullptr; }
    const engine::AudioTrack* audio() const override { return nullptr; }
    double duration() const override { return 6; }

  private:
    // A reference to the fixture's flag: the player is made inside the loading code, and the test
    // can still end the video afterwards by setting its own variable.
    bool& ended_;
    bool prepared_ = false;
    std::string error_ = "not a video";
};

// Records what was asked for and loads nothing. The load never reports itself done, so the loading
// scene stays in place to be examined after the request.
class RecordingLoader : public engine::SceneLoader {
  public:
    struct Load : engine::SceneLoad {
        float value = 0;
        float progress() const override { return value; }
        bool isDone() const override { return false; }
    };
    std::vector<std::pair<int, Pace>> loads;
    // One object serves every request, so a progress value set by a test shows in whichever load
    // the scene is following.
    std::shared_ptr<Load> load = std::make_shared<Load>();

    std::shared_ptr<const engine::SceneLoad> LoadSceneAsync(int index, Pace pace) override {
        loads.emplace_back(index, pace);
        return load;
    }
};

class RecordingOpener : public engine::UrlOpener {
  public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Wires the doubles into a TestWorld and gives each test its own temporary folder. The services
// hold plain pointers to the doubles, so the scene that uses them must go first, which the
// destructor sees to.
class LoadingTest : public ::testing::Test {
  protected:
    LoadingTest() : dir(MakeFolder()) {
        world.services.dataDir = dir;
        world.services.http = &http;
        world.services.sceneLoader = &loader;
        world.services.urlOpener = &opener;
        world.services.settings.Set(GameSettings::VIDEO_URL, "https://media.example/opening.mp4");
        world.services.settings.Set(GameSettings::PRIVACY_POLICY, "file:///game/privacy.html");
        world.services.makeVideoPlayer = [this] { return std::make_unique<ScriptedVideo>(ended); };
    }
    ~LoadingTest() override {
        // The scene goes before its folder is deleted and before the doubles, which as members are
        // destroyed only after this body.
        scene.reset();
        fs::remove_all(dir);
    }
    static fs::path MakeFolder() {
        std::string pattern = fs::temp_directory_path() / "verdania-loading-XXXXXX";
        // mkdtemp fills in the X's inside `pattern` itself and returns a pointer to it; the
        // conversion to a path copies the text before the string goes.
        return mkdtemp(pattern.data());
    }

    /// Builds the loading scene and starts it, as the app does before its first frame.
    Loading& Start() {
        // A second call replaces the earlier scene, so a Loading reference from the previous call
        // must not be used after it.
        scene = world.NewScene();
        BuildLoadingScene(*scene);
        scene->StartPending();
        return *scene->FindObjectOfType<Loading>(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Half a second per frame, so two frames make one second for anything that moves at a
            // rate per second.
            scene->RunFrame(0.5f);
        }
    }
    bool Shown(const char* path) const { return scene->Find(path)->activeInHierarchy(); }
    fs::path Video() const { return dir / "opening.mp4"; }
    engine::PreferenceStore& store() { return *world.store; }

    fs::path dir;
    TestWorld world;
    ScriptedHttp http;
    RecordingLoader loader;
    RecordingOpener opener;
    bool ended = false;
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(LoadingTest, OnlyAnAcceptedPolicyWithTheVideoSeenGoesStraightToTheGame) {
    struct Case {
        // No value means the key is absent, as on a first start. Of the stored values tried, 1
        // alone counts as accepted: 0 and 2 bring the popup back even when the video has been
        // seen.
        std::optional<int> ppl;
        bool videoSeen;
        bool popup;
    };
    for (const Case& c : {Case{std::nullopt, false, true}, Case{0, true, true}, Case{2, true, true},
                          Case{1, true, false}}) {
        SCOPED_TRACE(c.ppl.value_or(-1));
        // The store outlives each scene, so keys left by one case would decide the next.
        store().DeleteKey("ppl");
        store().DeleteKey("video");
        loader.loads.clear();
        if (c.ppl) {
            store().SetInt("ppl", *c.ppl);
        }
        if (c.videoSeen) {
            store().SetString("video", "0");
        }
        Start();
        EXPECT_EQ(Shown("Loading/PrivacyPolicyPopup"), c.popup);
        if (c.popup) {
            EXPECT_TRUE(loader.loads.empty());
        } else {
            // Only the splash is on show: the game scene is built whole before the next frame.
            EXPECT_EQ(loader.loads, (std::vector<std::pair<int, engine::SceneLoader::Pace>>{
                                        {1, engine::SceneLoader::Pace::AtOnce}}));
        }
        EXPECT_TRUE(http.gets.empty()) << "nothing is downloaded before the popup is answered";
    }
    EXPECT_TRUE(world.services.keepScreenAwake);
}

TEST_F(LoadingTest, AcceptingAndPlayingDownloadsTheVideoOnceWholeThenPlaysIt) {
    Loading& loading = Start();
    // Invokes the button's own event rather than calling Loading, so the link between the button
    // and its handler is tested too.
    scene->Find("Loading/PrivacyPolicyPopup/Panel/PlayVideo")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    EXPECT_EQ(store().GetInt("ppl"), 1);
    EXPECT_FALSE(Shown("Loading/PrivacyPolicyPopup"));
    ASSERT_EQ(http.gets, std::vector<std::string>{"https://media.example/opening.mp4"});
    EXPECT_TRUE(Shown("Loading/InitializingText"));

    // The bar starts at the download's progress, then follows it by at most 0.1 a second.
    EXPECT_FLOAT_EQ(loading.Pivot.x, 1);
    http.last->progress = 0.5f;
    Frames(3);
    // The pivot runs from 1 when empty towards 0 when full. Three frames are 1.5 s, at 0.1 a
    // second 0.15, so 1 - 0.15 = 0.85, although the download already stands at 0.5.
    EXPECT_NEAR(loading.Pivot.x, 0.85f, 1e-5);
    EXPECT_FLOAT_EQ(loading.LoadingBar->pivot.x, loading.Pivot.x);
    EXPECT_FLOAT_EQ(loading.DownloadProgress(), 0.5f);
    EXPECT_FALSE(fs::exists(Video())) << "nothing is written before the download is whole";

    // These bytes spell the one word ScriptedVideo accepts, so the saved file can be prepared and
    // played.
    http.last->body = {'v', 'i', 'd', 'e', 'o'};
    http.last->done = true;
    Frames(1);
    ASSERT_TRUE(fs::exists(Video()));
    EXPECT_EQ(fs::status(Video()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Counts the folder's entries: exactly one may remain, the video itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    EXPECT_TRUE(loading.player->isPlaying());
    EXPECT_TRUE(Shown("Loading/overlay"));
    EXPECT_TRUE(Shown("Loading/videoPauseOverlay/Skip"));
    // The key is written as playback starts, not when it ends. The fallback "missing" tells an
    // absent key from a stored "0".
    EXPECT_EQ(store().GetString("video", "missing"), "0");
    EXPECT_TRUE(loader.loads.empty());

    // The end of the video loads the game scene, spread over frames under the bar.
    ended = true;
    Frames(1);
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0].second, engine::SceneLoader::Pace::Spread);
    EXPECT_FALSE(Shown("Loading/overlay"));
    loader.load->value = 0.6f;
    Frames(1);
    // 1 - 0.6 = 0.4, reached in a single half-second frame: the limit of 0.1 a second, which would
    // allow 0.05, does not hold back the bar here.
    EXPECT_FLOAT_EQ(loading.Pivot.x, 0.4f);
}

TEST_F(LoadingTest, AFailedDownloadSaysSoAndLeavesNothingForTheNextStart) {
    for (bool network : {true, false}) {
        SCOPED_TRACE(network ? "no network" : "an HTTP error");
        // An acceptance stored in the first round would change how the second one starts.
        store().DeleteKey("ppl");
        Loading& loading = Start();
        loading.PlayVideo();
        // A failed request is also a finished one, so `done` is set together with one of the two
        // error flags; `done` alone must not be taken for success.
        http.last->done = true;
        (network ? http.last->network : http.last->http) = true;
        Frames(3);
        EXPECT_EQ(loading.InitializingText->text,
                  "AN ERROR OCCURED!\nCHECK YOUR INTERNET AND RESTART THE GAME.");
        EXPECT_TRUE(Shown("Loading/InitializingText"));
        EXPECT_FALSE(fs::exists(Video()));
        EXPECT_FALSE(store().HasKey("video"));
        EXPECT_TRUE(loader.loads.empty()) << "the game waits for a restart";
    }
}

TEST_F(LoadingTest, ACachedVideoPlaysWithoutADownload) {
    store().SetInt("ppl", 1);
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // scene looks for it.
    std::ofstream(Video()) << "video";
    Loading& loading = Start();
    EXPECT_TRUE(http.gets.empty());
    EXPECT_TRUE(loading.player->isPlaying());
    EXPECT_TRUE(store().HasKey("video"));
}

TEST_F(LoadingTest, ACachedFileThatIsNoVideoIsDeletedAndTheGameLoads) {
    store().SetInt("ppl", 1);
    std::ofstream(Video()) << "garbage";
    // No frame is run: the file is tried, deleted and given up for the game within the start
    // itself.
    Start();
    EXPECT_FALSE(fs::exists(Video()));
    // Marked as seen even though nothing played; with the policy accepted, that mark sends a later
    // start straight to the game.
    EXPECT_TRUE(store().HasKey("video"));
    EXPECT_EQ(loader.loads.size(), 1u);
}

TEST_F(LoadingTest, ASkipAndTheEndOfTheVideoTogetherLoadTheGameOnce) {
    store().SetInt("ppl", 1);
    for (bool skipFirst : {true, false}) {
        SCOPED_TRACE(skipFirst ? "skip, then the end" : "the end, then a skip");
        // The recorded loads and the end flag belong to the fixture and outlast a scene, so they
        // are reset for the count below to cover one round.
        loader.loads.clear();
        ended = false;
        std::ofstream(Video()) << "video";
        Loading& loading = Start();
        if (skipFirst) {
            loading.Skip();
            loading.LoadLevelAsync();  // the end-of-video handler, a moment late
        } else {
            ended = true;
            Frames(1);
            loading.Skip();
        }
        // Extra frames give a second load the chance to appear before the count is checked.
        Frames(2);
        EXPECT_EQ(loader.loads.size(), 1u);
        EXPECT_EQ(loading.player, nullptr);
        EXPECT_FALSE(Shown("Loading/videoPauseOverlay"));
        EXPECT_FALSE(Shown("Loading/overlay"));
    }
}

TEST_F(LoadingTest, ThePopupLoadsWithoutTheVideoOrOpensThePolicy) {
    Loading& loading = Start();
    loading.VisitPrivacyPolicy();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"file:///game/privacy.html"});
    EXPECT_TRUE(Shown("Loading/PrivacyPolicyPopup")) << "reading the policy accepts nothing";
    EXPECT_FALSE(store().HasKey("ppl"));

    loading.LoadGameplay();
    EXPECT_EQ(store().GetInt("ppl"), 1);
    // Declining the video accepts the policy but does not mark the video as seen.
    EXPECT_FALSE(store().HasKey("video"));
    EXPECT_TRUE(http.gets.empty());
    EXPECT_EQ(loader.loads.size(), 1u);
}

}  // namespace
