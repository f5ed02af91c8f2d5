#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdScript.h"
#include "app/ProcessState.h"
#include "frontend/PageHandler.h"
#include "frontend/UIInputHandler.h"
#include "frontend/Upgrade.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/services/SandboxPlatform.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/clock/SimClock.h"
#include "platform/services/device/Toasts.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/services/notifications/RecordingPoster.h"
#include "platform/services/store/MemoryStore.h"
#include "scenes/SceneCatalog.h"
#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

// The real game from its start-up scene, with an in-memory store, driven frame by frame.
// Process-wide flags are put back as a fresh launch has them.
class FrontendFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scenes::Content::SetRoot(TEST_CONTENT_DIR);
        scenes::Catalog::Load();
        app::ResetProcessState();
        world = std::make_unique<engine::World>(3);
        analytics =
            std::make_unique<services::Analytics>([this] { return world->time().gameTime; });
        services::Services::Install(&store, analytics.get());
        services::Services::InstallDevice(&clock, &notifications);
        scenes::RegisterScenes(*world);
    }
    void TearDown() override {
        world.reset();
        services::Services::Install(nullptr, nullptr);
        services::Services::InstallDevice(nullptr, nullptr);
    }

    // Launches and waits for the menu, which opens 5 s after start.
    void OpenMenu() {
        world->LoadSceneNow("Startup");
        Seconds(5.05);
        ASSERT_EQ(world->activeScene()->name(), "MainMenu");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.http.Poll();
            world->Frame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // A full click on the topmost active button of that name, as the sim's `press` does.
    void Press(const std::string& name) {
        engine::Button* top = nullptr;
        for (engine::Component* c : world->components()) {
            auto* b = dynamic_cast<engine::Button*>(c);
            if (b && b->isActiveAndEnabled() && b->gameObject()->name == name) top = b;
        }
        ASSERT_NE(top, nullptr) << "no active button " << name;
        top->PointerDown();
        top->PointerUp();
        top->Click();
    }
    // Presses a dispatcher button and lets its action run.
    void PressAndWait(const std::string& name) {
        Press(name);
        Seconds(game::UIInputHandler::kActionDelay + 0.05);
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g && g->activeInHierarchy();
    }

    // No configuration is served: the start-up opens the menu 5 s after the failed download.
    services::SandboxPlatform platform;
    services::MemoryStore store;
    std::unique_ptr<services::Analytics> analytics;
    std::unique_ptr<engine::World> world;
    services::SimClock clock{*services::ParseIsoDateTime(services::SimClock::kDefaultStart),
                             [this] { return world->time().frame; }, engine::TimeState::kFrameRate};
    services::LocalNotifications notifications{
        clock, {}, std::make_unique<services::RecordingPoster>()};
};
