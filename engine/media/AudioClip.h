// AudioClip: one sound (WAV or Ogg Vorbis) with its name and length. The clip keeps its encoded
// bytes: the SDL backend hands them to SDL_mixer when it plays the clip, and the headless device
// needs only the length. Loading checks the bytes (SDL_LoadWAV for WAV, the Ogg page headers
// for Ogg) without an audio device. OpenFile measures a plain PCM WAV from its header and reads
// its bytes when they are first asked for (start-up lists megabytes of music it does not play).
// Two forms, as for pictures: FromBytes/LoadFile throw DecodeError; the Try forms give nullptr.
// Thread: load anywhere; a clip is immutable once made (its deferred read happens once).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

enum class AudioFormat { Wav, Ogg, Silence };

class AudioClip {
public:
    static std::shared_ptr<const AudioClip> FromBytes(std::span<const std::uint8_t> bytes,
                                                      const std::string &name);
    // The clip is named after the file name without its folder and extension.
    static std::shared_ptr<const AudioClip> LoadFile(const std::string &path);
    static std::shared_ptr<const AudioClip> TryFromBytes(std::span<const std::uint8_t> bytes,
                                                         const std::string &name) noexcept;
    static std::shared_ptr<const AudioClip> TryLoadFile(const std::string &path) noexcept;
    // The clip of the file at `path`, named `name`. A whole PCM WAV (integer or float samples)
    // is checked from its header and read when EncodedBytes is first called; any other file is
    // read and checked at once, as LoadFile does.
    static std::shared_ptr<const AudioClip> OpenFile(const std::string &path,
                                                     const std::string &name);
    static std::shared_ptr<const AudioClip> TryOpenFile(const std::string &path,
                                                        const std::string &name) noexcept;
    // A clip of silence of the given length (tests, placeholders); negative lengths give 0.
    static std::shared_ptr<const AudioClip> Silent(const std::string &name, double seconds);

    const std::string &Name() const { return name_; }
    double LengthSeconds() const { return length_seconds_; }
    AudioFormat Format() const { return format_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // The file as loaded (empty for silence, or when a deferred read fails: logged).
    const std::vector<std::uint8_t> &EncodedBytes() const;

private:
    std::string name_;
    double length_seconds_ = 0;
    AudioFormat format_ = AudioFormat::Silence;
    int channels_ = 0;
    int frequency_ = 0;
    // Set for a clip whose bytes are read when first asked for.
    std::string deferred_path_;
    mutable std::once_flag read_once_;
    mutable std::vector<std::uint8_t> encoded_;
};
