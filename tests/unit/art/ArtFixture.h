#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace art::testing {

// A running world with a root to build under.
class ArtTest : public ::testing::Test {
  protected:
    engine::World world;
    engine::GameObject* root = engine::GameObject::Create("root");
};

// Looks that between them reach every body shape, roof, stripe style, spoiler and wheel count.
inline const nlohmann::json kVehicleLooks = nlohmann::json::parse(R"([
  {"shape": "hatch", "roof": "closed"},
  {"shape": "sports", "spoiler": true, "stripes": "side"},
  {"shape": "buggy", "roof": "cage", "wheels": 6},
  {"shape": "muscle", "roof": "open", "spoiler": true},
  {"shape": "truck", "wheels": 6, "stripes": "center"},
  {"shape": "formula"}
])");

}  // namespace art::testing
