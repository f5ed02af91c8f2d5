/*
 * Checks what PictureCache does with pictures it has to refuse. Two bad PNG files are written to a
 * directory named after the process, asked for over many frames, and then one is replaced by a
 * good file. A decoder that counts its calls shows how often the work is done, and captured stderr
 * shows what is reported. The window is opened first and stays open throughout, because the
 * cache's textures need its GL context.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/Window.h"
#include "platform/backend/render/PictureCache.h"
#include "platform/services/pictures/SdlPictureDecoder.h"

namespace backend {
namespace {

// The real decoder, counting how often it is asked.
class CountingDecoder final : public engine::PictureDecoder {
  public:
    std::shared_ptr<const engine::Picture> Decode(std::string_view bytes, std::string_view source,
                                                  std::string& error) override {
        // Counted before the real call, so a decode that fails counts as well.
        ++calls;
        return real_.Decode(bytes, source, error);
    }
    int calls = 0;

  private:
    services::SdlPictureDecoder real_;
};

std::string Png(int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 128, 255, 255));
    std::vector<char> buffer(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
    // The save was told not to close the stream, so its position can still be read here; it is the
    // length of the PNG, as writing began at 0.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when Write
    // returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> LinesWith(const std::string& log, const std::string& word) {
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(word) != std::string::npos) found.push_back(line);
    return found;
}

// A content picture that is refused (too large by its header, or damaged) is said once, with
// its file, and not read or decoded again while the file stays as it is: the frames around it
// keep their pace. Once the file is replaced by a good picture, it shows.
TEST(PictureCacheTest, ARefusedPictureIsSaidOnceAndReadAgainOnlyOnceItsFileChanges) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    std::string error;
    auto window = Window::Open(o, error);  // for its GL context
    // Without GL the test is skipped, but an error that starts with "renderer:" means GL was there
    // and the renderer failed, which the assertion below reports.
    if (!window && error.rfind("renderer:", 0) != 0) GTEST_SKIP() << error;
    ASSERT_TRUE(window) << error;

    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string huge = Png(16);  // its header then says 20000x20000
    for (int i = 0; i < 4; ++i) {
        // In a PNG the width is at byte 16 and the height at byte 20, highest byte first: 20000
        // becomes 00 00 4E 20. The header's checksum is left as it was, so the expected message
        // has to come from the size.
        huge[16 + i] = static_cast<char>(20000u >> (24 - 8 * i));
        huge[20 + i] = static_cast<char>(20000u >> (24 - 8 * i));
    }
    Write(dir / "huge.png", huge);
    std::string damaged = Png(16);
    // The chunk's data starts 4 bytes after the start of its name, so this changes the third byte
    // of the compressed pixels. The header still gives a valid 16x16, and the fault only appears
    // in decoding.
    damaged[damaged.find("IDAT") + 6] ^= 0x5A;
    Write(dir / "damaged.png", damaged);

    CountingDecoder decoder;
    PictureCache cache(dir, &decoder);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 600; ++frame) {
        cache.NextFrame(nullptr);
        EXPECT_FALSE(cache.Get("huge"));
        EXPECT_FALSE(cache.Get("damaged"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // 1200 requests, but one decode for each file.
    EXPECT_EQ(decoder.calls, 2);
    const auto hugeLines = LinesWith(log, (dir / "huge.png").string());
    ASSERT_EQ(hugeLines.size(), 1u) << log;
    EXPECT_NE(hugeLines[0].find("larger than 4096x4096"), std::string::npos) << hugeLines[0];
    const auto damagedLines = LinesWith(log, (dir / "damaged.png").string());
    ASSERT_EQ(damagedLines.size(), 1u) << log;
    EXPECT_NE(damagedLines[0].find("libpng"), std::string::npos) << damagedLines[0];
    // The cache's own line already holds the word once, so a second line would be libpng printing
    // for itself.
    EXPECT_EQ(LinesWith(log, "libpng").size(), 1u) << "libpng said nothing of its own:\n" << log;

    Write(dir / "huge.png", Png(32));
    // The new file need not be noticed at once, so the cache gets 121 frames. The comma keeps both
    // calls in the loop.
    for (int frame = 0; frame < 121; ++frame) cache.NextFrame(nullptr), cache.Get("huge");
    const Texture* shown = cache.Get("huge");
    ASSERT_TRUE(shown);
    // The two refusals and one decode of the good file, which is then kept from frame to frame.
    EXPECT_EQ(decoder.calls, 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace backend
