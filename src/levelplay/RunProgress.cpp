/*
 * Turns the vehicle's z position into a whole percent of the way between the start and the level's
 * finish line. Start has to measure both ends first, since LateUpdate does nothing until the
 * finish lies beyond the start. The percent stays in its field, where the fail page reads it.
 */
#include "levelplay/RunProgress.h"

#include <algorithm>
#include <cmath>

#include "levelplay/GameController.h"
#include "levelplay/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace game {

std::string RunProgress::Format(int percent) {
    return std::to_string(percent) + " %";
}

void RunProgress::Start() {
    const GameController* gc = GameController::_instance.get();
    if (gc && gc->myPlayer) startZ_ = gc->myPlayer->transform.position().z;
    const LevelData* level = LevelData::_instance.get();
    if (!level) return;
    finishZ_ = level->finishLine;
    if (!track || !saveMark || finishZ_ <= startZ_) return;
    for (float z : level->savePoints) {
        engine::GameObject* mark = saveMark(track);
        auto* rt = mark->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // A start at 0, a finish at 200 and a save point at 50 give 0.25; points outside the run
        // land on the bar's ends.
        const float at = std::clamp((z - startZ_) / (finishZ_ - startZ_), 0.0f, 1.0f);
        rt->anchorMin = rt->anchorMax = engine::Vec2(at, 0.5f);
        mark->transform.localPosition = engine::Vec3(0.0f);
    }
}

void RunProgress::LateUpdate() {
    const GameController* gc = GameController::_instance.get();
    if (!gc || !gc->myPlayer || finishZ_ <= startZ_) return;
    // The line's trigger is met by the vehicle's nose: from then on the run is all done.
    if (gc->isLevelComplete) {
        percent = 100;
    } else {
        const float share = (gc->myPlayer->transform.position().z - startZ_) / (finishZ_ - startZ_);
        // The floor turns 0.649 into 64, and the cap at 99 leaves 100 to the completed level.
        percent = std::clamp(static_cast<int>(std::floor(share * 100)), 0, 99);
    }
    if (progressBar) progressBar->text = Format(percent);
    if (progressFill) progressFill->SetFillAmount(static_cast<float>(percent) / 100);
}

}  // namespace game
