/*
 * Switches between placeholder pages and reports each switch to the ad manager. Opening a page
 * first hides all the others and the ads canvas, then shows the page, and last calls RunActions
 * with the page and the current level number. The menu opens at start, and the level number grows
 * with each completed level.
 */
#include "ads/AdsetupDummyUI.h"

#include "ads/AdScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace game {

void AdsetupDummyUI::Start() {
    OpenMenuPage();
}

void AdsetupDummyUI::CloseAllPages() {
    for (engine::GameObject* page :
         {menu, upgrade, levelselection, ingame, levelcomplete, levelfail}) {
        // Pages left unassigned are skipped, so a partly filled scene still works.
        if (page) page->SetActive(false);
    }
    if (AdsCanvas) AdsCanvas->SetEnabled(false);
}

void AdsetupDummyUI::Open(engine::GameObject* page) {
    CloseAllPages();
    if (page) page->SetActive(true);
}

void AdsetupDummyUI::OpenMenuPage() {
    Open(menu);
    AdScript::RunActions(AdScript::myPage::menu, levelnum);
}

void AdsetupDummyUI::OpenUpgradePage() {
    Open(upgrade);
    AdScript::RunActions(AdScript::myPage::upgrade, levelnum);
}

void AdsetupDummyUI::OpenLevelSelectionPage() {
    Open(levelselection);
    AdScript::RunActions(AdScript::myPage::levelSelection, levelnum);
}

void AdsetupDummyUI::OpenInGame() {
    Open(ingame);
    AdScript::RunActions(AdScript::myPage::inGame, levelnum);
}

void AdsetupDummyUI::ShowLevelCompletePage() {
    CloseAllPages();
    // Raised before the report, so the first completion reports level 1 when starting from 0.
    levelnum += 1;
    if (levelcomplete) levelcomplete->SetActive(true);
    AdScript::RunActions(AdScript::myPage::levelComplete, levelnum);
}

void AdsetupDummyUI::ShowLevelFailPage() {
    Open(levelfail);
    AdScript::RunActions(AdScript::myPage::levelFail, levelnum);
}

void AdsetupDummyUI::RateClicked() {
    if (AdScript::_instance) AdScript::_instance->ShowRatePopup();
}

}  // namespace game
