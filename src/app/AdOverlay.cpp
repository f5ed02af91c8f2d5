/*
 * Mirrors the sandbox's current advert onto a small UI tree by polling it on each update. The tree
 * is built at the first advert, then hidden and reused for later ones. Clicks go straight to the
 * sandbox, and the next update shows their result.
 */
#include "app/AdOverlay.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/ads/AdSandbox.h"
#include "scenes/UiBuilder.h"

namespace app {

namespace {
const engine::Color kInterstitialFrame{0.165f, 0.427f, 0.957f, 1};
const engine::Color kRewardedFrame{0.122f, 0.639f, 0.361f, 1};
}  // namespace

void AdOverlay::Build() {
    scenes::UiTree ui("ui/adoverlay.json");
    root_ = ui.root();
    // The raw pointers taken below stay usable only while this tree lives, so it must outlast
    // scene loads.
    world_.DontDestroyOnLoad(ui.root());
    frame_ = ui.ImageOf("adFrame");
    network_ = ui.TextOf("adNetwork");
    kind_ = ui.TextOf("adKind");
    placement_ = ui.TextOf("adPlacement");
    countdown_ = ui.TextOf("adCountdown");
    close_ = ui.Object("closeAdBtn");
    skip_ = ui.Object("skipAdBtn");
    // The handlers capture the sandbox itself, not this overlay, so the sandbox must outlive the
    // buttons.
    services::AdSandbox& ads = ads_;
    ui.ButtonOf("closeAdBtn")->AddOnClick([&ads] { ads.Close(); });
    ui.ButtonOf("skipAdBtn")->AddOnClick([&ads] { ads.Skip(); });
}

void AdOverlay::Update() {
    const services::AdSandbox::Showing* s = ads_.showing();
    if (!s) {
        if (root_) root_->SetActive(false);
        return;
    }
    if (!root_) Build();
    root_->SetActive(true);
    const bool rewarded = s->kind == services::AdKind::Rewarded;
    frame_->color = rewarded ? kRewardedFrame : kInterstitialFrame;
    network_->text = s->network;
    kind_->text = rewarded ? "rewarded video" : "interstitial";
    placement_->text = s->placement;
    // Rounded up and held at zero: 2.3 seconds left shows 3, and -1.2 shows 0.
    const double left = services::AdSandbox::kRewardedCountdown - ads_.showingSeconds();
    countdown_->text =
        rewarded ? std::to_string(std::max(0, static_cast<int>(std::ceil(left)))) : "";
    close_->SetActive(ads_.CanClose());
    skip_->SetActive(rewarded);
}

}  // namespace app
