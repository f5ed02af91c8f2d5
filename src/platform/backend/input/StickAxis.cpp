/*
 * Switches a stick direction on and off at different thresholds; in between, the last direction
 * stays.
 */
#include "platform/backend/input/StickAxis.h"

namespace backend {

int StickAxis::Update(int raw) {
    if (raw >= kOnAt) {
        direction_ = 1;
    } else if (raw <= -kOnAt) {
        // From +1, a reading of 10000 keeps the direction, 8999 centres it and -16000 flips it at
        // once.
        direction_ = -1;
    } else if (direction_ > 0 ? raw < kOffAt : raw > -kOffAt) {
        direction_ = 0;
    }
    return direction_;
}

}  // namespace backend
