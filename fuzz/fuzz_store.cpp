// A store file's bytes opened as the game opens its saved state: checked, read (or set aside as
// damaged), written to and read back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/store/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        // Memory-backed where there is one: each input is a new file and its journal.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = base / "fuzz-store-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
    {
        std::ofstream out(dir / services::SqliteStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto opened = services::SqliteStore::Open(dir, [](const std::string&) {});
    if (!opened.store) return 0;
    for (const services::StoreEntry& e : opened.store->All()) {
        opened.store->GetInt(e.key, -1);
        opened.store->GetString(e.key, "?");
    }
    opened.store->SetInt("totalCoins", 1);
    opened.store->SetString("vehiclePurchased", "100000000000000");
    return 0;
}
