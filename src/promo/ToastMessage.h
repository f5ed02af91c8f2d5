#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The game's way to the device's short notices. The text waits in toastString until the
// device shows it; a newer text replaces one not yet shown.
class ToastMessage : public engine::Component {
  public:
    static inline engine::Ref<ToastMessage> instance;

    std::string toastString;

    void Awake() override;
    void showToastOnUiThread(const std::string& text);
};

}  // namespace game
