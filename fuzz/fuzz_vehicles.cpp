// vehicles.json's bytes through the reader and checks the game uses at start-up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        scenes::Catalog::ParseVehicles(scenes::Content::ParseJson(text, "vehicles.json"),
                                       "vehicles.json");
    } catch (const scenes::ContentError&) {
    }
    return 0;
}
