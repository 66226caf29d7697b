/*
 * Checks encoded WAV and Ogg Vorbis data, measures its channels, rate and length, and wraps it in
 * a clip. FromBytes picks the reader by the leading magic and copies the bytes in. OpenFile first
 * tries ReadPlainWavHeader on the file's start; on success the clip stores the path and
 * EncodedBytes reads the file later, otherwise the whole file goes through FromBytes. Rejected
 * data is thrown as DecodeError, and the Try methods turn exceptions into nullptr.
 */
#include "engine/media/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/media/DecodeError.h"
#include "engine/media/ImageDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

namespace {

DecodeError Failure(const std::string &name, const std::string &reason) {
    return DecodeError("cannot load sound '" + name + "': " + reason);
}

// The length comes from strlen, so magic must not contain a zero byte.
bool StartsWith(std::span<const std::uint8_t> bytes, const char *magic, size_t at = 0) {
    size_t n = std::strlen(magic);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

// Assembles the value byte by byte, so neither alignment nor the machine's byte order matters: 44
// AC 00 00 gives 44100.
std::uint32_t ReadU32(const std::uint8_t *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Goes from the last byte down because the lowest comes first; eight FF bytes give -1, which
// ReadOgg relies on.
std::int64_t ReadI64(const std::uint8_t *p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | p[i];
    }
    return static_cast<std::int64_t>(v);
}

struct StreamInfo {
    int channels = 0;
    int frequency = 0;
    double seconds = 0;
};

StreamInfo ReadWav(std::span<const std::uint8_t> bytes, const std::string &name) {
    // SDL_RWFromConstMem takes an int length, so a larger size would not survive the cast.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw Failure(name, "data too large");
    }
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8 *buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        throw Failure(name, SDL_GetError());
    }
    // The decoded samples serve as a check; length and spec are enough from here, and freeing now
    // covers the throw below.
    SDL_FreeWAV(buffer);
    int frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frame_bytes <= 0 || spec.freq <= 0) {
        throw Failure(name, "no channels or no sample rate");
    }
    // Integer division drops a partial last frame. With 16-bit stereo a frame is 4 bytes, so
    // 176400 bytes at 44100 Hz are 44100 frames, or 1 second.
    return {spec.channels, spec.freq, double(length / Uint32(frame_bytes)) / spec.freq};
}

// Walks the Ogg pages: the first carries the Vorbis identification header (channels, rate); the
// granule position of the last page is the number of samples per channel.
StreamInfo ReadOgg(std::span<const std::uint8_t> bytes, const std::string &name) {
    StreamInfo info;
    std::int64_t last_granule = -1;
    size_t at = 0;
    bool first = true;
    while (at < bytes.size()) {
        // A page header has 27 fixed bytes, the last being the segment count. The subtraction
        // cannot wrap because at is below the size here.
        if (!StartsWith(bytes, "OggS", at) || bytes.size() - at < 27) {
            throw Failure(name, "damaged Ogg page");
        }
        const std::uint8_t *page = bytes.data() + at;
        size_t segments = page[26];
        if (bytes.size() - at < 27 + segments) {
            throw Failure(name, "truncated Ogg page");
        }
        // The body length is the sum of the segment table, at most 255 * 255 = 65025 bytes.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += page[27 + i];
        }
        size_t body_at = at + 27 + segments;
        if (bytes.size() - body_at < body) {
            throw Failure(name, "truncated Ogg page");
        }
        if (first) {
            if (body < 30 || !StartsWith(bytes, "\x01vorbis", body_at)) {
                throw Failure(name, "not an Ogg Vorbis stream");
            }
            // Seven signature bytes and a four-byte version precede the channel count at 11; the
            // rate follows at 12. A rate above the int range turns negative and is rejected after
            // the loop.
            info.channels = bytes[body_at + 11];
            info.frequency = static_cast<int>(ReadU32(bytes.data() + body_at + 12));
            first = false;
        }
        std::int64_t granule = ReadI64(page + 6);
        // A granule of -1 marks a page on which no packet ends, so the last known position is
        // kept.
        if (granule >= 0) {
            last_granule = granule;
        }
        at = body_at + body;
    }
    if (first || info.channels <= 0 || info.frequency <= 0) {
        throw Failure(name, "no channels or no sample rate");
    }
    info.seconds = last_granule > 0 ? double(last_granule) / info.frequency : 0;
    return info;
}

std::uint16_t ReadU16(const std::uint8_t *p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The bytes read to find a WAV's format and data chunks; a file with more before its samples is
// read whole and checked by SDL.
constexpr size_t WAV_HEADER_BYTES = 4096;
constexpr std::uint16_t WAV_PCM = 1, WAV_FLOAT = 3, WAV_EXTENSIBLE = 0xFFFE;

// The stream of a plain PCM WAV of `file_size` bytes that begins with `head`, when the header
// says plainly what it holds: integer or float samples, a frame size that matches, a data chunk
// that lies whole in the file. Nothing for anything else (SDL_LoadWAV then decides).
std::optional<StreamInfo> ReadPlainWavHeader(std::span<const std::uint8_t> head,
                                             std::uintmax_t file_size) {
    if (!StartsWith(head, "RIFF") || !StartsWith(head, "WAVE", 8)) {
        return std::nullopt;
    }
    std::optional<StreamInfo> format;
    int frame_bytes = 0;
    for (size_t at = 12; at + 8 <= head.size();) {
        std::uint32_t size = ReadU32(head.data() + at + 4);
        size_t body = at + 8;
        // A format chunk cut off by the end of head fails this test; the skip below then leaves
        // head, and the result is empty.
        if (StartsWith(head, "fmt ", at) && size >= 16 && body + size <= head.size()) {
            std::uint16_t code = ReadU16(head.data() + body);
            if (code == WAV_EXTENSIBLE && size >= 26) {
                code = ReadU16(head.data() + body + 24); // the sub-format's first two bytes
            }
            int channels = ReadU16(head.data() + body + 2);
            int rate = static_cast<int>(ReadU32(head.data() + body + 4));
            int align = ReadU16(head.data() + body + 12);
            int bits = ReadU16(head.data() + body + 14);
            bool known =
                (code == WAV_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                (code == WAV_FLOAT && bits == 32);
            // The frame size must agree with the rest, as in 2 channels * 16 bits / 8 = 4. This
            // also makes frame_bytes nonzero for the division below.
            if (!known || channels <= 0 || rate <= 0 || align != channels * bits / 8) {
                return std::nullopt;
            }
            format = StreamInfo{channels, rate, 0};
            frame_bytes = align;
        } else if (StartsWith(head, "data", at)) {
            // A data chunk before the format chunk, or one claiming more than the file holds, is
            // left to SDL. The sum is taken in uintmax_t so that a size near 4 GiB does not wrap.
            if (!format || body + std::uintmax_t{size} > file_size) {
                return std::nullopt;
            }
            format->seconds = double(size / std::uint32_t(frame_bytes)) / format->frequency;
            return format;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes,
                                                      const std::string &name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    StreamInfo info;
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) {
        info = ReadWav(bytes, name);
        clip->format_ = AudioFormat::Wav;
    } else if (StartsWith(bytes, "OggS")) {
        info = ReadOgg(bytes, name);
        clip->format_ = AudioFormat::Ogg;
    } else {
        throw Failure(name, bytes.empty() ? "no data" : "neither WAV nor Ogg");
    }
    clip->channels_ = info.channels;
    clip->frequency_ = info.frequency;
    clip->length_seconds_ = info.seconds;
    // Copied after the checks, so the caller may free its bytes once this returns.
    clip->encoded_.assign(bytes.begin(), bytes.end());
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string &path) {
    return FromBytes(ImageDecoder::ReadFileBytes(path),
                     std::filesystem::path(path).stem().string());
}

std::shared_ptr<const AudioClip> AudioClip::TryFromBytes(std::span<const std::uint8_t> bytes,
                                                         const std::string &name) noexcept {
    try {
        return FromBytes(bytes, name);
    } catch (const std::exception &) {
        return nullptr;
    }
}

std::shared_ptr<const AudioClip> AudioClip::TryLoadFile(const std::string &path) noexcept {
    try {
        return LoadFile(path);
    } catch (const std::exception &) {
        return nullptr;
    }
}

std::shared_ptr<const AudioClip> AudioClip::OpenFile(const std::string &path,
                                                     const std::string &name) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) {
        throw Failure(name, "cannot read " + path);
    }
    std::vector<std::uint8_t> head(
        static_cast<size_t>(std::min<std::uintmax_t>(size, WAV_HEADER_BYTES)));
    // A short read sets the fail bit, and the file is then read whole instead of using a partly
    // filled head.
    in.read(reinterpret_cast<char *>(head.data()), static_cast<std::streamsize>(head.size()));
    std::optional<StreamInfo> info = in ? ReadPlainWavHeader(head, size) : std::nullopt;
    if (!info) {
        return FromBytes(ImageDecoder::ReadFileBytes(path), name);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->format_ = AudioFormat::Wav;
    clip->channels_ = info->channels;
    clip->frequency_ = info->frequency;
    clip->length_seconds_ = info->seconds;
    // A non-empty path is what tells EncodedBytes to read the file; the other ways of making a
    // clip leave it empty.
    clip->deferred_path_ = path;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::TryOpenFile(const std::string &path,
                                                        const std::string &name) noexcept {
    try {
        return OpenFile(path, name);
    } catch (const std::exception &) {
        return nullptr;
    }
}

const std::vector<std::uint8_t> &AudioClip::EncodedBytes() const {
    if (!deferred_path_.empty()) {
        // Threads that arrive during the read wait for it. The catch stays inside the lambda
        // because an escaping exception would leave the flag unset and make the next call read
        // again; as it is, a failure is logged once and the bytes stay empty.
        std::call_once(read_once_, [this] {
            try {
                encoded_ = ImageDecoder::ReadFileBytes(deferred_path_);
            } catch (const std::exception &e) {
                Log::Error("sound '" + name_ + "' stays silent: " + e.what());
            }
        });
    }
    return encoded_;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(const std::string &name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    // The comparison is false for NaN as well, which therefore gives 0.
    clip->length_seconds_ = seconds > 0 ? seconds : 0;
    return clip;
}
