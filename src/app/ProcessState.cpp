/*
 * Assigns starting values to the statics that outlive a session. It goes through the shared flags
 * and counters first, then the references to single objects, and last the level scene's direct
 * start, the toasts and the clips. Each assignment repeats a starting value by hand, so a static
 * that is added, or whose initial value changes, needs the same change here.
 */
#include "app/ProcessState.h"

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/BGSoundManager.h"
#include "frontend/CoinCollectingUIEffect.h"
#include "frontend/GameEnum.h"
#include "frontend/GiftHandler.h"
#include "frontend/LevelSelection.h"
#include "frontend/Menu.h"
#include "frontend/PageHandler.h"
#include "frontend/SettingsPage.h"
#include "frontend/SoundManager.h"
#include "frontend/TimeMaster.h"
#include "frontend/UIInputHandler.h"
#include "frontend/Upgrade.h"
#include "levelplay/Cameras.h"
#include "levelplay/CharacterController.h"
#include "levelplay/FinishPresentation.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "levelplay/LevelData.h"
#include "levelplay/PlayerManager.h"
#include "levelplay/ResultPages.h"
#include "levelplay/RunProgress.h"
#include "levelplay/SavePointHandler.h"
#include "levelplay/TouchControll.h"
#include "platform/engine/Accessibility.h"
#include "platform/services/device/Toasts.h"
#include "promo/BriskoXMLReader.h"
#include "promo/ExitPage.h"
#include "promo/InternalAdHandler.h"
#include "promo/MenuAdHandler.h"
#include "promo/MoreGamesIcon.h"
#include "promo/ShareApp.h"
#include "promo/ToastMessage.h"
#include "scenes/InGameScene.h"
#include "scenes/content/Clips.h"

namespace app {

// Has to run before a session creates its objects and applies its options. Called later, it would
// null references to live objects and overwrite settings already made.
void ResetProcessState() {
    using namespace game;

    // Flags and counters that the components share.
    GameController::cameFromMenu = false;
    GameController::bgSoundIndex = 0;
    GameController::isResume = false;
    CharacterController::startRunnning = false;
    Help::isShowingHelp = false;
    Help::isFirstHelp = false;
    Help::isRightHelp = false;
    Help::isLeftHelp = false;
    PageHandler::isGameManager = false;
    UIInputHandler::freeCoins = false;
    GiftHandler::videoReward = false;
    // Starts at 1, unlike the three order values after it, so this group cannot simply be zeroed.
    GameEnumsData::showAdFromIndex = 1;
    GameEnumsData::adsOrder = 0;
    GameEnumsData::rewardedAdsOrder = 0;
    GameEnumsData::internalAdsOrder = 0;
    AdScript::isAdNetAInterstitialAdLoaded = false;
    AdScript::isAdNetCAdLoaded = false;
    AdScript::shownAdNetCAlterToAdNetB = false;
    AdScript::videosPaid = 0;
    AdScript::missingOrderEntries = 0;
    AdScript::eventsOffMainThread = 0;
    InternalAdHandler::internalAdIndex = 0;
    // The events are static as well; clearing them drops what an earlier session registered, so
    // raising one cannot reach its objects.
    SoundManager::SetVolumeEvent.clear();
    SoundManager::MuteEvent.clear();
    // This one belongs to the engine and not to a game component. A wish for reduced motion has to
    // be applied after the reset, or it is lost here.
    engine::Accessibility::reducedMotion = false;

    // References: a last session's objects must neither answer nor stay in memory.
    AdScript::_instance = nullptr;
    InternalAdHandler::instance = nullptr;
    BriskoXMLReader::mee = nullptr;
    ExitPage::_instance = nullptr;
    MenuAdHandler::_instance = nullptr;
    MoreGamesIcon::instance = nullptr;
    ShareApp::_instance = nullptr;
    ToastMessage::instance = nullptr;
    AudioClipManager::_instance = nullptr;
    BGSoundManager::_instance = nullptr;
    LoopSoundManager::_instance = nullptr;
    CoinCollectingUIEffect::instance = nullptr;
    LevelSelection::_instance = nullptr;
    Menu::_instance = nullptr;
    PageHandler::_instance = nullptr;
    SettingsPage::_instance = nullptr;
    SoundManager::_instance = nullptr;
    TimeMaster::instance = nullptr;
    Upgrade::_instance = nullptr;
    CharacterController::_instance = nullptr;
    FinishPresentation::instance = nullptr;
    GameController::_instance = nullptr;
    GiftHandler::_instance = nullptr;
    HCTCameraView::_instance = nullptr;
    Help::_instance = nullptr;
    LCEffect::_instance = nullptr;
    LevelComplete::_instance = nullptr;
    LevelData::_instance = nullptr;
    LevelFail::_instance = nullptr;
    PlayerManager::_instance = nullptr;
    RunProgress::_instance = nullptr;
    S_CameraShake::_instance = nullptr;
    SavePointHandler::_instance = nullptr;
    TouchControll::_instance = nullptr;

    // The level scene's direct start, the device's notices, clips read from the content.
    scenes::InGameScene::directLevel = 1;
    scenes::InGameScene::directVehicle = 1;
    services::Toasts::Clear();
    // Clips come from the content folder, so ones kept from an earlier session might not match the
    // folder the next one uses.
    scenes::Clips::Forget();
}

}  // namespace app
