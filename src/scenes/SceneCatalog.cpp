#include "scenes/SceneCatalog.h"

#include "platform/engine/World.h"
#include "scenes/InGameScene.h"

namespace scenes {

void RegisterScenes(engine::World& world) { world.RegisterScene("InGame", 2, InGameScene::Build); }

}  // namespace scenes
