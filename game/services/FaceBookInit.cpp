/*
 * Starts the social SDK from OnCreate and hands it two callbacks, one that ends in an app
 * activation or a log line and one that drives the engine's clock.
 */
#include "game/services/FaceBookInit.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdk/SocialSdk.h"

void FaceBookInit::OnCreate() {
    // The SDK is started once per run: a duplicate only goes.
    if (!ClaimSingleInstance(instance) || !firstTime) {
        return;
    }
    firstTime = false;
    SocialSdk &sdk = SocialSdk::Of(Owner()->GetEngine());
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The callbacks may arrive after this object is destroyed, so they hold a Ref and check it
    // instead of capturing `this`.
    Ref<FaceBookInit> self = RefAs<FaceBookInit>();
    sdk.Init(
        [self] {
            if (FaceBookInit *init = self.Get()) {
                init->InitCallback();
            }
        },
        [self](bool shown) {
            if (FaceBookInit *init = self.Get()) {
                init->OnHideUnity(shown);
            }
        });
}

void FaceBookInit::InitCallback() {
    SocialSdk &sdk = SocialSdk::Of(Owner()->GetEngine());
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        Log::Debug("Failed to Initialize the social SDK");
    }
}

void FaceBookInit::OnHideUnity(bool isGameShown) {
    // A scale of 0 also holds back work timed in scaled time until the game is shown again.
    Owner()->GetEngine().GetClock().SetTimeScale(isGameShown ? 1 : 0);
}
