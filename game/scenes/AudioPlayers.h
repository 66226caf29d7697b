// The scenes' sound players: the surviving music and sound-effect players that the start-up
// scene creates, and the game scene's found-marker player. Thread: main thread only.
#pragma once

class Engine;

// The music player (object "MusicPlayer", tag "Music") with the three themes, and the
// sound-effect player (object "SoundEffects") with the seven effects, each on its own source.
void BuildAudioPlayers(Engine &engine);

// The game scene's AudioManager (object "FoundMarkerSound") with the found-marker clips.
void BuildFoundMarkerSound(Engine &engine);
