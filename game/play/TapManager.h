// TapManager: turns the frame's raw touches into taps (short presses, or N short presses within
// half a second) and hands at most one tap at a time to the PlayerController on the same object,
// which runs after it in the same frame (the order is set and explained in BuildTapInput).
// Invariant: the per-finger arrays hold finger ids 0..MAX_FINGERS-1; other ids are ignored.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

class PlayerController;
struct Touch;

class TapManager : public Behaviour {
public:
    static constexpr int MAX_FINGERS = 10;
    // Longest gap between the first counted press and the last one of a multi-tap.
    static constexpr float MULTI_TAP_WINDOW = 0.5f;

    std::vector<float> timeTouchBegan;
    std::vector<bool> touchDidMove;
    float tapTimeThreshold = 0.15f;
    Ref<PlayerController> playerController;
    bool action_on = false;
    std::int32_t tab_count = 0;
    float time = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    void HandleTouch(const Touch &touch);
    void HandleEnded(const Touch &touch);
    void HandOverTap();
};
