/*
 * Checks the reminder queue with a simulated clock and the D-Bus poster with real processes.
 * LocalNotifications keeps sent reminders pending until the clock reaches their time; Poll then
 * hands them to its poster and moves them to delivered, whether or not they could be shown. A
 * missing library is tried out in a helper program, and a working desktop is played by a private
 * bus daemon with a service run on a thread. The two DBusPoster tests set the session bus address
 * in the environment before they build a poster.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <signal.h>
#include <atomic>
#include <cstdio>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/services/clock/SimClock.h"
#include "platform/services/notifications/DBusPoster.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/services/notifications/RecordingPoster.h"
#include "unit/services/StoreTestSupport.h"

namespace services {
namespace {

// A poster whose desktop has gone away.
class RefusingPoster final : public NotificationPoster {
  public:
    bool Post(const Notification&, std::string& error) override {
        error = "nobody is listening";
        return false;
    }
};

TEST(LocalNotificationsTest, DueRemindersGoOutInOrderOnceAndAFailedOneIsLogged) {
    SimClock clock(*ParseIsoDateTime("2026-12-25T12:00:00"), nullptr, 60);
    auto recording = std::make_unique<RecordingPoster>();
    // The service takes ownership on the next line; this pointer stays usable for as long as the
    // service lives.
    RecordingPoster* posted = recording.get();
    LocalNotifications service(clock, {}, std::move(recording));
    for (double delay : {20.0, 10.0, 30.0}) {
        Notification n;
        n.delay = delay;
        n.title = "after " + std::to_string(static_cast<int>(delay));
        service.Send(n);
    }
    clock.Advance(20);
    // At 20 seconds the reminders for 10 and 20 are due, so a time equal to now counts, and the
    // one for 30 stays pending. The second Poll must find nothing more to send.
    service.Poll();
    service.Poll();
    ASSERT_EQ(posted->posted.size(), 2u);
    EXPECT_EQ(posted->posted[0].title, "after 10");
    EXPECT_EQ(posted->posted[1].title, "after 20");
    ASSERT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.delivered().size(), 2u);

    LocalNotifications refused(clock, {}, std::make_unique<RefusingPoster>());
    Notification n;
    n.title = "now";
    refused.Send(n);
    // Capturing starts after Send, so the text compared below is what Poll alone wrote.
    testing::internal::CaptureStderr();
    refused.Poll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "notifications: \"now\" not shown: nobody is listening\n");
    // A refused reminder also leaves the pending list, marked as not posted, so later polls do not
    // try it again.
    ASSERT_EQ(refused.delivered().size(), 1u);
    EXPECT_FALSE(refused.delivered()[0].posted);
    EXPECT_TRUE(refused.pending().empty());
}

TEST(LocalNotificationsTest, PendingRemindersAreReadBackAsTheyWereSent) {
    storetest::TempDir dir;
    const auto file = dir.path() / LocalNotifications::kFileName;
    SimClock clock(*ParseIsoDateTime("2026-12-25T12:00:00"), nullptr, 60);
    Notification n;
    n.id = 123456;
    n.delay = 300.25;
    n.title = "Slipstream";
    n.message = "Ünïcode \"quoted\"\n";
    n.icon = "heart";
    n.color = {0, 0.5, 0, 1};
    n.largeIcon = "app_icon";
    n.vibrate = false;
    n.ticker = "Ticker";
    {
        // The inner block ends the first service before the second one reads the same file.
        LocalNotifications first(clock, file, std::make_unique<RecordingPoster>());
        first.Send(n);
    }
    LocalNotifications second(clock, file, std::make_unique<RecordingPoster>());
    ASSERT_EQ(second.pending().size(), 1u);
    // Send worked out the due time, so the expected copy needs it too. It counts in units of 100
    // ns: 300.25 s times 10,000,000 is 3,002,500,000. The sum is exact because the simulated clock
    // has not moved since Send.
    n.due = clock.UtcNow() + 3'002'500'000;
    EXPECT_EQ(second.pending()[0], n);
}

TEST(DBusPosterTest, WithoutASessionBusItSaysSoAndShowsNothing) {
    // No socket exists at this path, so the connection fails and Post has to return false with a
    // reason.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/slipstream-bus", 1);
    DBusPoster poster("Slipstream", TEST_CONTENT_DIR "/images/icon.png");
    std::string error;
    EXPECT_FALSE(poster.Post(Notification{}, error));
    EXPECT_NE(error.find("no session bus"), std::string::npos) << error;
}

// The game goes on without reminders where libsystemd cannot be loaded: it says so once, and
// each reminder that falls due is dropped with its reason. Run in a process of its own, as the
// game's window maps libsystemd with SDL's libraries.
TEST(SdBusLibraryTest, WithoutTheLibraryTheGameSaysSoOnceAndShowsNoReminder) {
    Dl_info png{};
    // dladdr tells which file a loaded function came from. That yields a genuine shared library,
    // libpng, which loads well but has none of the sd-bus functions.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&png_access_version_number), &png), 0);
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    } cases[] = {
        {"not a library",
         [](const std::filesystem::path& p) { storetest::WriteFile(p, "not a library"); },
         "notifications: cannot load libsystemd.so.0 ("},
        {"a library without sd-bus",
         [&png](const std::filesystem::path& p) {
             std::filesystem::create_symlink(std::filesystem::canonical(png.dli_fname), p);
         },
         "notifications: libsystemd.so.0 has no sd-bus; none are shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storetest::TempDir libs, data;
        c.make(libs.path() / "libsystemd.so.0");
        std::filesystem::copy_file(TEST_CONTENT_DIR "/images/icon.png", data.path() / "icon.png");
        const std::filesystem::path out = data.path() / "out", err = data.path() / "err";
        // LD_LIBRARY_PATH is searched before the system folders, so the helper finds the prepared
        // file under the library's name. The space in "2 >" matters: that 2 is an argument of the
        // helper, while "2>" redirects its standard error.
        const std::string command = "LD_LIBRARY_PATH='" + libs.path().string() + "' '" +
                                    TEST_TOOLS_DIR "/reminder_poster' '" + data.path().string() +
                                    "' 2 >'" + out.string() + "' 2>'" + err.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << storetest::ReadFile(err);
        EXPECT_EQ(storetest::ReadFile(out), "delivered 2 posted 0 pending 0\n");
        const std::string said = storetest::ReadFile(err);
        std::size_t lines = 0;
        // Counts how often the message occurs by searching on from one character past the last
        // hit. Two reminders fell due, but the library may be complained about once.
        for (std::size_t at = said.find(c.said); at != std::string::npos;
             at = said.find(c.said, at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1u) << said;
        EXPECT_NE(
            said.find("\"Slipstream\" not shown: no libsystemd.so.0 to reach the desktop with"),
            std::string::npos)
            << said;
        // The dropped reminders are gone from the saved file as well, so the next start does not
        // bring them back.
        EXPECT_EQ(storetest::ReadFile(data.path() / LocalNotifications::kFileName),
                  "{\n \"pending\": []\n}\n");
    }
}

// What a stand-in desktop notification service was asked to show.
struct Shown {
    std::string app, icon, summary, body;
    // Starts at a value the test does not expect, as does timeout, so the checks for 0 and -1 show
    // that both really arrived.
    std::uint32_t replaces = 99;
    std::int32_t timeout = 0;
};

int OnNotify(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* shown = static_cast<Shown*>(userdata);
    const char *app, *icon, *summary, *body;
    // Arguments have to be read in the order of the signature susssasa{sv}i: five plain ones, then
    // the actions and hints, which are skipped, then the timeout.
    int r = sd_bus_message_read(m, "susss", &app, &shown->replaces, &icon, &summary, &body);
    if (r >= 0) r = sd_bus_message_skip(m, "asa{sv}");
    if (r >= 0) r = sd_bus_message_read(m, "i", &shown->timeout);
    if (r < 0) return r;
    // The pointers lead into the message, which does not outlive the call for certain, so the
    // texts are copied into strings.
    shown->app = app;
    shown->icon = icon;
    shown->summary = summary;
    shown->body = body;
    return sd_bus_reply_method_return(m, "u", 7u);
}

const sd_bus_vtable kNotifications[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// A private session bus with a stand-in notification service on it.
TEST(DBusPosterTest, ShowsTheReminderWithTheGamesIconOnTheSessionBus) {
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    ASSERT_NE(daemon, nullptr);
    char address[512] = {}, pid[32] = {};
    // The daemon prints its address on one line and its pid on the next; without both the test is
    // skipped, not failed.
    const bool started = fgets(address, sizeof address, daemon) && fgets(pid, sizeof pid, daemon);
    pclose(daemon);
    if (!started) GTEST_SKIP() << "no dbus-daemon to start";
    // fgets keeps the line end, which must not become part of the address.
    address[strcspn(address, "\n")] = 0;
    // Stops the daemon on any way out, also when an ASSERT below returns early.
    struct Stop {
        pid_t pid;
        ~Stop() { kill(pid, SIGTERM); }
    } stop{static_cast<pid_t>(std::atoi(pid))};

    sd_bus* service = nullptr;
    ASSERT_GE(sd_bus_new(&service), 0);
    ASSERT_GE(sd_bus_set_address(service, address), 0);
    // Makes the connection register with the bus daemon, which it needs before it can own a name.
    ASSERT_GE(sd_bus_set_bus_client(service, 1), 0);
    ASSERT_GE(sd_bus_start(service), 0);
    Shown shown;
    ASSERT_GE(sd_bus_add_object_vtable(service, nullptr, "/org/freedesktop/Notifications",
                                       "org.freedesktop.Notifications", kNotifications, &shown),
              0);
    // The name is taken before the poster exists, so its call finds a service to go to.
    ASSERT_GE(sd_bus_request_name(service, "org.freedesktop.Notifications", 0), 0);
    std::atomic<bool> done = false;
    // From here until join this thread alone uses the connection. The wait is in microseconds:
    // 50,000 is 50 ms, which bounds how long setting done goes unnoticed on an idle bus.
    std::thread serve([&] {
        while (!done) {
            if (sd_bus_process(service, nullptr) == 0) sd_bus_wait(service, 50'000);
        }
    });

    setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    // The result is kept and checked after join. An ASSERT that returned earlier would destroy a
    // running thread object, which ends the whole process.
    bool ok = false;
    std::string error;
    {
        DBusPoster poster("Slipstream", TEST_CONTENT_DIR "/images/icon.png");
        Notification n;
        n.title = "Slipstream";
        n.message = "Tap to play";
        ok = poster.Post(n, error);
    }
    done = true;
    // The handler writes shown on that thread, so joining comes before the checks that read it and
    // before the connection is released.
    serve.join();
    sd_bus_flush_close_unref(service);

    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(shown.app, "Slipstream");
    EXPECT_EQ(shown.replaces, 0u);
    // The icon goes out as an absolute path, since the desktop service does not share the game's
    // working folder.
    EXPECT_EQ(shown.icon, std::filesystem::absolute(TEST_CONTENT_DIR "/images/icon.png").string());
    EXPECT_EQ(shown.summary, "Slipstream");
    EXPECT_EQ(shown.body, "Tap to play");
    EXPECT_EQ(shown.timeout, -1);
}

}  // namespace
}  // namespace services
