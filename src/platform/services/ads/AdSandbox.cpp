/*
 * Simulates three ad networks: it parses fill and latency settings, logs the calls reported to it
 * and runs at most one advert at a time. An answer goes through Post, which gives it a due moment,
 * and Deliver drains the worker with the same clock. An advert goes from BeginShow to End, reached
 * through Advance, Close or Skip; its result is put in the shown list, then in the record file if
 * one is set, and last passed to the caller's hook. Game time stamps the logs, while real time
 * drives delays and show lengths.
 */
#include "platform/services/ads/AdSandbox.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/ads/SandboxClients.h"

namespace services {

namespace {

const char* const kNetworks[] = {"AdNetA", "AdNetB", "AdNetC"};

bool KnownNetwork(const std::string& n) {
    for (const char* k : kNetworks) {
        if (n == k) return true;
    }
    return false;
}

// The second network names placements; the two kinds stand for the game's two.
std::string FillKey(const std::string& network, const std::string& what) {
    // Both the general word and the placement name must lead to the same entry, so for this
    // network the word is swapped for the placement before the key is built. Other networks keep
    // the word, as in "AdNetA/rewarded".
    if (network == "AdNetB") {
        if (what == "interstitial") return network + "/" + SandboxAdNetB::kInterstitialPlacement;
        if (what == "rewarded") return network + "/" + SandboxAdNetB::kRewardedPlacement;
    }
    return network + "/" + what;
}

// Writes `error` only when it returns false. AdNetB also takes other non-empty words, apart from
// "latency", as placement names, and each of those gets a fill entry of its own.
bool KnownWhat(const std::string& network, const std::string& what, std::string& error) {
    if (what == "interstitial" || what == "rewarded") return true;
    if (network == "AdNetB" && !what.empty() && what != "latency") return true;
    error = "\"" + what + "\" is not an advert of " + network + " (interstitial, rewarded" +
            (network == "AdNetB" ? " or a placement)" : ")");
    return false;
}

}  // namespace

const char* AdFillName(AdFill f) {
    switch (f) {
        case AdFill::Ready:
            return "ready";
        case AdFill::Empty:
            return "empty";
        case AdFill::Fail:
            return "fail";
    }
    return "empty";
}

const char* AdKindName(AdKind k) {
    return k == AdKind::Rewarded ? "rewarded" : "interstitial";
}

const char* AdShowResultName(AdShowResult r) {
    switch (r) {
        case AdShowResult::Finished:
            return "finished";
        case AdShowResult::Skipped:
            return "skipped";
        case AdShowResult::Failed:
            return "failed";
    }
    return "failed";
}

std::optional<AdFill> ParseAdFill(const std::string& word) {
    if (word == "ready") return AdFill::Ready;
    if (word == "empty") return AdFill::Empty;
    if (word == "fail") return AdFill::Fail;
    return std::nullopt;
}

std::optional<AdShowResult> ParseAdShowResult(const std::string& word) {
    if (word == "finished") return AdShowResult::Finished;
    if (word == "skipped") return AdShowResult::Skipped;
    if (word == "failed") return AdShowResult::Failed;
    return std::nullopt;
}

AdSandboxSettings AdSandboxSettings::Defaults() {
    AdSandboxSettings s;
    for (const char* n : kNetworks) {
        s.fills[FillKey(n, "interstitial")] = AdFill::Ready;
        s.fills[FillKey(n, "rewarded")] = AdFill::Ready;
        s.latencyMs[n] = kDefaultLatencyMs;
    }
    return s;
}

bool AdSandboxSettings::Parse(const nlohmann::json& section, AdSandboxSettings& out,
                              std::string& error) {
    // Work happens on a copy that starts from the defaults, so fields not mentioned keep their
    // default and `out` stays untouched when any field is faulty.
    AdSandboxSettings s = Defaults();
    if (!section.is_object()) {
        error = "sandbox: expected an object";
        return false;
    }
    for (const auto& [network, fills] : section.items()) {
        if (!KnownNetwork(network) || !fills.is_object()) {
            error = "sandbox." + network + ": expected AdNetA, AdNetB or AdNetC with an object";
            return false;
        }
        for (const auto& [what, value] : fills.items()) {
            const std::string where = "sandbox." + network + "." + what;
            if (what == "latencyMs") {
                // The type test must come first, because get<long> throws on a string. The range
                // is tested as long before the value is narrowed to int below.
                if (!value.is_number_integer() || value.get<long>() < 0 ||
                    value.get<long>() > 600000) {
                    error = where + ": expected milliseconds from 0 to 600000";
                    return false;
                }
                s.latencyMs[network] = value.get<int>();
                continue;
            }
            std::optional<AdFill> fill;
            if (value.is_string()) fill = ParseAdFill(value.get<std::string>());
            if (!fill || !KnownWhat(network, what, error)) {
                error = where + ": expected ready, empty or fail";
                return false;
            }
            s.fills[FillKey(network, what)] = *fill;
        }
    }
    out = std::move(s);
    return true;
}

bool AdSandboxSettings::Read(const nlohmann::json& doc, const std::string& settingsFile,
                             AdSandboxSettings& out, std::string& error) {
    if (!doc.is_object()) {
        error = settingsFile + ": not a JSON object";
        return false;
    }
    // Set before parsing, so a missing or faulty section leaves the defaults in `out`; a document
    // that is not an object leaves `out` as it was.
    out = Defaults();
    if (!doc.contains("sandbox")) return true;
    if (Parse(doc["sandbox"], out, error)) return true;
    error = settingsFile + ": " + error;
    return false;
}

// Members are built in the order of the header, so the clients' constructors can already use the
// settings and the fill watchers, but must not call Post: the worker does not exist yet.
AdSandbox::AdSandbox(std::function<double()> gameClock, std::function<double()> realClock,
                     AdSandboxSettings settings)
    : gameClock_(std::move(gameClock)),
      realClock_(std::move(realClock)),
      settings_(std::move(settings)),
      a_(std::make_unique<SandboxAdNetA>(*this)),
      b_(std::make_unique<SandboxAdNetB>(*this)),
      c_(std::make_unique<SandboxAdNetC>(*this)) {}

// Defined here because the unique_ptr members need the complete client types to delete them, and
// the header only declares those.
AdSandbox::~AdSandbox() = default;

AdNetA& AdSandbox::a() {
    return *a_;
}
AdNetB& AdSandbox::b() {
    return *b_;
}
AdNetC& AdSandbox::c() {
    return *c_;
}

bool AdSandbox::SetFill(const std::string& network, const std::string& what,
                        const std::string& state, std::string& error) {
    if (!KnownNetwork(network)) {
        error = "\"" + network + "\" is not a network (AdNetA, AdNetB, AdNetC)";
        return false;
    }
    if (!KnownWhat(network, what, error)) return false;
    const std::optional<AdFill> fill = ParseAdFill(state);
    if (!fill) {
        error = "\"" + state + "\" is not a fill (ready, empty, fail)";
        return false;
    }
    const std::string key = FillKey(network, what);
    settings_.fills[key] = *fill;
    if (auto w = watchers_.find(network); w != watchers_.end()) {
        // The watcher gets the key without its network prefix: "AdNetA/rewarded" drops 7
        // characters and gives "rewarded". For AdNetB this is the placement name, even when the
        // caller passed the general word.
        w->second(key.substr(network.size() + 1));
    }
    return true;
}

bool AdSandbox::SetLatency(const std::string& network, int ms, std::string& error) {
    if (!KnownNetwork(network)) {
        error = "\"" + network + "\" is not a network (AdNetA, AdNetB, AdNetC)";
        return false;
    }
    if (ms < 0 || ms > 600000) {
        error = "latency must be 0 to 600000 ms";
        return false;
    }
    settings_.latencyMs[network] = ms;
    return true;
}

AdFill AdSandbox::Fill(const std::string& network, const std::string& what) const {
    auto f = settings_.fills.find(FillKey(network, what));
    // A placement that was never given a fill counts as empty, not as a failure.
    return f == settings_.fills.end() ? AdFill::Empty : f->second;
}

double AdSandbox::Latency(const std::string& network) const {
    auto l = settings_.latencyMs.find(network);
    // Stored in milliseconds, returned in the seconds that Post expects: 800 gives 0.8, and a
    // network without an entry gives 1.0.
    return (l == settings_.latencyMs.end() ? AdSandboxSettings::kDefaultLatencyMs : l->second) /
           1000.0;
}

void AdSandbox::Deliver() {
    worker_.Drain(realClock_());
}

void AdSandbox::Call(const std::string& network, const std::string& call, const std::string& arg) {
    calls_.push_back({gameClock_(), network, call, arg, std::nullopt});
}

void AdSandbox::Query(const std::string& network, const std::string& call, bool answer,
                      const std::string& arg) {
    calls_.push_back({gameClock_(), network, call, arg, answer});
}

void AdSandbox::Post(double delay, AdWorker::Job job) {
    // The due moment is absolute real time and must come from the clock that Deliver reads, or
    // jobs would arrive early or late.
    worker_.Post(realClock_() + delay, std::move(job));
}

void AdSandbox::BeginShow(const std::string& network, AdKind kind, const std::string& placement,
                          ShowHooks hooks) {
    if (showing_) {
        // One advert at a time, as on a phone: the second fails at once.
        if (hooks.failed) hooks.failed();
        shown_.push_back({gameClock_(), network, kind, placement, "failed"});
        Record(shown_.back());
        return;
    }
    // A show set to fail never goes up: it is listed and recorded at once, and neither `opened`
    // nor `ended` is called.
    if (result_ == AdShowResult::Failed) {
        if (hooks.failed) hooks.failed();
        shown_.push_back({gameClock_(), network, kind, placement, "failed"});
        Record(shown_.back());
        return;
    }
    showing_ = Showing{network, kind, placement, realClock_()};
    showingHooks_ = std::move(hooks);
    // An index rather than a pointer, since shown_ can grow while this advert is up and move its
    // elements.
    showingRecord_ = shown_.size();
    shown_.push_back({gameClock_(), network, kind, placement, ""});
    // Called last, so that a hook which looks at the sandbox already finds the advert on show.
    if (showingHooks_.opened) showingHooks_.opened();
}

double AdSandbox::showingSeconds() const {
    return showing_ ? realClock_() - showing_->since : 0;
}

void AdSandbox::Advance() {
    if (!showing_) return;
    // The small margin absorbs rounding in the clock subtraction, so 1.9999999999 seconds still
    // counts as 2.
    const double up = showingSeconds() + 1e-9;
    if (autoEnd_) {
        // With the result left at finished, an interstitial ends at 2 seconds and a rewarded video
        // at 4; a skipped advert of either kind ends at 1.
        const double finish =
            showing_->kind == AdKind::Rewarded ? kAutoRewarded : kAutoInterstitial;
        if (result_ == AdShowResult::Skipped && up >= kAutoSkip) {
            End(AdShowResult::Skipped);
        } else if (result_ != AdShowResult::Skipped && up >= finish) {
            End(AdShowResult::Finished);
        }
    } else if (showing_->kind == AdKind::Rewarded && up >= kRewardedCountdown) {
        End(AdShowResult::Finished);
    }
}

bool AdSandbox::CanClose() const {
    return showing_ && showing_->kind == AdKind::Interstitial &&
           showingSeconds() + 1e-9 >= kInterstitialCloseAfter;
}

// Does nothing for a rewarded video or before the 2 seconds are up, so it may be called on any
// click.
void AdSandbox::Close() {
    if (CanClose()) End(AdShowResult::Finished);
}

void AdSandbox::Skip() {
    if (showing_ && showing_->kind == AdKind::Rewarded) End(AdShowResult::Skipped);
}

// Needs an advert on show, which each caller checks first.
void AdSandbox::End(AdShowResult r) {
    shown_[showingRecord_].result = AdShowResultName(r);
    Record(shown_[showingRecord_]);
    // The hooks are moved out and the show is cleared before `ended` runs, so the hook can start
    // another advert without being refused as a second one or having its new hooks wiped.
    ShowHooks hooks = std::move(showingHooks_);
    showingHooks_ = {};
    showing_.reset();
    if (hooks.ended) hooks.ended(r);
}

void AdSandbox::Record(const AdShown& ad) {
    if (recordFile_.empty()) return;
    const nlohmann::json line = {{"t", ad.t},
                                 {"network", ad.network},
                                 {"kind", AdKindName(ad.kind)},
                                 {"placement", ad.placement},
                                 {"result", ad.result}};
    // Opened in append mode for each advert, so earlier lines are kept and this one is written out
    // when the stream closes. dump() without an indent puts no line breaks in the text, which
    // keeps one advert to a line.
    std::ofstream out(recordFile_, std::ios::app);
    out << line.dump() << '\n';
}

}  // namespace services
