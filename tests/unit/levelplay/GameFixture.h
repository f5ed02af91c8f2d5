/*
 * Runs the game's scenes inside a test, with a new world and store each time, and can swap one
 * level for a text supplied by the test. Such a test calls UseLevel before Play, because the scene
 * is built from whatever the catalogue holds when it loads. The content root is process-wide, so
 * it is put back at the end along with the services.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ProcessState.h"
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
#include "scenes/InGameScene.h"
#include "scenes/SceneCatalog.h"
#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

// The real game in one process with an in-memory store: the same scenes and engine loop as
// the window, driven frame by frame. Process-wide flags are put back as a fresh launch has them.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scenes::Content::SetRoot(TEST_CONTENT_DIR);
        scenes::Catalog::Load();
        // Statics survive from one test to the next, so they are cleared before the new world is
        // made.
        app::ResetProcessState();
        world = std::make_unique<engine::World>(7);
        analytics = std::make_unique<services::Analytics>([] { return 0.0; });
        services::Services::Install(&store, analytics.get());
        scenes::RegisterScenes(*world);
    }
    void TearDown() override {
        world.reset();
        services::Services::Install(nullptr, nullptr);
        // Removing the copy deletes the links themselves and not what they point to, so the
        // shipped content stays.
        if (!contentCopy.empty()) std::filesystem::remove_all(contentCopy);
        scenes::Content::SetRoot(TEST_CONTENT_DIR);
    }

    // Plays level n from the given file text instead of the shipped one: a copy of the
    // content folder (links to everything else) with that one level replaced.
    void UseLevel(int n, const std::string& json) {
        namespace fs = std::filesystem;
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        contentCopy = fs::temp_directory_path() /
                      ("slipstream-content-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a second call in the same test or an earlier run may have left, since
        // creating a link or copying over an existing file would throw.
        fs::remove_all(contentCopy);
        fs::create_directories(contentCopy / "levels");
        // Link targets are used as they stand, so TEST_CONTENT_DIR has to be an absolute path for
        // them to resolve from the new folder.
        for (const auto& entry : fs::directory_iterator(TEST_CONTENT_DIR)) {
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), contentCopy / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(fs::path(TEST_CONTENT_DIR) / "levels")) {
            // Level files are copied, not linked: writing the replacement through a link would
            // overwrite the shipped level.
            fs::copy_file(entry.path(), contentCopy / "levels" / entry.path().filename());
        }
        char name[32];
        // Pads the number to two digits, so 3 gives level03.json.
        std::snprintf(name, sizeof name, "level%02d.json", n);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the catalogue is read again.
        std::ofstream(contentCopy / "levels" / name) << json;
        scenes::Content::SetRoot(contentCopy);
        // SetUp has already loaded the shipped levels, so the replacement counts only after this
        // second load.
        scenes::Catalog::Load();
    }

    void Play(int level, int vehicle = 1) {
        scenes::InGameScene::directLevel = level;
        scenes::InGameScene::directVehicle = vehicle;
        world->LoadSceneNow("InGame");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
    // Rounds to the nearest frame, since a product such as 4.1 times 60 can come out just under
    // 246 and would lose a frame if cut off.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    game::GameController& controller() { return *game::GameController::_instance; }
    engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    }

    // Stays empty unless UseLevel ran, which is how TearDown knows whether there is a folder to
    // remove.
    std::filesystem::path contentCopy;
    services::MemoryStore store;
    std::unique_ptr<services::Analytics> analytics;
    std::unique_ptr<engine::World> world;
};
