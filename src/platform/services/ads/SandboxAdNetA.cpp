/*
 * Plays an ad network with two kinds of ad: interstitials made one by one and a single rewarded
 * video. A load is noted in the sandbox, its fill is read at once, and the answer travels through
 * sandbox_.Post to be raised as an event later. A successful load sets loaded_, and Show spends it
 * before it hands BeginShow three hooks for opened, ended and failed. The hooks post their events
 * too, so handlers run from the event queue and not inside Show.
 */
#include "platform/services/ads/SandboxClients.h"

namespace services {

namespace {

const char* const kNet = "AdNetA";

std::string FailureMessage(AdFill fill) {
    return fill == AdFill::Empty ? "No fill" : "Request failed: network error";
}

// Puts each name that Watch passes on into the call list as a "subscribe" entry; the sandbox is
// held by reference and must outlive the event.
template <typename Event>
void Record(AdSandbox& sandbox, Event& event) {
    event.Watch([&sandbox](const std::string& name) { sandbox.Call(kNet, "subscribe", name); });
}

}  // namespace

// One interstitial, which has to live in a shared_ptr: shared_from_this throws std::bad_weak_ptr
// when none owns the object, and CreateInterstitial sees to that with make_shared.
class SandboxAdNetAInterstitial : public AdNetAInterstitial,
                                  public std::enable_shared_from_this<SandboxAdNetAInterstitial> {
  public:
    SandboxAdNetAInterstitial(AdSandbox& sandbox, std::string unitId, int serial)
        : sandbox_(sandbox), unitId_(std::move(unitId)), serial_(serial) {
        Record(sandbox_, OnAdLoaded);
        Record(sandbox_, OnAdFailedToLoad);
        Record(sandbox_, OnAdOpening);
        Record(sandbox_, OnAdClosed);
        Record(sandbox_, OnAdLeavingApplication);
    }

    void LoadAd(const AdNetARequest&) override {
        sandbox_.Call(kNet, "LoadAd", Name());
        if (destroyed_) return;
        // Read when the load is asked for, so a fill changed during the latency does not alter
        // this answer.
        const AdFill fill = sandbox_.Fill(kNet, "interstitial");
        std::weak_ptr<SandboxAdNetAInterstitial> self = shared_from_this();
        sandbox_.Post(sandbox_.Latency(kNet), [self, fill]() -> AdWorker::Event {
            const std::string message = FailureMessage(fill);
            return [self, fill, message] {
                auto me = self.lock();
                // The weak pointer does not keep the ad alive; one released or destroyed while
                // waiting gets no event and stays unloaded.
                if (!me || me->destroyed_) return;
                if (fill == AdFill::Ready) {
                    me->loaded_ = true;
                    me->OnAdLoaded.Raise();
                } else {
                    me->OnAdFailedToLoad.Raise(message);
                }
            };
        });
    }

    bool IsLoaded() const override {
        sandbox_.Query(kNet, "IsLoaded", loaded_, Name());
        return loaded_;
    }

    void Show() override {
        sandbox_.Call(kNet, "Show", Name());
        if (!loaded_) return;
        // Cleared before the show begins, so one load pays for one show and a second Show returns
        // above.
        loaded_ = false;
        std::weak_ptr<SandboxAdNetAInterstitial> self = shared_from_this();
        AdSandbox& sandbox = sandbox_;
        AdSandbox::ShowHooks hooks;
        // Holds the sandbox and a weak pointer instead of this, so the hook can still be called
        // after the ad is gone.
        hooks.opened = [&sandbox, self] {
            sandbox.Post(0, [self]() -> AdWorker::Event {
                return [self] {
                    if (auto me = self.lock()) me->OnAdOpening.Raise();
                };
            });
        };
        hooks.ended = [&sandbox, self](AdShowResult) {
            sandbox.Post(0, [self]() -> AdWorker::Event {
                return [self] {
                    // destroyed_ is not looked at here: an ad destroyed on screen still reports
                    // closing while someone holds it.
                    if (auto me = self.lock()) me->OnAdClosed.Raise();
                };
            });
        };
        // An interstitial that cannot be shown closes at once.
        hooks.failed = [ended = hooks.ended] { ended(AdShowResult::Failed); };
        sandbox_.BeginShow(kNet, AdKind::Interstitial, unitId_, std::move(hooks));
    }

    void Destroy() override {
        sandbox_.Call(kNet, "Destroy", Name());
        // Drops the answer of a load under way and turns later LoadAd calls into bare call list
        // entries.
        destroyed_ = true;
        loaded_ = false;
    }

  private:
    // Objects are told apart in the call list by their creation number.
    std::string Name() const { return "#" + std::to_string(serial_); }

    AdSandbox& sandbox_;
    std::string unitId_;
    int serial_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

void SandboxAdNetA::Initialize(std::function<void()> done) {
    sandbox_.Call(kNet, "Initialize");
    sandbox_.Post(sandbox_.Latency(kNet), [done]() -> AdWorker::Event {
        return [done] {
            if (done) done();
        };
    });
}

std::shared_ptr<AdNetAInterstitial> SandboxAdNetA::CreateInterstitial(const std::string& unitId) {
    ++created_;
    sandbox_.Call(kNet, "CreateInterstitial", unitId + " #" + std::to_string(created_));
    return std::make_shared<SandboxAdNetAInterstitial>(sandbox_, unitId, created_);
}

AdNetARewardedVideo& SandboxAdNetA::RewardedVideoInstance() {
    sandbox_.Call(kNet, "RewardedVideoInstance");
    // Watches go on at the first call only; asking again returns the same object without adding
    // them twice.
    if (!rewardedObtained_) {
        rewardedObtained_ = true;
        AdNetARewardedVideo& r = rewarded_;
        Record(sandbox_, r.OnAdLoaded);
        Record(sandbox_, r.OnAdFailedToLoad);
        Record(sandbox_, r.OnAdOpening);
        Record(sandbox_, r.OnAdStarted);
        Record(sandbox_, r.OnAdRewarded);
        Record(sandbox_, r.OnAdClosed);
        Record(sandbox_, r.OnAdLeavingApplication);
    }
    return rewarded_;
}

SandboxAdNetARewarded::SandboxAdNetARewarded(AdSandbox& sandbox) : sandbox_(sandbox) {}

void SandboxAdNetARewarded::LoadAd(const AdNetARequest&, const std::string& unitId) {
    sandbox_.Call(kNet, "LoadRewardedVideo", unitId);
    unitId_ = unitId;
    const AdFill fill = sandbox_.Fill(kNet, "rewarded");
    // This object is a member of its client, not owned by a shared_ptr, so alive_ marks its life:
    // the weak copy expires with it and guards the raw this.
    std::weak_ptr<int> alive = alive_;
    sandbox_.Post(sandbox_.Latency(kNet), [this, alive, fill]() -> AdWorker::Event {
        const std::string message = FailureMessage(fill);
        return [this, alive, fill, message] {
            if (alive.expired()) return;
            if (fill == AdFill::Ready) {
                loaded_ = true;
                OnAdLoaded.Raise();
            } else {
                OnAdFailedToLoad.Raise(message);
            }
        };
    });
}

bool SandboxAdNetARewarded::IsLoaded() const {
    sandbox_.Query(kNet, "IsRewardedVideoLoaded", loaded_);
    return loaded_;
}

void SandboxAdNetARewarded::Show() {
    sandbox_.Call(kNet, "ShowRewardedVideo");
    if (!loaded_) return;
    loaded_ = false;
    std::weak_ptr<int> alive = alive_;
    AdSandbox& sandbox = sandbox_;
    auto post = [&sandbox, alive, this](std::function<void(SandboxAdNetARewarded&)> raise) {
        sandbox.Post(0, [alive, this, raise]() -> AdWorker::Event {
            return [alive, this, raise] {
                if (!alive.expired()) raise(*this);
            };
        });
    };
    AdSandbox::ShowHooks hooks;
    // Equal due times are delivered in posting order, so OnAdOpening comes before OnAdStarted.
    hooks.opened = [post] {
        post([](SandboxAdNetARewarded& r) { r.OnAdOpening.Raise(); });
        post([](SandboxAdNetARewarded& r) { r.OnAdStarted.Raise(); });
    };
    hooks.ended = [post, &sandbox](AdShowResult result) {
        if (result == AdShowResult::Finished) {
            // With rewardRepeats() at 2, a finished video raises OnAdRewarded twice and then
            // OnAdClosed; any other result raises OnAdClosed alone.
            for (int i = 0; i < sandbox.rewardRepeats(); ++i) {
                post([](SandboxAdNetARewarded& r) { r.OnAdRewarded.Raise("coins", 1); });
            }
        }
        post([](SandboxAdNetARewarded& r) { r.OnAdClosed.Raise(); });
    };
    // A video that cannot be played opens and closes without a reward.
    hooks.failed = [post] {
        post([](SandboxAdNetARewarded& r) { r.OnAdOpening.Raise(); });
        post([](SandboxAdNetARewarded& r) { r.OnAdClosed.Raise(); });
    };
    sandbox_.BeginShow(kNet, AdKind::Rewarded, unitId_, std::move(hooks));
}

}  // namespace services
