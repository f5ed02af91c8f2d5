// A level file's bytes through the same reader and checks the game uses at start-up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        scenes::Catalog::ParseLevel(scenes::Content::ParseJson(text, "level.json"), "level.json");
    } catch (const scenes::ContentError&) {
    }
    return 0;
}
