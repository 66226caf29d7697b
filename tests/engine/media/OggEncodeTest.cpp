// Ogg Vorbis bytes from the real encoder (libvorbisenc): the clip's length, channels and rate
// must match what was encoded.
#include "engine/media/AudioClip.h"

#include <gtest/gtest.h>

#if GLIMMERFOLD_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Encodes a sine tone to Ogg Vorbis in memory and checks what AudioClip reads from it. Samples go
// in by chunks, the encoder turns them into packets, the Ogg stream gathers packets into pages,
// and each page's bytes are appended to the output. The three header packets must come before any
// audio, and an empty write must end the input so that the last packets come out.
void Append(std::vector<std::uint8_t> &out, const ogg_page &page) {
    // A page only points into the stream's own buffers, so it is copied before the next call on
    // the stream.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// `frames` sample frames of a 440 Hz tone, encoded at quality 0.1.
std::vector<std::uint8_t> EncodeTone(int rate, int channels, long frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.1f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    std::vector<std::uint8_t> out;
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    // Flushing forces out a part-filled page, so the headers end on a page boundary and audio
    // starts on a new page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    const long CHUNK = 1024;
    // With `<=` there is one more pass after the last sample, where n is 0 and marks the end.
    // 55125 frames take 53 passes of 1024, one of 853 and the empty one, whose step of 1 ends the
    // loop.
    for (long done = 0; done <= frames;) {
        long n = std::min(CHUNK, frames - done);
        if (n > 0) {
            float **buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                // The phase comes from the position in the whole clip, so the tone runs on without
                // a jump between chunks.
                float v = 0.3f * std::sin(2 * 3.14159265f * 440 * float(done + i) / float(rate));
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = v;
                }
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n)); // 0 marks the end
        done += n > 0 ? n : 1;
        // One write may complete several blocks or none, so the encoder is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                }
            }
        }
    }
    // ogg_stream_pageout holds packets back until a page is full enough; this takes out any that
    // remain.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // Cleared last, since the encoder state was set up from `info` and refers to it.
    vorbis_info_clear(&info);
    return out;
}

TEST(OggEncodeTest, EncodedVorbisGivesItsLengthChannelsAndRate) {
    struct Case {
        int rate;
        int channels;
        long frames;
    };
    for (const Case &c : {Case{44100, 2, 55125}, Case{22050, 1, 22050 * 3}}) {
        std::vector<std::uint8_t> bytes = EncodeTone(c.rate, c.channels, c.frames);
        auto clip = AudioClip::FromBytes(bytes, "tone");
        EXPECT_EQ(clip->Format(), AudioFormat::Ogg);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        // 55125 / 44100 = 1.25 s and 66150 / 22050 = 3 s. One frame at 44100 Hz lasts about 2.3e-5
        // s, so the tolerance doesn't allow even one frame too many.
        EXPECT_NEAR(clip->LengthSeconds(), double(c.frames) / c.rate, 1e-6);
    }
}

} // namespace
#endif
