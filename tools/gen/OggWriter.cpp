/*
 * Encodes mono float samples into an Ogg Vorbis file. Three header packets go out first, then the
 * samples are fed in chunks, and the resulting packets pass from the encoder through the Ogg
 * stream, which groups them into pages for the file. A failed write clears a flag but the encoder
 * is still run to its end.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace gen {

namespace {

struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// A short write of either part, as on a full disk, counts as failure.
bool writePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, out) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"),
                                                        std::fclose);
    if (!out) {
        return false;
    }
    Encoder e;
    // One channel, variable bit rate at quality 0.4; anything but 0 means the encoder refuses this
    // setup.
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, 0.4f) != 0) {
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "velmora-content-gen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x56454c4d);  // a fixed serial keeps the output reproducible

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentPacket);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    bool ok = true;
    // Flushing forces the headers out now, so the audio starts on a fresh page as the Vorbis
    // format demands.
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        ok = ok && writePage(out.get(), page);
    }

    constexpr std::size_t kChunk = 1024;
    std::size_t start = 0;
    // The final pass has count 0 and marks the end. 2500 samples go in as 1024, 1024, 452 and then
    // 0; empty input goes straight to the end mark.
    while (true) {
        const std::size_t count = std::min(kChunk, samples.size() - start);
        if (count == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            std::copy_n(samples.data() + start, count, buffer[0]);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
            start += count;
        }
        // Must be drained after each chunk, including the end mark, which releases the last
        // blocks.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) != 0) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    ok = ok && writePage(out.get(), page);
                }
            }
        }
        if (count == 0) {
            break;
        }
    }
    // pageout waits for a well-filled page, so a remainder may still be pending here.
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        ok = ok && writePage(out.get(), page);
    }
    return ok;
}

}  // namespace gen
