// The session log and the crash report: a marker per start, a report posted with the real
// libcurl to a TLS server on 127.0.0.1 after a run that did not end in order, and the device
// details read from the system.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameFixture.h"
#include "TlsTestServer.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceInfo.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "shell/CrashDetector.h"
#include "shell/GameSettings.h"

namespace {

constexpr const char* MARKER = "\n\nNew Session\n\n";

// Counts occurrences, stepping one character past each match. Markers written back to back, with
// their blank lines touching, count separately.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

/// The form's one field, decoded.
std::string Field(const std::string& body, const std::string& name) {
    if (body.rfind(name + "=", 0) != 0 || body.find('&') != std::string::npos) {
        return "<not one field " + name + ": " + body + ">";
    }
    std::string out;
    for (size_t i = name.size() + 1; i < body.size(); ++i) {
        // "%3A" becomes the character 0x3A, a colon. The index skips the two digits here and the
        // loop moves past the last of the three.
        if (body[i] == '%' && i + 2 < body.size()) {
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += body[i] == '+' ? ' ' : body[i];
        }
    }
    return out;
}

// Supplies fixed details in place of those of the machine running the tests, so the start of the
// report can be compared word for word.
class FixedDevice : public engine::DeviceInfo {
  public:
    engine::DeviceDetails Read() const override {
        engine::DeviceDetails d;
        d.deviceModel = "Test Model";
        d.deviceType = "Desktop";
        return d;
    }
};

class CrashReportTest : public ::testing::Test {
  protected:
    // The body runs after all members exist, so the services can point at client and device and
    // ask the server for its address. `ppl` set to 1 stands for the accepted policy; a test below
    // sets it to 0.
    CrashReportTest() {
        world.services.http = &client;
        world.services.device = &device;
        world.services.settings.Set(GameSettings::LOG_ENDPOINT, server.Url("/api.php"));
        world.store->SetInt("ppl", 1);
    }

    /// One run of the app: the session log starts, runs a few frames until its report (if any)
    /// has had its answer, and ends in order or not.
    void Run(bool orderly) {
        // Each run gets a new scene over the same world, so what one run leaves in the store is
        // what the next one finds.
        auto scene = world.NewScene();
        CrashDetector* detector = nullptr;
        {
            engine::Scene::ConstructionScope building(*scene);
            detector = &scene->CreateObject("CrashDetector").AddComponent<CrashDetector>();
        }
        scene->StartPending();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Post() is null when there is nothing to send, and the loop is then skipped. The deadline
        // keeps an answer that never comes from hanging the test.
        while (detector->Post() && !detector->Post()->isDone() &&
               std::chrono::steady_clock::now() < deadline) {
            scene->RunFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the server's thread
        }
        // One more frame after the answer, and the only one in a run that posts nothing.
        scene->RunFrame(1.0f / 60);
        // Leaving out the quit call imitates a crash inside one process: the stored flag stays 0,
        // and the next run takes that as a run that did not end in order.
        if (orderly) {
            scene->SendApplicationQuit();
        }
    }
    std::string Logs() { return world.store->GetString("__logs", "<none>"); }

    TestWorld world;
    TlsTestServer server;
    // Takes the certificate file from the server, so it must be declared after it: members are
    // built in the order of their declaration.
    engine::CurlHttpClient client{VERDANIA_ASSETS_DIR, server.caFile()};
    FixedDevice device;
};

TEST_F(CrashReportTest, AnOrderlyRunIsNeverReportedAndTheFirstStartSendsNothing) {
    Run(true);
    EXPECT_EQ(Logs(), MARKER);
    EXPECT_EQ(world.store->GetInt("ClosedGracefully", -1), 1);
    Run(true);
    EXPECT_EQ(Logs(), std::string(MARKER) + MARKER);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CrashReportTest, ARunThatDidNotEndInOrderIsReportedOnceAndTheLogCleared) {
    Run(false);
    EXPECT_EQ(world.store->GetInt("ClosedGracefully", -1), 0);
    EXPECT_TRUE(server.requests().empty());
    // This start finds the flag at 0 and sends the report. Its own marker is added before that, so
    // the report holds two: one of the failed run and one of this start.
    Run(true);
    ASSERT_EQ(server.requests().size(), 1u);
    const TlsTestServer::Request post = server.requests()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/api.php");
    const std::string report = Field(post.body, "str");
    // rfind with position 0 tests only the beginning of the text, so this compares the prefix and
    // leaves the rest of the report open.
    EXPECT_EQ(report.rfind("Detected at: 03/14/2026 09:00:00\nReal Time Since Startup: 0\n"
                           "Application closed disgracefully\ndeviceModel: Test Model\n",
                           0),
              0u)
        << report;
    EXPECT_EQ(Count(report, MARKER), 2u);
    EXPECT_FALSE(world.store->HasKey("__logs")) << "cleared once delivered";
    // The delivered report also took the marker of the run that sent it, so the log starts over
    // and holds just the one from this third run.
    Run(true);
    EXPECT_EQ(Logs(), MARKER);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(CrashReportTest, WhilePostsFailEachReportCarriesEveryMarkerSince) {
    server.SetHandler([](const auto&) { return TlsTestServer::Answer{500, "down", "", 0, 1}; });
    // Three failed runs make two posts, since the first has no earlier run to report. With the log
    // kept each time, the posts carry two and then three markers.
    Run(false);
    Run(false);
    Run(false);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(Count(Field(server.requests()[0].body, "str"), MARKER), 2u);
    EXPECT_EQ(Count(Field(server.requests()[1].body, "str"), MARKER), 3u);
    EXPECT_EQ(Count(Logs(), MARKER), 3u) << "a failed post keeps the log";
}

TEST_F(CrashReportTest, NothingLeavesWithoutAnEndpointOrAcceptedPolicy) {
    struct Case {
        const char* what;
        std::string endpoint;
        int ppl;
    };
    for (const Case& c :
         {Case{"no endpoint", "", 1}, Case{"policy not accepted", server.Url("/api.php"), 0},
          Case{"an address with a query", server.Url("/api.php?key=1"), 1}}) {
        SCOPED_TRACE(c.what);
        world.services.settings.Set(GameSettings::LOG_ENDPOINT, c.endpoint);
        world.store->SetInt("ppl", c.ppl);
        // Only the log is reset between cases. The flag stays 0 from the case before, so in the
        // second and third case even the first run has something it could report. The server is
        // shared, and one check at the end covers all three.
        world.store->DeleteKey("__logs");
        Run(false);
        Run(false);
        EXPECT_EQ(Logs(), std::string(MARKER) + MARKER) << "kept, as after a failed post";
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CrashReportTest, TheLogKeepsItsNewest64KiB) {
    // The log starts above the limit with 70 KiB that contain no marker. Cutting at exactly 64 KiB
    // would leave a tail of x; cutting at the next marker drops them all and leaves 36 characters:
    // two markers of 15 and the word "recent".
    world.store->SetString("__logs", std::string(70 * 1024, 'x') + MARKER + "recent");
    Run(true);
    const std::string logs = Logs();
    EXPECT_LE(logs.size(), 64u * 1024);
    EXPECT_EQ(logs, std::string(MARKER) + "recent" + MARKER) << "cut at a marker";
}

TEST(CrashReport, TheReportListsTheDeviceInItsOrder) {
    // The fields are filled by position, so reordering the struct breaks this test. All values
    // differ, so any two swapped in the report would show.
    engine::DeviceDetails d{"Model", "host", "Desktop",   4401,    "Mesa", "opengl", "Intel",
                            "4.6",   256,    "Debian 12", "Linux", 15966,  "Ryzen"};
    EXPECT_EQ(CrashDetector::Report(engine::DateTime::FromCivil(2026, 12, 25, 3, 4, 5), 1.5f, d,
                                    "\n\nNew Session\n\n"),
              "Detected at: 12/25/2026 03:04:05\nReal Time Since Startup: 1.5\n"
              "Application closed disgracefully\ndeviceModel: Model\ndeviceName: host\n"
              "deviceType: Desktop\ngraphicsDeviceID: 4401\ngraphicsDeviceName: Mesa\n"
              "graphicsDeviceType: opengl\ngraphicsDeviceVendor: Intel\n"
              "graphicsDeviceVersion: 4.6\ngraphicsMemorySize: 256\noperatingSystem: Debian 12\n"
              "operatingSystemFamily: Linux\nsystemMemorySize: 15966\nprocessorType: Ryzen\n"
              "\n\nNew Session\n\n");
}

TEST(DeviceInfo, ReadsTheMachineFromItsSystemFiles) {
    namespace fs = std::filesystem;
    std::string pattern = fs::temp_directory_path() / "verdania-device-XXXXXX";
    const fs::path root = mkdtemp(pattern.data());
    // Creates the folders on the way, since the system paths are nested several levels deep under
    // the temporary root.
    auto write = [&](const char* file, const char* text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("sys/class/dmi/id/product_name", "ThinkPad X1\n");
    write("etc/hostname", "island\n");
    // The wanted keys come second in this file and in meminfo, so a reader that took the first
    // line would return "Debian" or the free memory.
    write("etc/os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    write("proc/meminfo", "MemFree:  1000 kB\nMemTotal:       16348956 kB\n");
    write("proc/cpuinfo", "processor\t: 0\nmodel name\t: AMD Ryzen 7 5800U\n");
    write("sys/class/drm/card0/device/device", "0x1638\n");
    engine::SystemDeviceInfo info(root);
    // The graphics texts are set by the caller and not read from the files; the device number
    // alone comes from the sys folder.
    info.graphics = {"llvmpipe", "opengl", "Mesa", "4.5"};
    const engine::DeviceDetails d = info.Read();
    fs::remove_all(root);
    EXPECT_EQ(d.deviceModel, "ThinkPad X1");
    EXPECT_EQ(d.deviceName, "island");
    EXPECT_EQ(d.deviceType, "Desktop");
    EXPECT_EQ(d.graphicsDeviceID, 0x1638);
    EXPECT_EQ(d.graphicsDeviceName, "llvmpipe");
    EXPECT_EQ(d.operatingSystem, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(d.operatingSystemFamily, "Linux");
    // Kilobytes become whole megabytes, rounded down: 16348956 / 1024 is about 15965.8 and gives
    // 15965.
    EXPECT_EQ(d.systemMemorySize, 15965);
    EXPECT_EQ(d.processorType, "AMD Ryzen 7 5800U");
}

}  // namespace
