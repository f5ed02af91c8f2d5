#include <gtest/gtest.h>

#include <optional>

#include "platform/services/analytics/SessionStats.h"
#include "platform/services/device/Connectivity.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/device/Toasts.h"
#include "unit/services/StoreTestSupport.h"

namespace services {
namespace {

TEST(DeviceBridgeTest, OpensOnlyWebAndStoreAddresses) {
    SandboxBridge bridge([] { return 2.5; }, "Slipstream", "com.example.slipstream", "store");
    // The scheme is matched without regard to case, and the store scheme is the one handed to the
    // constructor.
    for (const char* ok : {"https://a.example.com/x?id=1", "http://a.example.com",
                           "HTTPS://a.example.com", "store://details?id=com.example.x"}) {
        EXPECT_TRUE(bridge.OpenUrl(ok)) << ok;
    }
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://a.example.com", "", "-x",
          "/usr/bin/xterm", "https://a.example.com/ x", "https://a.example.com/\nx",
          "storefront://x", "mailto:a@example.com"}) {
        EXPECT_FALSE(bridge.OpenUrl(refused)) << refused;
    }
    // Only the four accepted addresses are recorded, stamped with the time from the clock
    // function.
    ASSERT_EQ(bridge.opened().size(), 4u);
    EXPECT_EQ(bridge.opened()[0].url, "https://a.example.com/x?id=1");
    EXPECT_DOUBLE_EQ(bridge.opened()[0].t, 2.5);
}

TEST(DeviceBridgeTest, ShareRecordsTheTextAndSaysSoInAToastQuitIsRemembered) {
    // Posted toasts are static and shared between tests, so they are cleared before counting and
    // again at the end.
    Toasts::Clear();
    SandboxBridge bridge(nullptr, "Slipstream", "id", "");
    EXPECT_FALSE(bridge.OpenUrl("store://x"));  // no store scheme set: not allowed
    bridge.Share("link", "text to share");
    ASSERT_EQ(bridge.shared().size(), 1u);
    EXPECT_EQ(bridge.shared()[0].text, "text to share");
    EXPECT_EQ(bridge.shared()[0].subject, "link");
    ASSERT_EQ(Toasts::posted().size(), 1u);
    EXPECT_FALSE(bridge.quitRequested());
    bridge.Quit();
    EXPECT_TRUE(bridge.quitRequested());
    Toasts::Clear();
}

TEST(ConnectivityTest, DefaultRoutesInTheKernelTables) {
    const std::string v4Header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // The flags are bits: 0003 is up (1) plus gateway (2). The last row below has 0002, a gateway
    // on a route that is not up, and must not count. The local row is up but has a destination of
    // its own, so it is no default route.
    const std::string v4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4Local = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string v4Down = "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    EXPECT_TRUE(HasDefaultRouteV4(v4Header + v4Local + v4Default));
    EXPECT_FALSE(HasDefaultRouteV4(v4Header + v4Local));
    EXPECT_FALSE(HasDefaultRouteV4(v4Header + v4Down));
    EXPECT_FALSE(HasDefaultRouteV4(""));

    // An all-zero destination with prefix length 00 matches every address, which makes it the
    // default route. The reject row has that form too, but its flags 00200200 carry the reject bit
    // 0200 and lack the up bit.
    const std::string any(32, '0');
    const std::string v6Default = any + " 00 " + any + " 00 fd000000000000000000000000000001 " +
                                  "00000400 00000002 00000000 00000003     eth0\n";
    // The kernel's catch-all on lo rejects, it does not route.
    const std::string v6Reject =
        any + " 00 " + any + " 00 " + any + " ffffffff 00000001 00000000 00200200       lo\n";
    const std::string v6Prefix = "fd000000000000000000000000000000 40 " + any + " 00 " + any +
                                 " 00000100 00000001 00000000 00000001     eth0\n";
    // The default route stands between the two other rows, so the search has to look past the
    // first line.
    EXPECT_TRUE(HasDefaultRouteV6(v6Prefix + v6Default + v6Reject));
    EXPECT_FALSE(HasDefaultRouteV6(v6Prefix + v6Reject));
}

TEST(ConnectivityTest, OfflineWinsOverThePlatform) {
    SandboxConnectivity c;
    EXPECT_TRUE(c.Reachable());
    c.SetOffline(true);
    EXPECT_FALSE(c.Reachable());
    c.SetOffline(false);
    EXPECT_TRUE(c.Reachable());
    // Without readable route tables the answer is offline, not an error.
    RouteConnectivity none("/nonexistent");
    EXPECT_FALSE(none.Reachable());
}

}  // namespace
}  // namespace services

namespace services {
namespace {

TEST(SessionStatsTest, TheCheckAnswersAtPollAndCollectionWritesASessionsLines) {
    storetest::TempDir dir;
    const auto file = dir.path() / "sessions.jsonl";
    {
        // The inner block matters: the object's destruction ends the session, so the end line is
        // in the file before it is read.
        SessionStats stats(file);
        std::optional<SessionStats::Dependencies> answer;
        stats.CheckDependencies([&](SessionStats::Dependencies d) { answer = d; });
        EXPECT_FALSE(answer);  // not before the main loop polls
        stats.SetCollectionEnabled(true);
        EXPECT_FALSE(stats.collecting());  // no check passed yet
        stats.Poll();
        ASSERT_EQ(answer, SessionStats::Dependencies::Available);
        // The switch is thrown again now that the check has passed; the call before the poll did
        // not start collection.
        stats.SetCollectionEnabled(true);
        EXPECT_TRUE(stats.collecting());
    }
    const std::string text = storetest::ReadFile(file);
    EXPECT_NE(text.find("\"session\":\"start\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"session\":\"end\""), std::string::npos) << text;

    // The parent folder does not exist, so the file cannot be made. The check then answers
    // Unavailable, and enabling collection has no effect.
    SessionStats nowhere(dir.path() / "missing" / "sessions.jsonl");
    std::optional<SessionStats::Dependencies> answer;
    nowhere.CheckDependencies([&](SessionStats::Dependencies d) { answer = d; });
    nowhere.Poll();
    EXPECT_EQ(answer, SessionStats::Dependencies::Unavailable);
    nowhere.SetCollectionEnabled(true);
    EXPECT_FALSE(nowhere.collecting());
}

}  // namespace
}  // namespace services
