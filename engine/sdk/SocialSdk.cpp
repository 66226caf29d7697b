/*
 * Keeps one SDK object per engine and passes its events to the game: init completion goes through
 * the main-thread queue, while hide and show call the stored callback directly.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/Engine.h"

SocialSdk &SocialSdk::Of(Engine &engine) {
    if (auto *sdk = engine.FindService<SocialSdk>()) {
        return *sdk;
    }
    auto sdk = std::make_shared<SocialSdk>();
    SocialSdk &ref = *sdk;
    engine.SetService<SocialSdk>(std::move(sdk));
    return ref;
}

void SocialSdk::Init(std::function<void()> on_init_complete, HideCallback on_hide) {
    on_hide_ = std::move(on_hide);
    // The queued job holds only a weak reference, so if the object is gone by then, nothing is set
    // and the callback is not run.
    std::weak_ptr<SocialSdk> weak = weak_from_this();
    MainThreadDispatcher::Instance().Post([weak, on_init_complete] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // The failure flag is read when the job runs, so setting it after Init still counts until
        // then.
        self->initialized_ = !self->fail_init_;
        if (on_init_complete) {
            on_init_complete();
        }
    });
}

void SocialSdk::ReportHide() {
    if (on_hide_) {
        on_hide_(false);
    }
}

void SocialSdk::ReportShow() {
    if (on_hide_) {
        on_hide_(true);
    }
}
