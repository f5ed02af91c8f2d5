#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The garage. Its last shown vehicle stays readable after the menu scene has gone: the level
// scene plays that vehicle.
class Upgrade : public engine::Component {
public:
    static inline engine::Ref<Upgrade> _instance;

    int charIndex = 0;

    void Awake() override { _instance = this; }
};

}  // namespace game
