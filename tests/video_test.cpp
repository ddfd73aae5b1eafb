// The opening video decoded by FFmpeg as the loading scene plays it: every picture, its size
// and its sound; and a file that is no video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "platform/Scene.h"
#include "platform/VideoPlayer.h"
#include "platform/VideoScreen.h"

namespace fs = std::filesystem;

namespace {

// Drives the video code at two levels against the bundled opening clip. The first test steps a
// bare player by hand and counts pictures through their serial numbers, the second lets a scene's
// frames move a screen component, and the third feeds the player a text file. In each case Prepare
// has to come first, since the later checks rest on its result.
const fs::path kVideo = fs::path(VERDANIA_ASSETS_DIR) / "video" / "opening.mp4";

TEST(Video, TheOpeningVideoDecodesPictureByPictureWithItsSound) {
    EXPECT_LT(fs::file_size(kVideo), 1u << 20);
    auto player = engine::MakeFfmpegVideoPlayer();
    ASSERT_TRUE(player->Prepare(kVideo)) << player->error();
    EXPECT_NEAR(player->duration(), 6.25, 0.1);
    ASSERT_NE(player->frame(), nullptr) << "the first picture shows once prepared";

    // Starts at 1 because the first picture is already there after Prepare, before any Advance.
    int pictures = 1;
    uint64_t serial = player->frame()->serial;
    // The cap ends the loop if the end is never reported: 2000 steps of 1/96 s are about 20.8 s,
    // against a clip of 6.25 s. At 150 pictures, each one lasts about four steps.
    for (int step = 0; step < 2000 && !player->reachedEnd(); ++step) {
        player->Advance(1.0 / 96);  // finer than the pictures, so none is passed over
        const auto frame = player->frame();
        EXPECT_EQ(frame->width, 540);
        EXPECT_EQ(frame->height, 960);
        EXPECT_EQ(frame->rgba.size(), 540u * 960 * 4);
        if (frame->serial != serial) {
            ++pictures;
            serial = frame->serial;
        }
    }
    EXPECT_TRUE(player->reachedEnd());
    EXPECT_EQ(pictures, 150);

    const engine::AudioTrack* sound = player->audio();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sampleRate, 44100);
    // Halved because the samples of two channels share one vector: 6.25 s at 44100 Hz is about
    // 551,250 values.
    EXPECT_NEAR(static_cast<double>(sound->samples.size()) / 2 / sound->sampleRate, 6.25, 0.1);
    EXPECT_TRUE(std::any_of(sound->samples.begin(), sound->samples.end(), [](int16_t s) {
        return std::abs(s) > 1000;
    })) << "the tune is heard";
}

TEST(Video, AScreenPlaysOnGameTimeAndSaysOnceThatItEnded) {
    TestWorld world;
    auto scene = world.NewScene();
    engine::VideoScreen& screen = scene->CreateObject("Video").AddComponent<engine::VideoScreen>();
    int ends = 0;
    screen.loopPointReached.Add([&ends] { ++ends; });
    screen.Prepare(kVideo);
    ASSERT_TRUE(screen.isPrepared());
    screen.Play();
    // Twenty frames of 0.5 s make 10 s of game time, so several frames run past the end and a
    // repeated end signal would raise the count above 1.
    for (int frame = 0; frame < 20; ++frame) {
        scene->RunFrame(0.5f);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(screen.isPlaying());
}

TEST(Video, AFileThatIsNoVideoIsRefused) {
    const fs::path file =
        fs::temp_directory_path() / ("verdania-not-a-video-" + std::to_string(getpid()) + ".mp4");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // Prepare opens the file.
    std::ofstream(file) << "half a download";
    auto player = engine::MakeFfmpegVideoPlayer();
    EXPECT_FALSE(player->Prepare(file));
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->error().empty());
    fs::remove(file);
}

}  // namespace
