/*
 * Compresses samples to Ogg Vorbis in memory and hands the finished bytes to ReplaceFile. Encode
 * writes the three header packets first, then feeds the audio in blocks, calling Drain after each
 * to move finished packets into pages. An empty write marks the end, and a last drain and flush
 * collect what the encoder and the stream still hold.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ReplaceFile.h"

namespace synth {
namespace {

constexpr int kSerial = 0x51195;
constexpr int kBlock = 1024;

// The encoder's state, released whatever way the encoding ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once both dsp and block are initialised, so the destructor leaves them alone when the
    // encoder setup fails early.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kSerial);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        // Teardown runs in reverse: the block depends on dsp, and dsp keeps a pointer to info, so
        // info is cleared last.
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The library structs point at each other and own memory; a copy would share and free it
    // twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// A page points into memory owned by the stream, so its bytes are copied out before the next call
// on that stream.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Moves every block the analysis has ready into pages.
void Drain(Encoder& e, std::string& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        // Packets pass through the bitrate layer even at variable rate. A packet may not fill a
        // page, so pageout can yield nothing until more arrive.
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
        }
    }
}

std::string Encode(const Samples& samples, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) {
        throw std::runtime_error("the Vorbis encoder refused quality " + std::to_string(quality));
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "slipstream_synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;

    std::string out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The audio starts on a page of its own, as players expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452. The count must
        // never be 0 here, since that would end the stream.
        const int count = static_cast<int>(std::min<std::size_t>(kBlock, samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, count);
        for (int i = 0; i < count; ++i) {
            const float s = samples[at + static_cast<std::size_t>(i)];
            // NaN and infinity become silence before they can spread through the encoder's
            // transforms.
            buffer[0][i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        }
        vorbis_analysis_wrote(&e.dsp, count);
        Drain(e, out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
    return out;
}

}  // namespace

void WriteOgg(const std::filesystem::path& path, const Samples& samples, float quality) {
    ReplaceFile(path, Encode(samples, quality));
}

}  // namespace synth
