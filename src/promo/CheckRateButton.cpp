/*
 * Deactivates its own object on enabling when GameEnumsData::isRadeDone() returns 1.
 */
#include "promo/CheckRateButton.h"

#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"

namespace game {

void CheckRateButton::OnEnable() {
    if (GameEnumsData::isRadeDone() == 1) gameObject()->SetActive(false);
}

}  // namespace game
