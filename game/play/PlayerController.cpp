/*
 * Turns touches into game actions, choosing the path each frame by state. While paused, a press is
 * only checked against the resume area; while playing, the flags touchOn and images_touch select
 * between judging a tap and choosing the leading picture. Both paths use the same hit test. Finds
 * and misses are passed to the GameManager, which keeps the counts, while this class marks the
 * difference, vibrates and spawns the miss mark.
 */
#include "game/play/PlayerController.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneTags.h"
#include "game/core/Settings.h"
#include "game/play/DiffColliderRestrict.h"
#include "game/play/DiffManager.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/TapManager.h"
#include "game/play/UIZoomImage.h"
#include "game/settings/AudioManager.h"

namespace {

// The clip of the game scene's sound player that a revisited difference plays.
constexpr std::int32_t REVISIT_SOUND = 1;

void SetShown(SceneObject *object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void PlayerController::OnCreate() {
    FindGameManager();
    if (auto *taps = Owner()->GetComponent<TapManager>()) {
        tapManager = taps->RefAs<TapManager>();
    }
}

// Looks the manager up once and keeps it; as long as none is found, each call searches again.
// Callers must handle null.
GameManager *PlayerController::FindGameManager() {
    if (!gameManager) {
        if (auto *found = Owner()->GetEngine().FindObjectOfType<GameManager>()) {
            gameManager = found->RefAs<GameManager>();
        }
    }
    return gameManager.Get();
}

void PlayerController::OnUpdate() {
    if (!InputByPlayer) {
        return;
    }
    if (!isingame) {
        PauseInput();
    } else if (!GameManagerData::RateUsActive) {
        TapInput();
    }
}

RaycastHit2D PlayerController::HitTest() const {
    Engine &engine = Owner()->GetEngine();
    const Vec2 point = engine.MainCamera().ScreenToWorld(Input::MousePosition());
    // The first shape along the ray, passing over a difference whose box reaches out of its
    // picture's visible window at this point: there the tap belongs to what lies beneath.
    for (const RaycastHit2D &hit : Physics2D::RaycastAllWorld(engine, point)) {
        auto *restrict = hit.Object()->GetComponent<DiffColliderRestrict>();
        if (!restrict || restrict->IsInWindow(point)) {
            return hit;
        }
    }
    // No shape, but the point is kept; callers test the result before using its object.
    return {nullptr, point};
}

void PlayerController::TapInput() {
    auto *taps = tapManager.Get();
    // A recognised tap takes precedence: images_touch is looked at only when touchOn is false.
    if (touchOn) {
        // An ignored tap keeps the latch until the next touch-down: one tap acted on per press.
        if (TapOnPictures() && taps) {
            taps->action_on = false;
        }
    } else if (images_touch) {
        SelectLeadingPicture();
        if (taps) {
            taps->action_on = false;
        }
    }
}

// Sorts a tap by what it hit: a difference is a find or a revisit, a button or an object tagged NO
// is ignored, and anything else is a miss. With no lives left nothing is judged.
bool PlayerController::TapOnPictures() {
    auto *manager = FindGameManager();
    if (!manager || manager->currentPlayer_hp <= 0) {
        return false;
    }
    RaycastHit2D hit = HitTest();
    if (!hit) {
        return false; // a ray through empty space is no tap on the pictures
    }
    SceneObject *object = hit.Object();
    if (object->tag == SceneTags::YES) {
        auto *diff = object->GetComponent<DiffManager>();
        if (!diff) {
            return false;
        }
        if (diff->isfound) {
            StartRoutine(ShowFoundIntegrator(hit.shape->RefAs<BoxShape2D>()));
            return true;
        }
        auto *mirror = diff->diffManager_mirror.Get();
        // Both halves are marked before the find is counted. Otherwise tapping the same difference
        // on the other picture would count it a second time.
        diff->isfound = true;
        if (mirror) {
            mirror->isfound = true;
        }
        // Records the find by slot, the form in which a continued level restores it. An index
        // outside the list is skipped, but the find still counts.
        if (diff->index >= 0 && static_cast<size_t>(diff->index) < manager->diff_found.size()) {
            manager->diff_found[static_cast<size_t>(diff->index)] = true;
        }
        FindDiffrence();
        diff->ShowFoundIntegration();
        if (mirror) {
            mirror->ShowFoundIntegration();
        }
        return true;
    }
    if (object->GetComponent<Button>() || object->tag == SceneTags::NO) {
        return false;
    }
    Log::Debug("no collider");
    MissClickHandle(hit.point.x, hit.point.y);
    return true;
}

// Makes the touched picture the leader and its mirror the follower, so that Main is not left set
// on both. Touches on anything not tagged IMAGE change nothing.
void PlayerController::SelectLeadingPicture() {
    RaycastHit2D hit = HitTest();
    if (!hit || hit.Object()->tag != SceneTags::IMAGE) {
        return;
    }
    auto *leader = hit.Object()->GetComponentInChildren<UIZoomImage>();
    if (!leader) {
        return;
    }
    leader->Main = true;
    if (auto *mirror = leader->mirror_object.Get()) {
        if (auto *follower = mirror->GetComponentInChildren<UIZoomImage>()) {
            follower->Main = false;
        }
    }
}

void PlayerController::PauseInput() {
    if (!Input::GetMouseButtonDown(0)) {
        return;
    }
    RaycastHit2D hit = HitTest();
    // Only a trigger shape resumes play; a press elsewhere on the pause screen has no effect.
    if (hit && hit.shape->is_trigger) {
        StartRoutine(ExitPause());
    }
}

void PlayerController::FindDiffrence() {
    if (!isingame) {
        return;
    }
    if (auto *manager = FindGameManager()) {
        manager->FindDiffrence();
    }
    if (Settings::vabration) {
        Device::Of(Owner()->GetEngine()).GetVibration().Peek();
    }
}

void PlayerController::MissClickHandle(float x, float y) {
    if (isingame) {
        if (auto *manager = FindGameManager()) {
            manager->MissClick();
        }
    }
    if (Settings::vabration) {
        Device::Of(Owner()->GetEngine()).GetVibration().Nope();
    }
    // The mark is built under this object and then moved to the tapped world point.
    if (MissClick_integrator) {
        if (SceneObject *mark = MissClick_integrator(*Owner())) {
            mark->SetWorldPosition({x, y, 0});
        }
    }
}

Routine PlayerController::ShowFoundIntegrator(Ref<BoxShape2D> hit_shape) {
    if (Settings::vabration) {
        Device::Of(Owner()->GetEngine()).GetVibration().Peek();
    }
    if (Settings::sfx_sounds) {
        PlayRevisitSound();
    }
    DiffManager *diff = hit_shape ? hit_shape->Owner()->GetComponent<DiffManager>() : nullptr;
    if (!diff) {
        co_return;
    }
    // Both marks are held as references across the wait, so the objects hidden afterwards are the
    // ones shown before, and one that has gone is skipped.
    Ref<SceneObject> flash = diff->found_integration_tmp;
    Ref<SceneObject> mirror_flash;
    if (auto *mirror = diff->diffManager_mirror.Get()) {
        mirror_flash = mirror->found_integration_tmp;
    }
    SetShown(flash.Get(), true);
    SetShown(mirror_flash.Get(), true);
    co_await WaitSeconds(FLASH_SECONDS);
    SetShown(flash.Get(), false);
    SetShown(mirror_flash.Get(), false);
}

// Swaps the canvases at once but resumes play only after the delay. Until isingame is set,
// OnUpdate keeps to the pause path, so a tap in that time is judged neither a find nor a miss.
Routine PlayerController::ExitPause() {
    GameManager *manager = FindGameManager();
    GameLevelManager *screens = manager ? manager->gameLevelManager.Get() : nullptr;
    if (screens) {
        SetShown(screens->game_canvas.Get(), true);
        SetShown(screens->pause_canvas.Get(), false);
    }
    co_await WaitSeconds(RESUME_DELAY);
    // Resolved again, because the manager or its screens may have gone during the wait.
    manager = gameManager.Get();
    screens = manager ? manager->gameLevelManager.Get() : nullptr;
    if (manager && screens) {
        manager->current_seconds = screens->time;
    }
    isingame = true;
}

void PlayerController::PlayRevisitSound() {
    if (auto *sounds = Owner()->GetEngine().FindObjectOfType<AudioManager>()) {
        sounds->PlaySound(REVISIT_SOUND);
    }
}
