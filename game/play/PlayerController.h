// PlayerController: the tap input of the game scene. Hit-tests each recognised tap along the
// camera ray and turns it into a find (both pictures), a revisit flash, a miss or nothing, and
// handles the pause screen's resume area. Input is ignored entirely while InputByPlayer is false.
// Thread: main thread only.
#pragma once

#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

class GameManager;
class SceneObject;
class TapManager;
class BoxShape2D;

class PlayerController : public Behaviour {
public:
    // Seconds a revisited difference's flash marks stay visible.
    static constexpr double FLASH_SECONDS = 0.8;
    // Seconds between showing the game screen again and resuming play after a pause.
    static constexpr double RESUME_DELAY = 0.1;

    Ref<GameManager> gameManager;
    bool touchOn = false;
    bool images_touch = false;
    Ref<TapManager> tapManager;
    // Builds one miss mark under the given parent and returns it.
    std::function<SceneObject *(SceneObject &parent)> MissClick_integrator;
    bool isingame = true;
    bool InputByPlayer = true;

    void OnCreate() override;
    void OnUpdate() override;

    // Counts a newly found difference on the controller while playing.
    void FindDiffrence();
    // Counts a miss and spawns the miss mark at world point (x, y).
    void MissClickHandle(float x, float y);
    // Flashes the revisit marks of the difference behind `hit_shape` on both pictures.
    Routine ShowFoundIntegrator(Ref<BoxShape2D> hit_shape);
    // Returns from the pause screen and restores the level timer.
    Routine ExitPause();

private:
    void TapInput();
    // Acts on a recognised tap; false when the tap is ignored.
    bool TapOnPictures();
    void PlayRevisitSound();
    void PauseInput();
    void SelectLeadingPicture();
    RaycastHit2D HitTest() const;
    GameManager *FindGameManager();
};
