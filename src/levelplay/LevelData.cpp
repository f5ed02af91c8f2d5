#include "levelplay/LevelData.h"

#include <cstdio>

#include "levelplay/FinishPresentation.h"
#include "levelplay/GameController.h"
#include "levelplay/SavePointHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

void LevelData::Start() {
    budget_ = timeToReach;
    StartTimer();
    auto& look = engine::World::Current().renderSettings();
    look.fog = true;
    look.fogColor = fogColor;
    look.fogStart = fogStart;
    look.fogEnd = fogEnd;
    if (!finishCam && FinishPresentation::instance) finishCam = FinishPresentation::instance->cam;
}

void LevelData::RestoreTime() {
    timeToReach = budget_;
}

void LevelData::StartTimer() {
    stopTime = false;
    timer_ = StartCoroutine(CountDownFast());
}

void LevelData::StopTimer() {
    // The timer is asked to stop a routine made afresh for the request, so the one already
    // running goes on; the budget is held with `stopTime` instead.
    StopCoroutine(0);
}

engine::Routine LevelData::CountDownFast() {
    // Levels ship without a time limit: then the routine ends before its first tick.
    while (timeLimit) {
        Tick();
        co_await engine::WaitForSeconds{1};
    }
}

void LevelData::Tick() {
    GameController* gc = GameController::_instance.get();
    if (!gc) return;
    if (timeToReach <= 0) {
        if (!SavePointHandler::_instance || !SavePointHandler::_instance->lastSavePoint) {
            gc->ShowLevelFailPopUp();
        } else {
            gc->ShowPrefailPopUp();
        }
        return;
    }
    if (gc->isPreLevelFail || gc->isLevelFail || gc->isLevelComplete || stopTime) return;
    timeToReach -= 1;
    const int whole = static_cast<int>(timeToReach);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    timerFormatted = text;
    if (timeToReachText) {
        timeToReachText->text = timerFormatted;
        timeToReachText->color =
            whole <= 10 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 0, 1};
    }
}

}  // namespace game
