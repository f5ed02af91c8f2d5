/*
 * Connects test buttons to single ad manager calls. Some buttons act on the manager if it exists,
 * while others only write a line to the debug text or to stderr, or do nothing.
 */
#include "ads/AdsetupMenu.h"

#include <cstdio>

#include "ads/AdScript.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

namespace {

// Drops the line silently when there is no ad manager or it has no debug text.
void Debug(const char* line) {
    AdScript* ads = AdScript::_instance.get();
    if (ads && ads->debugTxt) ads->debugTxt->text = line;
}

}  // namespace

void AdsetupMenu::Start() {
    std::fprintf(stderr, "AdsetupMenu: ad test buttons ready\n");
}

void AdsetupMenu::RequestAdNetAInterstial() {
    Debug("AdNetA interstitial: requested on a level start, not from here");
}

void AdsetupMenu::ShowAdNetAInterstial() {
    // Written before the call, so text that ShowAd may set is not overwritten.
    Debug("Interstitial opportunity: ShowAd");
    if (AdScript::_instance) AdScript::_instance->ShowAd();
}

void AdsetupMenu::ShowAdNetBAd() {
    if (AdScript::_instance) AdScript::_instance->ShowAdNetBAd();
}

void AdsetupMenu::ShowAdNetBRewardedAd() {
    // Skips the rotation and the readiness test of ShowRewardedVideo.
    if (AdScript::_instance) AdScript::_instance->ShowAdNetBRewardedAd();
}

void AdsetupMenu::LoadAdNetC() {
    std::fprintf(stderr, "AdsetupMenu: LoadAdNetC\n");
}

void AdsetupMenu::ShowAdNetC() {
    std::fprintf(stderr, "AdsetupMenu: ShowAdNetC\n");
}

// Kept as buttons of the panel; they do nothing.
void AdsetupMenu::InitializeAdNetCIds() {}
void AdsetupMenu::ValidateAdNetCAd() {}
void AdsetupMenu::ShowAdNetCRewardedVideo() {}

}  // namespace game
