// A look object (as a level or vehicles.json gives one) through every art builder, over the
// default looks from content/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art/Art.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "scenes/content/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The world and the default looks are set up on the first input and kept for the later ones,
    // so an input costs only its own parsing and building.
    static engine::World world;
    static bool ready = false;
    if (!ready) {
        art::LoadDefaultLooks(SLIPSTREAM_CONTENT_DIR "/art/defaults.json");
        world.RegisterScene("Fuzz", 0, [](engine::Scene&) {});
        world.LoadSceneNow("Fuzz");
        ready = true;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json look;
    try {
        look = scenes::Content::ParseJson(text, "look.json");
    } catch (const scenes::ContentError&) {
        // Text the parser refuses is a normal outcome. The builders below run outside the try, so
        // an exception from one of them escapes and stops the fuzzer.
        return 0;
    }
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    art::BuildVehicle(look, holder);
    art::BuildTunnel(look, 120, 11, 3, holder);
    art::BuildTrack(look, 16, 120, holder);
    for (const char* kind : {"barrier", "block", "pillar", "gate", "train", "stopper"})
        art::BuildObstacle(kind, engine::Vec3(2.0f), look, holder);
    for (const char* kind : {"fan", "brazier", "plane", "gauge"})
        art::BuildScenery(kind, look, holder);
    engine::GameObject::Destroy(holder);
    // The frame carries out the destruction asked for above; without it the objects of every input
    // would pile up in the static world.
    world.Frame();
    return 0;
}
