/*
 * Checks that the window's opening colour, read from the start-up layout file, matches the loading
 * page, and that an unusable layout yields no colour. The first test compares against the real
 * scene; the second feeds handwritten layouts from a temporary directory.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FrontendFixture.h"
#include "platform/engine/ui/Graphic.h"
#include "scenes/StartupScene.h"

namespace {

using scenes::StartupScene;

// The colour the window opens in is the one the loading page is drawn in: a layout that moved
// or renamed the page would otherwise leave the window a colour of its own until the first frame.
TEST_F(FrontendFixture, TheWindowOpensInTheLoadingPagesColour) {
    world->LoadSceneNow("Startup");
    engine::GameObject* page = engine::GameObject::Find("loadingPage");
    ASSERT_NE(page, nullptr);
    const auto* image = page->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const auto colour = StartupScene::LoadingColour(scenes::Content::root());
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, image->color);
}

TEST(LoadingColour, ALayoutThatCannotTellGivesNoColour) {
    // The process id keeps test processes running side by side out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("slipstream-loading-colour-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ui");
    // Each entry breaks the path to the colour at a different point, from an empty file to a
    // colour with too few digits or an image that is no object.
    const char* layouts[] = {
        "",
        "[1, 2]",
        "{\"children\": {}}",
        "{\"children\": [1, {\"name\": 3}]}",
        "{\"children\": [{\"name\": \"loadingPage\"}]}",
        "{\"children\": [{\"name\": \"loadingPage\", \"image\": {\"color\": 5}}]}",
        "{\"children\": [{\"name\": \"loadingPage\", \"image\": {\"color\": \"#0a0f\"}}]}",
        "{\"children\": [{\"name\": \"loadingPage\", \"image\": [\"#0a0f1f\"]}]}",
    };
    for (const char* layout : layouts) {
        // The temporary stream closes at the end of the statement, so the layout is on disk before
        // it is read. Opening it again replaces the previous one.
        std::ofstream(dir / "ui" / "startup.json") << layout;
        EXPECT_FALSE(StartupScene::LoadingColour(dir)) << layout;
    }
    // The page need not be the first child, and a colour with eight digits is accepted.
    std::ofstream(dir / "ui" / "startup.json")
        << "{\"children\": [{\"name\": \"other\"}, {\"name\": \"loadingPage\", \"image\": "
           "{\"color\": \"#ff000080\"}}]}";
    const auto red = StartupScene::LoadingColour(dir);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->r, 1.0f);
    EXPECT_EQ(red->g, 0.0f);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(StartupScene::LoadingColour(dir)) << "no layout at all";
}

}  // namespace
