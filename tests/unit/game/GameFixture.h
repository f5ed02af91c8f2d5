/*
 * Gives each test a new world with the game's scenes, an in-memory store and an analytics clock
 * fixed at zero. A test picks a level with Play, moves time on with Frames or Seconds and then
 * looks at the controller or at objects by name.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frontend/Upgrade.h"
#include "levelplay/CharacterController.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/store/MemoryStore.h"
#include "scenes/Content.h"
#include "scenes/InGameScene.h"
#include "scenes/LevelCatalog.h"
#include "scenes/SceneCatalog.h"

// The real game in one process with an in-memory store: the same scenes and engine loop as
// the window, driven frame by frame. Process-wide flags are put back as a fresh launch has them.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::Content::SetRoot(TEST_CONTENT_DIR);
        scenes::Catalog::Load();
        // These are statics and outlive a test, so they are reset before the new world can read
        // them.
        game::GameController::cameFromMenu = false;
        game::GameController::bgSoundIndex = 0;
        game::Help::isShowingHelp = game::Help::isFirstHelp = false;
        game::Help::isRightHelp = game::Help::isLeftHelp = false;
        world = std::make_unique<engine::World>(7);
        analytics = std::make_unique<services::Analytics>([] { return 0.0; });
        services::Services::Install(&store, analytics.get());
        scenes::RegisterScenes(*world);
    }
    void TearDown() override {
        // Destroyed before the services are taken away, as its objects may still use them while
        // they go.
        world.reset();
        services::Services::Install(nullptr, nullptr);
    }

    void Play(int level, int vehicle = 1) {
        // Both choices are set before the load because they are handed to the scene through
        // statics.
        scenes::InGameScene::directLevel = level;
        scenes::InGameScene::directVehicle = vehicle;
        world->LoadSceneNow("InGame");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
    // Adding a half rounds to the nearest frame: 1.13 seconds is 67.8 frames and runs 68.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Valid only once a scene with a GameController is loaded, for instance after Play.
    game::GameController& controller() { return *game::GameController::_instance; }
    engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    }

    services::MemoryStore store;
    std::unique_ptr<services::Analytics> analytics;
    std::unique_ptr<engine::World> world;
};
