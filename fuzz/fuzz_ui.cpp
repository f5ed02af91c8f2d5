// A UI layout file's bytes built into a canvas of objects, as a scene builds its pages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "scenes/UiBuilder.h"
#include "scenes/content/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World world;
    static bool ready = false;
    if (!ready) {
        world.RegisterScene("Fuzz", 0, [](engine::Scene&) {});
        world.LoadSceneNow("Fuzz");
        ready = true;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    try {
        scenes::UiTree ui(scenes::Content::ParseJson(text, "ui/layout.json"), "ui/layout.json",
                          holder);
        ui.Object("Play");  // a name a scene looks up, usually missing
    } catch (const scenes::ContentError&) {
    }
    engine::GameObject::Destroy(holder);
    world.Frame();  // carries out the destruction
    return 0;
}
