#pragma once

namespace engine {

// The player's wish for less motion on screen: no camera shake, no speed streaks, no flashes,
// slower page transitions. Set by the app from the player's options and by the settings page;
// game code reads it where it moves the view.
struct Accessibility {
    static inline bool reducedMotion = false;
    // How much longer page transitions take while motion is reduced.
    static constexpr float kSlowerTransitions = 1.6f;

    // A transition's duration as the player wants it.
    static float TransitionTime(float seconds) {
        return reducedMotion ? seconds * kSlowerTransitions : seconds;
    }
};

}  // namespace engine
