/*
 * Ties each scene's name and build index to the static Build function that fills it, passed here
 * without being called.
 */
#include "scenes/SceneCatalog.h"

#include "platform/engine/World.h"
#include "scenes/InGameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/StartupScene.h"

namespace scenes {

void RegisterScenes(engine::World& world) {
    world.RegisterScene("Startup", 0, StartupScene::Build);
    world.RegisterScene("MainMenu", 1, MenuScene::Build);
    world.RegisterScene("InGame", 2, InGameScene::Build);
}

}  // namespace scenes
