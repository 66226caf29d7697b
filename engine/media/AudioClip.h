// AudioClip: one sound (WAV or Ogg Vorbis) with its name and length. The clip keeps its encoded
// bytes: the SDL backend hands them to SDL_mixer when it plays the clip, and the headless device
// needs only the length. Loading checks the bytes (SDL_LoadWAV for WAV, the Ogg page headers
// for Ogg) without an audio device.
// Two forms, as for pictures: FromBytes/LoadFile throw DecodeError; the Try forms give nullptr.
// Thread: load anywhere; a clip is immutable once made.
#pragma once

#include <cstdint>
#include <memory>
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
    // A clip of silence of the given length (tests, placeholders); negative lengths give 0.
    static std::shared_ptr<const AudioClip> Silent(const std::string &name, double seconds);

    const std::string &Name() const { return name_; }
    double LengthSeconds() const { return length_seconds_; }
    AudioFormat Format() const { return format_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // The file as loaded (empty for silence).
    const std::vector<std::uint8_t> &EncodedBytes() const { return encoded_; }

private:
    std::string name_;
    double length_seconds_ = 0;
    AudioFormat format_ = AudioFormat::Silence;
    int channels_ = 0;
    int frequency_ = 0;
    std::vector<std::uint8_t> encoded_;
};
