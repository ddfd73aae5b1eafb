// Reminders reaching a real desktop notification server: a private D-Bus session bus and a small
// notification server of our own on it, so the path through libnotify runs on every machine.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "platform/ReminderQueue.h"
#include "platform/desktop/LibnotifyNotifier.h"
#include "shell/NotificationManager.h"

namespace fs = std::filesystem;

namespace {

// A bus of our own: no service directories, so nothing else is started on it.
constexpr const char* BUS_CONFIG = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

/// A dbus-daemon started for one test and stopped after it.
class PrivateSessionBus {
  public:
    // Every early return leaves address_ empty, and SetUp tests for that to learn that no bus is
    // running. A daemon that fails to start prints nothing, so it ends the same way without an
    // error of its own.
    PrivateSessionBus() {
        char pattern[] = "/tmp/verdania-bus-XXXXXX";
        // mkdtemp writes the chosen name over the XXXXXX in place, so pattern has to be a writable
        // array and holds the new directory's path afterwards.
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        dir_ = pattern;
        // The temporary stream closes at the end of this statement, so the whole configuration is
        // on disk before the daemon below reads it.
        std::ofstream(dir_ / "bus.conf") << BUS_CONFIG;
        // With --fork the started process ends once the daemon is in the background, so pclose
        // does not wait for the bus to end. Both facts go to descriptor 1, the address line first
        // and the pid line second, and the two reads below depend on that order.
        const std::string command =
            "dbus-daemon --fork --nopidfile --print-address=1 "
            "--print-pid=1 --config-file=" +
            (dir_ / "bus.conf").string() + " 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) {
            return;
        }
        char line[512];
        if (fgets(line, sizeof line, out) != nullptr) {
            address_ = line;
            // Cuts the trailing newline. If the line held nothing else, find_last_not_of gives
            // npos, adding 1 wraps to 0, and the address becomes empty.
            address_.erase(address_.find_last_not_of("\n") + 1);
        }
        if (fgets(line, sizeof line, out) != nullptr) {
            pid_ = std::atoi(line);
        }
        pclose(out);
    }
    ~PrivateSessionBus() {
        // Zero means the pid was never learned. The test matters because kill with pid 0 signals
        // the caller's whole process group, the test runner included.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
        }
        // The error_code overload reports failure through its argument instead of throwing, which
        // a destructor must not do.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // A copy would stop the daemon and delete the directory a second time, so the class stays with
    // one owner.
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& address() const { return address_; }

  private:
    fs::path dir_;
    std::string address_;
    int pid_ = 0;
};

// GDBus checks calls and replies against these signatures, so they must agree with what OnCall
// unpacks and returns. Notify takes app name, replaced id, icon, summary, body, actions, hints and
// timeout, and answers with the notification's id.
constexpr const char* NOTIFICATIONS_XML = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// Holds its own copies of the texts, because the strings of a call live only as long as its
// parameters.
struct Received {
    std::string app, summary, body;
};

/// The desktop's notification server, reduced to what a game asks of it: it takes the name
/// org.freedesktop.Notifications on the bus and records every notification it is sent.
class RecordingNotificationServer {
  public:
    // Starts the worker and waits until Serve has reported an outcome, good or bad, or ten seconds
    // have passed. The address is captured by value, so the thread does not depend on the caller's
    // string. After a failure or a timeout serving() returns false, and the caller is expected to
    // ask.
    explicit RecordingNotificationServer(const std::string& address)
        : worker_([this, address] { Serve(address); }) {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, std::chrono::seconds(10), [this] { return started_; });
    }
    // Sets the flag first and wakes the loop second, so that the worker finds stopping_ true when
    // its iteration returns. GLib remembers a wakeup sent while the loop is not blocking, so one
    // that comes between the worker's check and its wait is not lost.
    ~RecordingNotificationServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (context_ != nullptr) {
            g_main_context_wakeup(context_);
        }
        // The thread uses the members of this object, and destroying a joinable std::thread
        // terminates the program, so it must have ended before the members go.
        worker_.join();
    }
    RecordingNotificationServer(const RecordingNotificationServer&) = delete;
    RecordingNotificationServer& operator=(const RecordingNotificationServer&) = delete;

    bool serving() {
        std::lock_guard lock(mutex_);
        return serving_;
    }
    /// Waits up to a few seconds for `count` notifications, then returns what arrived.
    std::vector<Received> WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        // On a timeout the list comes back short, so a caller has to check its size before
        // indexing into it.
        ready_.wait_for(lock, std::chrono::seconds(5), [&] { return received_.size() >= count; });
        return received_;
    }
    // A snapshot taken without waiting. An empty result proves that nothing was sent only once the
    // sender is known to have finished.
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

  private:
    // Runs on the worker thread, from within the loop in Serve, while the test thread may be
    // reading received_. Each branch must answer the invocation, since the caller would otherwise
    // wait until its call times out.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto* server = static_cast<RecordingNotificationServer*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // The "&s" format borrows a pointer into parameters instead of copying, so nothing is
            // freed here and the strings must be copied before the call returns.
            g_variant_get_child(parameters, 0, "&s", &app);
            g_variant_get_child(parameters, 1, "u", &replaces);
            g_variant_get_child(parameters, 2, "&s", &icon);
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            guint32 id = 0;
            {
                // The lock covers the list and the id taken from its size, and is released before
                // the notify so that a woken waiter can take it at once. The size is read after
                // the push, so the first notification gets id 1 and zero is never handed out.
                std::lock_guard lock(server->mutex_);
                server->received_.push_back({app, summary, body});
                id = static_cast<guint32>(server->received_.size());
            }
            server->ready_.notify_all();
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else if (name == "GetServerInformation") {
            // The four strings are the server's name, vendor, version and the notification
            // specification it follows.
            g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(ssss)", "verdania-test", "verdania", "1", "1.2"));
        } else if (name == "GetCapabilities") {
            // The "^as" format reads an array of strings up to a null pointer, so the closing
            // nullptr is required.
            const gchar* capabilities[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
        } else {
            // Of the methods declared in the XML this leaves CloseNotification, which has no
            // return value. GDBus itself refuses calls to undeclared methods.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    // The worker's whole life: connect, publish the object, claim the name, report the outcome,
    // handle calls until told to stop, then release everything on the same thread.
    void Serve(const std::string& address) {
        context_ = g_main_context_new();
        // GDBus delivers method calls to the context that was the thread's default when the object
        // was registered. This push must therefore come before the registration, or the calls
        // would go to the global context, which this thread does not run.
        g_main_context_push_thread_default(context_);
        GError* error = nullptr;
        // Both flags are needed for a bus: one makes this side authenticate as a client, the other
        // performs the greeting that gives the connection its unique name.
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(NOTIFICATIONS_XML, nullptr);
        bool ok = connection != nullptr && node != nullptr;
        if (ok) {
            // Only the method handler is set, as the interface declares no properties to get or
            // set.
            static const GDBusInterfaceVTable vtable{&OnCall, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so whoever sees the name
            // owned can already be answered. A registration id of 0 means failure.
            ok = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                   node->interfaces[0], &vtable, this, nullptr,
                                                   nullptr) != 0;
        }
        if (ok) {
            GVariant* answer = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 4u /* do not queue */),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            // Stays 0 if the call fails, which the comparison below treats like a refusal. With
            // queueing ruled out, a name already owned by someone else is answered by a code other
            // than 1.
            guint32 reply = 0;
            if (answer != nullptr) {
                g_variant_get(answer, "(u)", &reply);
                g_variant_unref(answer);
            }
            ok = reply == 1;  // the primary owner
        }
        {
            // The result and started_ change under one lock, so the constructor cannot see one
            // without the other. They are set after a failure as well, which spares it the full
            // ten seconds.
            std::lock_guard lock(mutex_);
            serving_ = ok;
            started_ = true;
        }
        ready_.notify_all();
        // Also runs after a failed start, so the thread ends through stopping_ in both cases. The
        // lock is dropped before each iteration, because OnCall takes the same mutex on this very
        // thread and would deadlock.
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    break;
                }
            }
            g_main_context_iteration(context_, TRUE);
        }
        if (error != nullptr) {
            g_error_free(error);
        }
        if (node != nullptr) {
            g_dbus_node_info_unref(node);
        }
        if (connection != nullptr) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    // Guards the three flags and received_. The condition variable below serves two kinds of
    // waiter, the constructor waiting for started_ and WaitFor waiting for entries, so each of
    // them tests its own predicate.
    std::mutex mutex_;
    std::condition_variable ready_;
    bool started_ = false;
    bool serving_ = false;
    bool stopping_ = false;
    std::vector<Received> received_;
    GMainContext* context_ = nullptr;
    // Declared last, since the thread starts during construction and uses the members above at
    // once.
    std::thread worker_;
};

/// The game's reminders wired to the real desktop notifier, on a bus of the test's own.
class DesktopReminders : public ::testing::Test {
  protected:
    // The order matters: the variable is how libnotify finds the session bus, and the server must
    // own its name before the notifier has anything to send. A fatal failure here makes googletest
    // skip the test's body.
    void SetUp() override {
        if (bus_.address().empty()) {
            GTEST_FAIL() << "dbus-daemon could not be started (is the dbus-daemon package "
                            "installed?)";
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().c_str(), 1);
        server_ = std::make_unique<RecordingNotificationServer>(bus_.address());
        ASSERT_TRUE(server_->serving()) << "the test's notification server did not start";
        notifier_ = std::make_unique<engine::LibnotifyNotifier>("Verdania");
    }
    // The notifier goes first, while the server can still answer it. The bus itself stops later,
    // when the fixture is destroyed.
    void TearDown() override {
        notifier_.reset();
        server_.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    /// A start of the game: reminders restored from the store, the scene built, its first frame.
    void StartGame() {
        // The old scene goes before the queue it points at is replaced. On the first start both
        // are null and this does nothing.
        scene_.reset();
        reminders_ =
            std::make_unique<engine::ReminderQueue>(*world_.store, world_.clock, *notifier_);
        // Only a borrowed pointer, as reminders_ keeps ownership. It is set before NewScene so
        // that the scene is built with the new queue in place.
        world_.services.notifications = reminders_.get();
        scene_ = world_.NewScene();
        NotificationManager::Initialize(scene_->CreateObject("SettingsHost"));
        scene_->RunFrame(1 / 60.f);
    }
    void Play(double seconds) {
        // Clock and frame advance by the same half second, so Play(30) runs 60 frames. A length
        // that is no multiple is rounded up: Play(0.7) runs two frames and moves the clock by a
        // full second. The small margin keeps rounding in the sum from adding a frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            world_.clock.Advance(0.5);
            scene_->RunFrame(0.5f);
        }
    }
    void Announce(int64_t afterMs, const char* title, const char* text) {
        NotificationManager::ShowNotificationAfter(Enums::NotificationType::GrowableMatured,
                                                   afterMs, title, text);
    }

    // Declared first, and so destroyed last, after everything that talks over it.
    PrivateSessionBus bus_;
    std::unique_ptr<RecordingNotificationServer> server_;
    std::unique_ptr<engine::LibnotifyNotifier> notifier_;
    TestWorld world_;
    std::unique_ptr<engine::ReminderQueue> reminders_;
    std::unique_ptr<engine::Scene> scene_;  // last: it closes before what it points at
};

// The reminder is due after 60000 ms. Half of that passes with nothing shown, and the second half
// brings the clock exactly to the due time.
TEST_F(DesktopReminders, OneThatFallsDueWhileTheGameRunsReachesTheDesktop) {
    StartGame();
    Announce(60000, "Tomato", "Your Tomato has grown.");
    Play(30);
    EXPECT_TRUE(server_->received().empty());
    Play(30);
    // The notification crosses from the notifier to the server's thread by way of the bus, so it
    // may arrive after the last frame has finished and has to be waited for.
    const std::vector<Received> shown = server_->WaitFor(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].app, "Verdania");
    EXPECT_EQ(shown[0].summary, "Tomato");
    EXPECT_EQ(shown[0].body, "Your Tomato has grown.");
}

// Two reminders tell a lapsed one from a pending one. After 3600 s closed, the first, due at 60 s,
// is long past, while the second, due at 7200 s, still has about an hour to go. Neither may be
// shown during the second that follows.
TEST_F(DesktopReminders, OneThatFellDueWhileTheGameWasClosedNeverArrives) {
    StartGame();
    Announce(60000, "Tomato", "Your Tomato has grown.");
    Announce(7200000, "Apple Tree", "Your Apple Tree has grown.");
    scene_.reset();  // the game is closed
    reminders_.reset();
    world_.clock.Advance(3600);
    StartGame();
    Play(1);
    scene_.reset();
    notifier_.reset();  // waits for the notifier's worker: whatever it had to send is sent
    EXPECT_TRUE(server_->received().empty());
}

}  // namespace
