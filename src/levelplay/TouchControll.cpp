/*
 * Sets the vehicle's turn flags when a steering button goes down and clears both when one comes
 * up, telling the help about each press first. A missing help or vehicle is simply skipped.
 */
#include "levelplay/TouchControll.h"

#include "levelplay/CharacterController.h"
#include "levelplay/Help.h"
#include "platform/engine/GameObject.h"

namespace game {

void TouchControll::LeftButtonPointerDown() {
    if (Help::_instance) Help::_instance->CheckLeftTouchHelp();
    if (CharacterController* car = CharacterController::_instance.get()) {
        // The newest press wins: the opposite flag is cleared with it.
        car->turnLeft = true;
        car->turnRight = false;
    }
}

void TouchControll::RightButtonPointerDown() {
    if (Help::_instance) Help::_instance->CheckRightTouchHelp();
    if (CharacterController* car = CharacterController::_instance.get()) {
        car->turnRight = true;
        car->turnLeft = false;
    }
}

void TouchControll::PointerUp() {
    if (Help::isFirstHelp && Help::isRightHelp && rightTouchBtn) rightTouchBtn->SetActive(false);
    if (Help::isFirstHelp && Help::isLeftHelp && leftTouchBtn) leftTouchBtn->SetActive(false);
    if (CharacterController* car = CharacterController::_instance.get()) {
        // The side is taken from where the vehicle is at release; exactly 0 counts as the negative
        // side.
        car->moveOffSet = car->currentPosition.x > 0 ? 1 : -1;
        car->turnRight = false;
        car->turnLeft = false;
    }
}

}  // namespace game
