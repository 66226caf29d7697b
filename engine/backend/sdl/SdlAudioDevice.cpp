/*
 * Plays clips on mixer channels once the sound card is open, and passes calls to the headless
 * device if opening failed. Play opens the card when needed, gets the decoded chunk from the
 * cache, starts a channel and records which voice holds it. The other calls find the channel
 * through that record. Before the first open the record is empty, so a call by voice finds no
 * channel and never touches the unset mixer table.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/backend/sdl/MixerLibrary.h"
#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int MIXER_CHANNELS = 16;
int MixVolume(float volume) {
    // Maps 0..1 to the mixer's 0..128, clamped and rounded: 0.5 gives 64, and 1.7 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

bool SdlAudioDevice::Open() {
    if (state_ == State::NotOpened) {
        // Set before the attempt, so each failing branch below leaves it in place and later calls
        // do not try again.
        state_ = State::Unavailable;
        std::string error;
        mix_ = MixerLibrary::Load(error);
        if (!mix_) {
            Log::Error("no audio: " + error);
        } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("no audio: ") + SDL_GetError());
        } else if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Error(std::string("no audio: ") + SDL_GetError());
        } else {
            mix_->AllocateChannels(MIXER_CHANNELS);
            state_ = State::Open;
        }
    }
    return state_ == State::Open;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (state_ != State::Open) {
        return;
    }
    // Playback stops before the chunks are freed, because a playing channel still reads its chunk.
    mix_->HaltChannel(-1);
    for (auto &[clip, entry] : chunks_) {
        mix_->FreeChunk(entry.second);
    }
    mix_->CloseAudio();
}

Mix_Chunk *SdlAudioDevice::Chunk(const std::shared_ptr<const AudioClip> &clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        return it->second.second;
    }
    const auto &bytes = clip->EncodedBytes();
    Mix_Chunk *chunk = nullptr;
    if (!bytes.empty()) {
        SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        chunk = mix_->LoadWAV_RW(rw, 1);
        if (!chunk) {
            Log::Error("cannot decode clip '" + clip->Name() + "': " + SDL_GetError());
        }
    }
    // A failed decode is stored as null too, so it is logged once and not retried. The entry
    // shares ownership of the clip: the key is its address, which a new clip could otherwise reuse
    // and get the wrong chunk.
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

VoiceId SdlAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        return 0;
    }
    if (!Open()) {
        return headless_.Play(std::move(clip), volume, loop);
    }
    Mix_Chunk *chunk = Chunk(clip);
    if (!chunk) {
        return 0;
    }
    // Channel -1 asks for the first free one; a loop count of -1 repeats endlessly and 0 plays
    // once.
    int channel = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0; // every channel busy: the sound is dropped
    }
    mix_->Volume(channel, MixVolume(volume));
    VoiceId voice = ++next_voice_;
    // Replaces the finished voice that last used this channel, so its old id no longer finds a
    // channel. Ids start at 1, which leaves 0 to mean no voice.
    channel_voice_[channel] = voice;
    return voice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    for (const auto &[channel, v] : channel_voice_) {
        if (v == voice) {
            return channel;
        }
    }
    return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (state_ == State::Unavailable) {
        headless_.Stop(voice);
        return;
    }
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        mix_->HaltChannel(channel);
        channel_voice_.erase(channel);
    }
}

void SdlAudioDevice::StopAll() {
    if (state_ != State::Open) {
        headless_.StopAll();
        return;
    }
    mix_->HaltChannel(-1);
    channel_voice_.clear();
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (state_ == State::Unavailable) {
        return headless_.IsPlaying(voice);
    }
    int channel = ChannelOf(voice);
    // The record outlives a sound that ended by itself, so the mixer has to be asked as well.
    return channel >= 0 && mix_->Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (state_ == State::Unavailable) {
        headless_.SetVolume(voice, volume);
        return;
    }
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        mix_->Volume(channel, MixVolume(volume));
    }
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (state_ != State::Open) {
        return;
    }
    if (paused) {
        mix_->Pause(-1);
    } else {
        mix_->Resume(-1);
    }
}
