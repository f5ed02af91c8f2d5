/*
 * Plays an ad network whose events for both ad kinds sit on one object. Rewarded video loads by
 * itself: Init, a changed fill and the end of a show lead to RefillRewarded, whose answer raises
 * the availability event. An interstitial is loaded by LoadInterstitial alone and is used up by
 * its show. Both shows post their events through the sandbox, so handlers run later from the event
 * queue. A weak copy of alive_ mutes answers that come after the client is gone.
 */
#include <cstdio>

#include "platform/services/ads/SandboxClients.h"

namespace services {

namespace {

const char* const kNet = "AdNetC";

template <typename Event>
void Record(AdSandbox& sandbox, Event& event) {
    event.Watch([&sandbox](const std::string& name) { sandbox.Call(kNet, "subscribe", name); });
}

// Called for a Ready fill as well, where LoadInterstitial leaves the result unused.
AdNetCError Failure(AdFill fill) {
    return fill == AdFill::Empty ? AdNetCError{509, "No ads to show"}
                                 : AdNetCError{520, "No internet connection"};
}

}  // namespace

SandboxAdNetC::SandboxAdNetC(AdSandbox& sandbox) : sandbox_(sandbox) {
    // Watched from the constructor on, so that no subscription can come before the watch.
    Record(sandbox_, onInterstitialAdReadyEvent);
    Record(sandbox_, onInterstitialAdLoadFailedEvent);
    Record(sandbox_, onInterstitialAdShowSucceededEvent);
    Record(sandbox_, onInterstitialAdShowFailedEvent);
    Record(sandbox_, onInterstitialAdClickedEvent);
    Record(sandbox_, onInterstitialAdOpenedEvent);
    Record(sandbox_, onInterstitialAdClosedEvent);
    Record(sandbox_, onRewardedVideoAdOpenedEvent);
    Record(sandbox_, onRewardedVideoAdClosedEvent);
    Record(sandbox_, onRewardedVideoAvailabilityChangedEvent);
    Record(sandbox_, onRewardedVideoAdStartedEvent);
    Record(sandbox_, onRewardedVideoAdEndedEvent);
    Record(sandbox_, onRewardedVideoAdRewardedEvent);
    Record(sandbox_, onRewardedVideoAdShowFailedEvent);
    Record(sandbox_, onRewardedVideoAdClickedEvent);
    // Rewarded videos follow their fill by themselves; interstitials load when asked.
    sandbox_.WatchFills(kNet, [this](const std::string& what) {
        // Until Init has asked for rewarded video there is nothing to refill; a changed
        // interstitial fill is picked up by the next LoadInterstitial.
        if (what != "rewarded" || !rewardedUnit_) return;
        // Availability falls at once, and a Ready fill raises it again only after the latency.
        SetAvailable(false);
        RefillRewarded();
    });
}

void SandboxAdNetC::Init(const std::string& appKey, const std::vector<AdNetCUnit>& units) {
    std::string names;
    for (AdNetCUnit u : units) {
        // The comma goes before each name but the first, as in REWARDED_VIDEO,INTERSTITIAL.
        names += std::string(names.empty() ? "" : ",") +
                 (u == AdNetCUnit::RewardedVideo ? "REWARDED_VIDEO" : "INTERSTITIAL");
    }
    sandbox_.Call(kNet, "Init", appKey + " " + names);
    for (AdNetCUnit u : units) {
        // Only the first request for this unit starts a fill, so a repeated Init, or a unit listed
        // twice, does not restart it.
        if (u == AdNetCUnit::RewardedVideo && !rewardedUnit_) {
            rewardedUnit_ = true;
            RefillRewarded();
        }
        if (u == AdNetCUnit::Interstitial) interstitialUnit_ = true;
    }
}

void SandboxAdNetC::SetClientSideCallbacks(bool on) {
    sandbox_.Call(kNet, "SetClientSideCallbacks", on ? "true" : "false");
}

void SandboxAdNetC::ValidateIntegration() {
    sandbox_.Call(kNet, "ValidateIntegration");
    std::fprintf(stderr, "AdNetC integration: sandbox client, units%s%s\n",
                 rewardedUnit_ ? " rewarded" : "", interstitialUnit_ ? " interstitial" : "");
}

void SandboxAdNetC::OnApplicationPause(bool paused) {
    sandbox_.Call(kNet, "OnApplicationPause", paused ? "true" : "false");
}

// Changes the flag at once and posts the event, so a query made right after already sees the new
// value. An unchanged value raises nothing: a fill change while no video is available sends no
// second false.
void SandboxAdNetC::SetAvailable(bool available) {
    if (rewardedAvailable_ == available) return;
    rewardedAvailable_ = available;
    std::weak_ptr<int> alive = alive_;
    sandbox_.Post(0, [this, alive, available]() -> AdWorker::Event {
        return [this, alive, available] {
            if (!alive.expired()) onRewardedVideoAvailabilityChangedEvent.Raise(available);
        };
    });
}

void SandboxAdNetC::RefillRewarded() {
    // Outdates any refill still waiting: with answer 1 pending, a fill change makes this 2, and
    // answer 1 is ignored when it arrives.
    const int generation = ++rewardedGeneration_;
    const AdFill fill = sandbox_.Fill(kNet, "rewarded");
    // No failure is reported for rewarded video; an empty or failed fill leaves the availability
    // as it was.
    if (fill != AdFill::Ready) return;
    std::weak_ptr<int> alive = alive_;
    sandbox_.Post(sandbox_.Latency(kNet), [this, alive, generation]() -> AdWorker::Event {
        return [this, alive, generation] {
            if (alive.expired() || generation != rewardedGeneration_) return;
            // Set directly, since SetAvailable would post the event once more; here the flag and
            // its event change in one step.
            rewardedAvailable_ = true;
            onRewardedVideoAvailabilityChangedEvent.Raise(true);
        };
    });
}

void SandboxAdNetC::LoadInterstitial() {
    sandbox_.Call(kNet, "LoadInterstitial");
    const AdFill fill = sandbox_.Fill(kNet, "interstitial");
    std::weak_ptr<int> alive = alive_;
    sandbox_.Post(sandbox_.Latency(kNet), [this, alive, fill]() -> AdWorker::Event {
        const AdNetCError error = Failure(fill);
        return [this, alive, fill, error] {
            if (alive.expired()) return;
            if (fill == AdFill::Ready) {
                interstitialReady_ = true;
                onInterstitialAdReadyEvent.Raise();
            } else {
                onInterstitialAdLoadFailedEvent.Raise(error);
            }
        };
    });
}

bool SandboxAdNetC::IsInterstitialReady() const {
    sandbox_.Query(kNet, "IsInterstitialReady", interstitialReady_);
    return interstitialReady_;
}

void SandboxAdNetC::ShowInterstitial() {
    sandbox_.Call(kNet, "ShowInterstitial");
    std::weak_ptr<int> alive = alive_;
    AdSandbox& sandbox = sandbox_;
    auto post = [&sandbox, alive, this](std::function<void(SandboxAdNetC&)> raise) {
        sandbox.Post(0, [alive, this, raise]() -> AdWorker::Event {
            return [alive, this, raise] {
                if (!alive.expired()) raise(*this);
            };
        });
    };
    // The refusal is posted like any other event, so the handler does not run inside this call.
    if (!interstitialReady_) {
        post([](SandboxAdNetC& c) {
            c.onInterstitialAdShowFailedEvent.Raise({508, "No interstitial is ready"});
        });
        return;
    }
    interstitialReady_ = false;
    AdSandbox::ShowHooks hooks;
    // Posting order makes the opened event arrive before the show succeeded event.
    hooks.opened = [post] {
        post([](SandboxAdNetC& c) { c.onInterstitialAdOpenedEvent.Raise(); });
        post([](SandboxAdNetC& c) { c.onInterstitialAdShowSucceededEvent.Raise(); });
    };
    hooks.ended = [post](AdShowResult) {
        post([](SandboxAdNetC& c) { c.onInterstitialAdClosedEvent.Raise(); });
    };
    // A failed show raises no closed event, and the interstitial stays spent until a new
    // LoadInterstitial is answered with a Ready fill.
    hooks.failed = [post] {
        post([](SandboxAdNetC& c) {
            c.onInterstitialAdShowFailedEvent.Raise({520, "Show failed"});
        });
    };
    sandbox_.BeginShow(kNet, AdKind::Interstitial, "interstitial", std::move(hooks));
}

bool SandboxAdNetC::IsRewardedVideoAvailable() const {
    sandbox_.Query(kNet, "IsRewardedVideoAvailable", rewardedAvailable_);
    return rewardedAvailable_;
}

void SandboxAdNetC::ShowRewardedVideo() {
    sandbox_.Call(kNet, "ShowRewardedVideo");
    std::weak_ptr<int> alive = alive_;
    AdSandbox& sandbox = sandbox_;
    auto post = [&sandbox, alive, this](std::function<void(SandboxAdNetC&)> raise) {
        sandbox.Post(0, [alive, this, raise]() -> AdWorker::Event {
            return [alive, this, raise] {
                if (!alive.expired()) raise(*this);
            };
        });
    };
    const AdNetCPlacement placement{"DefaultRewardedVideo", "Virtual Item", 1};
    if (!rewardedAvailable_) {
        post([](SandboxAdNetC& c) {
            c.onRewardedVideoAdShowFailedEvent.Raise({509, "No rewarded video is available"});
        });
        return;
    }
    // Comes before BeginShow, so the event that reports false is posted ahead of the opened event.
    SetAvailable(false);
    AdSandbox::ShowHooks hooks;
    hooks.opened = [post] {
        post([](SandboxAdNetC& c) { c.onRewardedVideoAdOpenedEvent.Raise(); });
        post([](SandboxAdNetC& c) { c.onRewardedVideoAdStartedEvent.Raise(); });
    };
    // Finished with rewardRepeats() at 2 gives ended, rewarded, rewarded, closed; any other result
    // gives closed alone.
    hooks.ended = [this, post, placement, &sandbox](AdShowResult r) {
        if (r == AdShowResult::Finished) {
            post([](SandboxAdNetC& c) { c.onRewardedVideoAdEndedEvent.Raise(); });
            for (int i = 0; i < sandbox.rewardRepeats(); ++i) {
                post([placement](SandboxAdNetC& c) {
                    c.onRewardedVideoAdRewardedEvent.Raise(placement);
                });
            }
        }
        post([](SandboxAdNetC& c) { c.onRewardedVideoAdClosedEvent.Raise(); });
        // Runs whatever the result, so a video that was skipped is replaced as well.
        RefillRewarded();
    };
    hooks.failed = [this, post] {
        post([](SandboxAdNetC& c) {
            c.onRewardedVideoAdShowFailedEvent.Raise({520, "Show failed"});
        });
        // Availability was dropped before the show, so without this a failed one would leave no
        // video until the fill changes.
        RefillRewarded();
    };
    sandbox_.BeginShow(kNet, AdKind::Rewarded, "DefaultRewardedVideo", std::move(hooks));
}

}  // namespace services
