#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

struct Toast {
    double t;  // game time when posted
    std::string text;
};

// The device's short notices. The game posts a text; whoever presents toasts on this platform
// shows it over everything for about two seconds. Every toast posted stays listed, so that the
// headless runner can report it.
class Toasts {
  public:
    static constexpr float kShownSeconds = 2;

    static void Post(double gameTime, const std::string& text);
    static const std::vector<Toast>& posted();
    // Who draws toasts, one at a time; without one they are only listed.
    static void SetPresenter(std::function<void(const std::string&)> presenter);
    // A fresh launch has posted nothing.
    static void Clear();
};

}  // namespace services
