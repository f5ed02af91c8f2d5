/*
 * Plays an ad network built on named placements and a list of listeners. Initialize starts a fill
 * for its two placements, the answer marks a placement ready, and Tell passes the news to the
 * listeners. Show spends the ready mark, and the ended or failed hook refills the placement, so no
 * caller asks for a load. Initialize has to come first: until then fill changes are ignored and a
 * Show is answered with an error.
 */
#include <algorithm>

#include "platform/services/ads/SandboxClients.h"

namespace services {

namespace {
const char* const kNet = "AdNetB";
}  // namespace

SandboxAdNetB::SandboxAdNetB(AdSandbox& sandbox) : sandbox_(sandbox) {
    // A placement whose fill changes follows it: it drops what it had, and fills again.
    sandbox_.WatchFills(kNet, [this](const std::string& placement) {
        if (!initialized_) return;
        placements_[placement].ready = false;
        Refill(placement);
    });
}

void SandboxAdNetB::AddListener(AdNetBListener* listener) {
    sandbox_.Call(kNet, "AddListener");
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void SandboxAdNetB::RemoveListener(AdNetBListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Walks a copy because a listener may add or remove listeners while it is told. If the first of
// two removes the second, the second is still in the copy but no longer in listeners_, so its
// pointer is not used.
template <typename F>
void SandboxAdNetB::Tell(F f) {
    const std::vector<AdNetBListener*> now = listeners_;
    for (AdNetBListener* l : now) {
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
    }
}

void SandboxAdNetB::Initialize(const std::string& gameId, bool testMode) {
    sandbox_.Call(kNet, "Initialize", gameId + (testMode ? " test" : ""));
    if (initialized_) return;
    initialized_ = true;
    placements_[kInterstitialPlacement];
    placements_[kRewardedPlacement];
    // Both entries exist by now, so the lookup in Refill inserts nothing into the map being
    // walked.
    for (auto& [name, p] : placements_) Refill(name);
}

void SandboxAdNetB::Refill(const std::string& placementId) {
    Placement& p = placements_[placementId];
    // Each refill outdates the one before: if the fill changes while answer 1 waits, the
    // placement's generation is 2 on its arrival and it is dropped.
    const int generation = ++p.generation;
    const AdFill fill = sandbox_.Fill(kNet, placementId);
    // An empty fill tells nobody, but the raised generation has already cancelled any older
    // answer.
    if (fill == AdFill::Empty) return;
    std::weak_ptr<int> alive = alive_;
    sandbox_.Post(sandbox_.Latency(kNet), [=, this]() -> AdWorker::Event {
        const std::string message = "no fill for placement " + placementId;
        return [=, this] {
            if (alive.expired()) return;
            Placement& now = placements_[placementId];
            if (now.generation != generation) return;
            if (fill == AdFill::Ready) {
                now.ready = true;
                Tell([&](AdNetBListener& l) { l.OnAdNetBReady(placementId); });
            } else {
                Tell([&](AdNetBListener& l) { l.OnAdNetBDidError(message); });
            }
        };
    });
}

bool SandboxAdNetB::IsReady(const std::string& placementId) const {
    // find, unlike operator[], adds no entry for an unknown placement, which simply counts as not
    // ready.
    auto p = placements_.find(placementId);
    const bool ready = p != placements_.end() && p->second.ready;
    sandbox_.Query(kNet, "IsReady", ready, placementId);
    return ready;
}

void SandboxAdNetB::Show(const std::string& placementId) {
    sandbox_.Call(kNet, "Show", placementId);
    std::weak_ptr<int> alive = alive_;
    AdSandbox& sandbox = sandbox_;
    auto post = [&sandbox, alive, this](std::function<void(SandboxAdNetB&)> tell) {
        sandbox.Post(0, [alive, this, tell]() -> AdWorker::Event {
            return [alive, this, tell] {
                if (!alive.expired()) tell(*this);
            };
        });
    };
    auto finish = [post, placementId](AdNetBResult r) {
        post([placementId, r](SandboxAdNetB& b) {
            b.Tell([&](AdNetBListener& l) { l.OnAdNetBDidFinish(placementId, r); });
        });
    };
    auto p = placements_.find(placementId);
    if (p == placements_.end() || !p->second.ready) {
        post([placementId](SandboxAdNetB& b) {
            b.Tell([&](AdNetBListener& l) {
                l.OnAdNetBDidError("placement " + placementId + " is not ready");
            });
        });
        return;
    }
    // Spent before the show begins, so a second Show gets the error above until a refill is
    // answered.
    p->second.ready = false;
    const AdKind kind = placementId == kRewardedPlacement ? AdKind::Rewarded : AdKind::Interstitial;
    AdSandbox::ShowHooks hooks;
    hooks.opened = [post, placementId] {
        post([placementId](SandboxAdNetB& b) {
            b.Tell([&](AdNetBListener& l) { l.OnAdNetBDidStart(placementId); });
        });
    };
    hooks.ended = [this, finish, placementId, &sandbox](AdShowResult r) {
        // A finished show is reported rewardRepeats() times, so 2 gives two Finished calls; any
        // other result is reported once, as Skipped.
        const int times = r == AdShowResult::Finished ? sandbox.rewardRepeats() : 1;
        for (int i = 0; i < times; ++i) {
            finish(r == AdShowResult::Finished ? AdNetBResult::Finished : AdNetBResult::Skipped);
        }
        Refill(placementId);
    };
    hooks.failed = [this, finish, placementId] {
        finish(AdNetBResult::Failed);
        Refill(placementId);
    };
    sandbox_.BeginShow(kNet, kind, placementId, std::move(hooks));
}

}  // namespace services
