#include "ads/AdScript.h"

#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"

namespace game {

using services::ProgressionStatus;

void AdScript::Awake() { _instance = this; }

void AdScript::RunActions(myPage currentPage, int levelNo) {
    if (_instance) _instance->RunPageActions(currentPage, levelNo);
}

void AdScript::RunPageActions(myPage currentPage, int levelNo) {
    struct Report {
        ProgressionStatus status;
        const char* name;
    };
    Report r;
    switch (currentPage) {
        case myPage::menu: r = {ProgressionStatus::Start, "My_Menu"}; break;
        case myPage::upgrade: r = {ProgressionStatus::Start, "My_Upgrade"}; break;
        case myPage::levelSelection: r = {ProgressionStatus::Start, "My_Levelselection"}; break;
        case myPage::inGame: r = {ProgressionStatus::Start, "My_InGame"}; break;
        case myPage::levelComplete: r = {ProgressionStatus::Complete, "My_LevelComplete"}; break;
        case myPage::levelFail: r = {ProgressionStatus::Fail, "My_LevelFail"}; break;
        case myPage::PrelevelFail: r = {ProgressionStatus::Fail, "My_PreLevelFail"}; break;
        default: return;
    }
    services::Services::analytics().AddProgressionEvent(r.status, r.name + std::to_string(levelNo), "", 0);
}

}  // namespace game
