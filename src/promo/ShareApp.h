#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// Hands the game's store link, with a line inviting a friend, to the device's share sheet.
class ShareApp : public engine::Component {
  public:
    static inline engine::Ref<ShareApp> _instance;

    void Start() override;
    void shareMe();
};

}  // namespace game
