#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// Presents the device's toasts on the kept-alive canvas, drawn over every page. A new toast
// replaces the one showing and starts its own two seconds.
class ToastView : public engine::Component {
  public:
    engine::GameObject* panel = nullptr;
    engine::Text* toastText = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Show(const std::string& text);

  private:
    engine::Routine HideLater();
    engine::RoutineId hiding_ = 0;
};

}  // namespace game
