/*
 * Checks that PNG and JPEG bytes become RGBA rows and that bad input is refused with a fitting
 * reason. The pictures are made in memory with SDL_image, then cut short or given another size in
 * their header. The refusal cases run through both the direct and the sandboxed decoder, which
 * must give the same reasons.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/pictures/SandboxPictureDecoder.h"
#include "platform/services/pictures/SdlPictureDecoder.h"

namespace services {
namespace {

// A 16x16 picture, red on the top half and blue below, written by SDL_image as PNG or JPEG.
std::string Encoded(bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect top{0, 0, 16, 8};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    std::vector<char> buffer(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, because its position is needed next: it is the
    // number of bytes written into the larger buffer.
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << IMG_GetError();
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// A PNG's signature and header chunk claiming the size, and an end.
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string png = Encoded(false);
    // A PNG opens with 8 signature bytes, a 4-byte length and the letters IHDR, so the width
    // starts at byte 16 and the height at 20, highest byte first: 4097 becomes 00 00 10 01. The
    // chunk's checksum keeps its old value.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

TEST(PictureDecoderTest, PngAndJpegBecomeRgbaRowsFromTheTop) {
    SdlPictureDecoder decoder;
    for (bool jpeg : {false, true}) {
        std::string error;
        auto p = decoder.Decode(Encoded(jpeg), "test", error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->width, 16);
        EXPECT_EQ(p->height, 16);
        ASSERT_EQ(p->rgba.size(), 16u * 16 * 4);
        // A pixel starts at (row * 16 + column) * 4. Rows 2 and 13 lie well away from the colour
        // edge at row 8, and the checks use bounds because JPEG does not keep colours exactly.
        const std::uint8_t* top = &p->rgba[(2 * 16 + 8) * 4];
        const std::uint8_t* bottom = &p->rgba[(13 * 16 + 8) * 4];
        EXPECT_GT(top[0], 200) << jpeg;
        EXPECT_LT(top[2], 60) << jpeg;
        EXPECT_GT(bottom[2], 200) << jpeg;
        EXPECT_EQ(top[3], 255);
    }
}

TEST(PictureDecoderTest, RefusesFromTheHeaderBeforeDecoding) {
    const std::string png = Encoded(false), jpeg = Encoded(true);
    struct Case {
        std::string bytes;
        const char* says;
    };
    // The first 20 bytes of a PNG end between width and height. 0xFFFFFFFF would turn negative in
    // a signed int and must still count as too large.
    const Case cases[] = {
        {"<html>not a picture</html>", "not a PNG or JPEG"},
        {"", "not a PNG or JPEG"},
        {"GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
        {png.substr(0, 20), "cut off"},
        {png.substr(0, png.size() / 2), "cut off"},
        {jpeg.substr(0, 4), "cut off"},
        {jpeg.substr(0, jpeg.size() - 20), "cut off"},
        {PngClaiming(60000, 60000), "larger than 4096x4096"},
        {PngClaiming(4097, 1), "larger than 4096x4096"},
        {PngClaiming(0xFFFFFFFFu, 1), "larger than 4096x4096"},
        {PngClaiming(0, 5), "without pixels"},
    };
    SdlPictureDecoder real;
    SandboxPictureDecoder sandbox;
    for (PictureDecoder* decoder :
         {static_cast<PictureDecoder*>(&real), static_cast<PictureDecoder*>(&sandbox)}) {
        for (const Case& c : cases) {
            std::string error;
            EXPECT_FALSE(decoder->Decode(c.bytes, "test", error)) << c.says;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.says << " -> " << error;
        }
    }
    std::string error;
    // The limit itself is allowed: 4096 passes the header check, where 4097 was refused above.
    const auto header = ReadPictureHeader(PngClaiming(4096, 4096), error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->width, 4096);
    // The header says 4096x4096 but the data holds 16x16: the decoder notices.
    EXPECT_FALSE(real.Decode(PngClaiming(4096, 4096), "test", error));
}

}  // namespace
}  // namespace services
