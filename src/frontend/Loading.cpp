/*
 * Steps the caption through one, two and three dots, half a second each, with a one-frame wait
 * before each round.
 */
#include "frontend/Loading.h"

#include "platform/engine/ui/Graphic.h"

namespace game {

engine::Routine Loading::Cycle() {
    for (;;) {
        co_await engine::NextFrame{};
        for (const char* caption : {"Loading.", "Loading..", "Loading..."}) {
            if (loadingtxt) loadingtxt->text = caption;
            co_await engine::WaitForSeconds{0.5f};
        }
    }
}

}  // namespace game
