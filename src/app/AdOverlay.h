#pragma once

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace services {
class AdSandbox;
}

namespace app {

// The sandbox's advert on show, drawn over everything: the network, the kind, the placement
// and "test advert". An interstitial can be closed after two seconds; a rewarded video counts
// down and can be skipped. The game's frames are held while it is up, so it lives outside the
// game's scenes and is kept up to date by the app, not by components.
class AdOverlay {
  public:
    AdOverlay(engine::World& world, services::AdSandbox& ads) : world_(world), ads_(ads) {}

    // Follows the sandbox: shows, updates or hides the overlay.
    void Update();

  private:
    void Build();

    engine::World& world_;
    services::AdSandbox& ads_;
    engine::Ref<engine::GameObject> root_;
    engine::Image* frame_ = nullptr;
    engine::Text *network_ = nullptr, *kind_ = nullptr, *placement_ = nullptr,
                 *countdown_ = nullptr;
    engine::GameObject *close_ = nullptr, *skip_ = nullptr;
};

}  // namespace app
