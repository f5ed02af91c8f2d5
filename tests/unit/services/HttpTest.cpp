/*
 * Runs the HTTP client against a Python server started once for the suite on the loopback address,
 * and checks the address helpers as plain functions. The fixture starts that server before the
 * first test, gives a test its own settings with short timeouts and small byte limits, and offers
 * Finish to drive transfers. Get returns a shared handle straight away; the outcome shows up on
 * that handle while the test calls Poll, directly or through Finish. A client keeps using the
 * connectivity object it was given, so a test can go offline in the middle of a transfer.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/services/device/Connectivity.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/settings/Settings.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the server
// starts with the same environment as the test.
extern char** environ;

namespace services {
namespace {

// The loopback test server (tests/sim/loopback.py) as a child process for the whole suite.
class LoopbackServer {
  public:
    LoopbackServer() {
        // In both pairs index 0 is the read end and 1 the write end: out carries the server's
        // output to the test, in carries its standard input.
        int out[2], in[2];
        // After this return the fields keep their initial values, so the destructor has nothing to
        // stop and SetUp fails on port 0.
        if (pipe(out) != 0 || pipe(in) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries these actions out in the order they were added: it first puts the pipe
        // ends on descriptors 1 and 0, then closes the test's ends. If it kept in[1] open, closing
        // stdin_ in the destructor would not give it the end of input it stops on.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        std::string python = "python3", script = TEST_SOURCE_DIR "/sim/loopback.py";
        char* argv[] = {python.data(), script.data(), nullptr};
        // posix_spawnp returns an error number instead of setting errno. The reset to 0 keeps the
        // destructor from signalling a pid that was never filled in.
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // With out[1] still open here, the read below would block for good if the server died
        // without printing, because the pipe would never reach its end.
        close(out[1]);
        close(in[0]);
        stdin_ = in[1];
        FILE* lines = fdopen(out[0], "r");
        // Blocks until the server has announced itself, for example with "PORT 40123", so the port
        // is known once the constructor returns. Other text or an early end of output gives 0.
        if (lines && std::fscanf(lines, "PORT %d", &port_) != 1) port_ = 0;
        if (lines) std::fclose(lines);
    }
    ~LoopbackServer() {
        if (stdin_ >= 0) close(stdin_);  // the server stops when its input ends
        if (pid_ > 0) {
            // Allows 50 tries of 20 ms, about one second, for the server to leave by itself.
            // waitpid returns 0 while it still runs and its pid once it has been reaped, which
            // ends the loop.
            for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Signal 0 sends nothing and just asks whether the process exists. A server reaped
            // above is gone, so the kill is for one that outlived the wait; the second waitpid
            // then reaps it.
            if (kill(pid_, 0) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

  private:
    pid_t pid_ = 0;
    int stdin_ = -1;
    int port_ = 0;
};

// gtest builds a new fixture object for a test, so settings_ and connectivity_ start fresh while
// the static server_ is shared.
class HttpTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new LoopbackServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is requested from
        // port 0.
        ASSERT_NE(server_->port(), 0) << "the loopback server did not start";
        // One second keeps the /silent and /trickle cases short. The two limits let a test ask for
        // a size just above them, such as /bytes/1001 and /bytes/5001.
        settings_.connectTimeoutSeconds = 1;
        settings_.totalTimeoutSeconds = 1;
        settings_.documentLimitBytes = 1000;
        settings_.pictureLimitBytes = 5000;
    }

    // Polls, as the main loop does, until every transfer has finished.
    void Finish(Http& http) {
        // The bound keeps a transfer that never ends from hanging the suite; the caller's checks
        // on the handle then fail instead.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.inFlight() > 0 && std::chrono::steady_clock::now() < give_up) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static LoopbackServer* server_;
    Settings settings_;
    SandboxConnectivity connectivity_;
};
LoopbackServer* HttpTest::server_ = nullptr;

TEST_F(HttpTest, FetchesABodyAndCallsBackInsidePoll) {
    CurlHttp http(settings_, &connectivity_);
    int calls = 0;
    auto t =
        http.Get(server_->Url("/redirect/3"), BodyKind::Document, [&](const HttpTransfer& done) {
            ++calls;
            EXPECT_TRUE(done.ok());
        });
    // Nothing has finished before the first Poll. The three redirects are followed inside the one
    // transfer, so the callback runs once and the status is that of the last answer, 200.
    EXPECT_FALSE(t->done);
    EXPECT_EQ(http.inFlight(), 1);
    Finish(http);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t->ok()) << t->error;
    EXPECT_EQ(t->status, 200);
    EXPECT_EQ(t->body, "hello");
}

TEST_F(HttpTest, BrokenAnswersFailWithAnErrorText) {
    // An empty says marks a case that must succeed; otherwise it is a piece of the expected error
    // text.
    struct Case {
        const char* path;
        BodyKind kind;
        const char* says;
    };
    CurlHttp http(settings_, &connectivity_);
    std::vector<std::pair<Case, std::shared_ptr<const HttpTransfer>>> started;
    for (const Case& c : {
             Case{"/status/404", BodyKind::Document, "HTTP status 404"},
             Case{"/status/500", BodyKind::Document, "HTTP status 500"},
             Case{"/status/204", BodyKind::Document, ""},  // 2xx without a body is fine
             Case{"/silent", BodyKind::Document, "timed out"},
             Case{"/trickle", BodyKind::Document, "timed out"},
             Case{"/bytes/1001", BodyKind::Document, "limit of 1000 bytes"},
             Case{"/bytes/1000", BodyKind::Document, ""},
             Case{"/bytes/4000", BodyKind::Picture, ""},  // a picture has its own limit
             Case{"/bytes/5001", BodyKind::Picture, "limit of 5000 bytes"},
             Case{"/truncated", BodyKind::Document, "transfer closed"},
             Case{"/loop", BodyKind::Document, "redirect"},
             Case{"/redirect/6", BodyKind::Document, "redirect"},
             Case{"/to-file", BodyKind::Document, "file"},
         }) {
        // Started before any polling, so that the transfers overlap. The limit itself is allowed:
        // 1000 bytes pass and 1001 fail.
        started.push_back({c, http.Get(server_->Url(c.path), c.kind)});
    }
    const auto before = std::chrono::steady_clock::now();
    Finish(http);
    // The timeouts run side by side: about one total timeout, not one per transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
    for (const auto& [c, t] : started) {
        ASSERT_TRUE(t->done) << c.path;
        if (*c.says == 0) {
            EXPECT_TRUE(t->ok()) << c.path << ": " << t->error;
        } else {
            EXPECT_FALSE(t->ok()) << c.path;
            EXPECT_NE(t->error.find(c.says), std::string::npos) << c.path << ": " << t->error;
            // Bytes that arrived before the failure must not stay behind, or a caller could take
            // half a document for a whole one.
            EXPECT_TRUE(t->body.empty()) << c.path;
        }
    }
}

TEST_F(HttpTest, RefusedSchemesAndOfflineFailAtTheNextPoll) {
    CurlHttp http(settings_, &connectivity_);
    // Get does not report a refusal itself: it still returns a handle, and one Poll is enough to
    // mark it done.
    auto ftp = http.Get("ftp://127.0.0.1/x", BodyKind::Document);
    auto junk = http.Get("not an address", BodyKind::Document);
    http.Poll();
    EXPECT_TRUE(ftp->done);
    EXPECT_NE(ftp->error.find("only http, https and file"), std::string::npos) << ftp->error;
    EXPECT_TRUE(junk->done);
    EXPECT_FALSE(junk->ok());

    // Going offline ends a transfer in flight at once; while offline none starts.
    auto slow = http.Get(server_->Url("/silent"), BodyKind::Document);
    // Gets the /silent transfer under way, so that going offline meets one in flight, while later
    // is asked for when already offline.
    http.Poll();
    connectivity_.SetOffline(true);
    auto later = http.Get(server_->Url("/ok.txt"), BodyKind::Document);
    http.Poll();
    EXPECT_EQ(http.inFlight(), 0);
    for (const auto& t : {slow, later}) {
        EXPECT_TRUE(t->done);
        EXPECT_EQ(t->error, "the device is offline");
    }
}

TEST_F(HttpTest, FileAddressesAndACallbackThatStartsAnother) {
    CurlHttp http(settings_, &connectivity_);
    const std::string file = FileUrl(TEST_SOURCE_DIR "/sim/loopback.py");
    std::shared_ptr<const HttpTransfer> second;
    // The callback runs while the client is inside Poll, so Get must work from there. The new
    // transfer has to count in inFlight at once, or Finish would stop before it ended.
    auto first = http.Get(FileUrl("/nonexistent/x.xml"), BodyKind::Document,
                          [&](const HttpTransfer&) { second = http.Get(file, BodyKind::Picture); });
    Finish(http);
    EXPECT_TRUE(first->done);
    EXPECT_FALSE(first->ok());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->done);
    // Over the picture limit of this test: a local file is held to it too.
    EXPECT_NE(second->error.find("limit"), std::string::npos) << second->error;
}

TEST(UrlTest, ResolvesLinksAgainstTheDocumentsAddress) {
    EXPECT_EQ(ResolveUrl("http://a.example.com/cfg/doc.xml", "pics/menu.png"),
              "http://a.example.com/cfg/pics/menu.png");
    EXPECT_EQ(ResolveUrl("http://a.example.com/cfg/doc.xml", "/menu.png"),
              "http://a.example.com/menu.png");
    EXPECT_EQ(ResolveUrl("file:///opt/content/config/doc.xml", "menu.png"),
              "file:///opt/content/config/menu.png");
    EXPECT_EQ(ResolveUrl("http://a.example.com/doc.xml", "https://b.example.com/x.png"),
              "https://b.example.com/x.png");
    // A base that is no address gives an empty string, not the bare link.
    EXPECT_EQ(ResolveUrl("not a base", "x.png"), "");
    EXPECT_EQ(SchemeOf("HTTPS://x"), "https");
    EXPECT_EQ(SchemeOf("/etc/passwd"), "");
    EXPECT_EQ(SchemeOf("c:"), "c");
    // A space becomes %20 and the percent sign itself %25, while the slashes stay as separators.
    EXPECT_EQ(FileUrl("/a b/c%.xml"), "file:///a%20b/c%25.xml");
}

}  // namespace
}  // namespace services
