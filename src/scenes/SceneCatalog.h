#pragma once

namespace engine {
class World;
}

namespace scenes {

// Registers every scene of the game with its builder and build index.
void RegisterScenes(engine::World& world);

}  // namespace scenes
