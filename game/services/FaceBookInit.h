// FaceBookInit: starts the social platform SDK once per app run (or reports an app activation when
// it is already initialised) and stops the game's clock while the SDK covers the game: the hide
// callback sets the time scale to 0, and back to 1 when the game is shown again.
// The first object becomes the instance and survives scene loads; a later one destroys itself.
// Thread: main thread only (the SDK's callbacks arrive on it).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class FaceBookInit : public Behaviour {
public:
    // The one live object.
    static inline Ref<FaceBookInit> instance;
    // True until the SDK start-up has begun.
    bool firstTime = true;

    void OnCreate() override;

    // The SDK finished initialising: report the app activation, or log the failure.
    void InitCallback();
    // The SDK covers the game (false) or uncovers it (true).
    void OnHideUnity(bool isGameShown);
};
