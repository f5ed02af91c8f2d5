/*
 * Keeps the newest text and posts it to the device's notices, stamped with the current engine
 * time.
 */
#include "promo/ToastMessage.h"

#include "platform/engine/Time.h"
#include "platform/services/device/Toasts.h"

namespace game {

void ToastMessage::Awake() {
    instance = this;
}

void ToastMessage::showToastOnUiThread(const std::string& text) {
    toastString = text;
    services::Toasts::Post(engine::Time::time(), toastString);
}

}  // namespace game
