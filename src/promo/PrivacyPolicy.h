#pragma once

#include "platform/engine/Component.h"

namespace game {

// The privacy notice of a first launch: accepting it is remembered; declining quits, and
// the notice comes back at the next start.
class PrivacyPolicy : public engine::Component {
  public:
    // Saved under "firstTime"; 0 while absent.
    static int firstTime();
    static void SetFirstTime(int value);

    void CloseMe();
    void CloseApp();
};

}  // namespace game
