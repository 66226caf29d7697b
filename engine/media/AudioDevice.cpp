/*
 * Looks up the engine's audio service and, when none is set, installs a headless device on the
 * engine's clock for later calls to find.
 */
#include "engine/media/AudioDevice.h"

#include "engine/media/HeadlessAudioDevice.h"
#include "engine/scene/Engine.h"

AudioDevice &AudioDevice::Of(Engine &engine) {
    if (auto *device = engine.FindService<AudioDevice>()) {
        return *device;
    }
    auto device = std::make_shared<HeadlessAudioDevice>(engine.GetClock());
    // Taken before the move leaves device empty.
    AudioDevice &ref = *device;
    engine.SetService<AudioDevice>(std::move(device));
    return ref;
}
