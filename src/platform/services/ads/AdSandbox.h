#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/ads/AdWorker.h"

namespace services {

class AdNetA;
class AdNetB;
class AdNetC;
class SandboxAdNetA;
class SandboxAdNetB;
class SandboxAdNetC;

// How a network answers a load, or whether a self-filling placement becomes ready.
enum class AdFill { Ready, Empty, Fail };
enum class AdKind { Interstitial, Rewarded };
// How an advert on show ends.
enum class AdShowResult { Finished, Skipped, Failed };

const char* AdFillName(AdFill f);
const char* AdKindName(AdKind k);
const char* AdShowResultName(AdShowResult r);
std::optional<AdFill> ParseAdFill(const std::string& word);
std::optional<AdShowResult> ParseAdShowResult(const std::string& word);

// The sandbox's fills: per network and what (interstitial, rewarded, or a placement of the
// second network), and each network's answer time.
struct AdSandboxSettings {
    std::map<std::string, AdFill> fills;  // "AdNetA/interstitial", "AdNetB/video", ...
    std::map<std::string, int> latencyMs;
    static constexpr int kDefaultLatencyMs = 1000;

    // Every network fills everything after a second.
    static AdSandboxSettings Defaults();
    // Reads {"AdNetA": {"interstitial": "ready", "latencyMs": 800}, ...} over the defaults;
    // false and a message naming the field on a fault.
    static bool Parse(const nlohmann::json& section, AdSandboxSettings& out, std::string& error);
    // The "sandbox" section of a settings file's document; the defaults when it has none.
    static bool Read(const nlohmann::json& settings, const std::string& settingsFile,
                     AdSandboxSettings& out, std::string& error);
};

// Every call the game made into a client, in order; queries carry their answer.
struct AdCall {
    double t;
    std::string network, call, arg;
    std::optional<bool> answer;
};

// Every advert put on show; `result` is empty while it is up.
struct AdShown {
    double t;
    std::string network;
    AdKind kind;
    std::string placement;
    std::string result;
};

// The three sandbox ad networks and the advert on show. They speak the calls and events the
// game uses, fill as set, answer after their latency from a worker thread, and put an advert
// up over the game until it ends: by itself as the last result said (the headless runner), or
// when the player closes or skips it (the window).
class AdSandbox {
  public:
    static constexpr double kInterstitialCloseAfter = 2;  // the window's close button
    static constexpr double kRewardedCountdown = 5;       // the window's rewarded video
    static constexpr double kAutoInterstitial = 2;        // headless: a finished interstitial
    static constexpr double kAutoRewarded = 4;            // headless: a finished video
    static constexpr double kAutoSkip = 1;                // headless: a skipped one

    // Calls are stamped with game time; answers and adverts run on real time.
    AdSandbox(std::function<double()> gameClock, std::function<double()> realClock,
              AdSandboxSettings settings);
    ~AdSandbox();
    AdSandbox(const AdSandbox&) = delete;
    AdSandbox& operator=(const AdSandbox&) = delete;

    AdNetA& a();
    AdNetB& b();
    AdNetC& c();

    // From now on. `what` is interstitial, rewarded or a placement name of AdNetB.
    bool SetFill(const std::string& network, const std::string& what, const std::string& state,
                 std::string& error);
    bool SetLatency(const std::string& network, int ms, std::string& error);
    void SetResult(AdShowResult r) { result_ = r; }
    // Headless: adverts end by themselves. The window leaves that to the player.
    void SetAutoEnd(bool on) { autoEnd_ = on; }
    // For tests of the game's guard: each reward event is sent this many times.
    void SetRewardRepeats(int n) { rewardRepeats_ = n < 1 ? 1 : n; }
    // Each advert, once it has ended, is also appended to `file` as one JSON line (t, network,
    // kind, placement, result): the game's advert records that the publisher's report reads.
    void SetRecordFile(std::filesystem::path file) { recordFile_ = std::move(file); }
    int rewardRepeats() const { return rewardRepeats_; }

    // The main loop, at the start of each frame the game runs.
    void Deliver();

    // The advert on show, if one is up.
    struct Showing {
        std::string network;
        AdKind kind;
        std::string placement;
        double since;  // real time
    };
    const Showing* showing() const { return showing_ ? &*showing_ : nullptr; }
    double showingSeconds() const;
    // Ends the advert when its time has come (headless), or the video's countdown ran out.
    void Advance();
    // The player: closes an interstitial once it may be closed, skips a video.
    bool CanClose() const;
    void Close();
    void Skip();

    const std::vector<AdCall>& calls() const { return calls_; }
    const std::vector<AdShown>& shown() const { return shown_; }
    const AdWorker& worker() const { return worker_; }

    // For the clients.
    void Call(const std::string& network, const std::string& call, const std::string& arg = "");
    void Query(const std::string& network, const std::string& call, bool answer,
               const std::string& arg = "");
    AdFill Fill(const std::string& network, const std::string& what) const;
    double Latency(const std::string& network) const;
    // A job on the worker thread whose event arrives `delay` seconds of real time from now.
    void Post(double delay, AdWorker::Job job);
    struct ShowHooks {
        std::function<void()> opened;             // posts the events of the start
        std::function<void(AdShowResult)> ended;  // posts the events of the end
        std::function<void()> failed;             // posts the show-failed event
    };
    void BeginShow(const std::string& network, AdKind kind, const std::string& placement,
                   ShowHooks hooks);
    // The networks whose placements fill by themselves hear of a changed fill.
    using FillWatcher = std::function<void(const std::string& what)>;
    void WatchFills(const std::string& network, FillWatcher w) {
        watchers_[network] = std::move(w);
    }

  private:
    void Record(const AdShown& ad);
    std::filesystem::path recordFile_;
    void End(AdShowResult r);

    std::function<double()> gameClock_, realClock_;
    AdSandboxSettings settings_;
    AdShowResult result_ = AdShowResult::Finished;
    bool autoEnd_ = true;
    int rewardRepeats_ = 1;
    std::optional<Showing> showing_;
    ShowHooks showingHooks_;
    std::size_t showingRecord_ = 0;
    std::vector<AdCall> calls_;
    std::vector<AdShown> shown_;
    std::map<std::string, FillWatcher> watchers_;
    std::unique_ptr<SandboxAdNetA> a_;
    std::unique_ptr<SandboxAdNetB> b_;
    std::unique_ptr<SandboxAdNetC> c_;
    // Last: its thread stops before the clients go.
    AdWorker worker_;
};

}  // namespace services
