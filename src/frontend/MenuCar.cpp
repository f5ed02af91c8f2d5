/*
 * Moves a scenery set to its own marker when the collider just entered has the matching spawner
 * name; other names do nothing.
 */
#include "frontend/MenuCar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace game {

namespace {
void MoveTo(engine::GameObject* set, const engine::GameObject* marker) {
    // Copies the position alone, and leaves the set in place if either object is missing.
    if (set && marker) set->transform.SetPosition(marker->transform.position());
}
}  // namespace

void MenuCar::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject()->name;
    if (name == "ThemeTwoSpawner") {
        MoveTo(environmentSet_2, enviTwoSpawnPoint);
    } else if (name == "ThemeOneSpawner") {
        MoveTo(environmentSet_1, enviOneSpawnPoint);
    }
}

}  // namespace game
