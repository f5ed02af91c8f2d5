#pragma once

#include <filesystem>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace scenes {

// The start-up scene (build index 0): the ad manager and its canvas, kept alive for the whole
// run, with the loading page shown until the menu opens.
class StartupScene {
  public:
    static void Build(engine::Scene& scene);
    // With --ad-test the kept-alive canvas also carries the ad test panels.
    static inline bool adTest = false;
    // The loading page's background colour in the content folder `content`, read before the
    // scene is built (the window shows it from the moment it opens); nothing when the layout
    // cannot tell, which the scene's own build then reports.
    static std::optional<engine::Color> LoadingColour(const std::filesystem::path& content);
};

}  // namespace scenes
