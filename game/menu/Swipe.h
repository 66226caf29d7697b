// Swipe: the help pager. Its object's children are the pages, side by side in a horizontal
// scroll view whose scroll bar runs from 0 (first page) to 1 (last page); page k sits at
// k / (n - 1). While a finger is down the strip follows the drag; on release it eases to the
// page whose half-step window holds the position (both bounds strict, so a release exactly on a
// window edge snaps nowhere), 10 % of the way per frame. Tapping a page indicator
// (WichBtnClicked) eases the strip to that page. The current indicator is coloured and grows, the
// others shrink. Each change of the snapped page raises the help-visit event once.
// Needs at least two pages. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

class Button;
class ScrollBar;

class Swipe : public Behaviour {
public:
    static constexpr float EASE = 0.1f;
    static constexpr float CURRENT_SCALE = 1.2f;
    static constexpr float OTHER_SCALE = 0.8f;
    static constexpr float TAP_SECONDS = 1.0f;
    // The reported page is the position times eight: page k of nine pages.
    static constexpr float REPORTED_PAGES_SPAN = 8;

    // Indicator colours: 0 for the other pages, 1 for the current one.
    std::vector<Color> colors;
    // The object carrying the strip's horizontal ScrollBar.
    Ref<SceneObject> scrollbar;
    // The row of indicators: child k is page k's, a button whose first child is its image.
    Ref<SceneObject> scrollSnapPoints;
    float scroll_pos = 0;
    std::vector<float> pos;
    bool runIt = false;
    float time = 0;
    Ref<Button> takeTheBtn;
    std::int32_t btnNumber = 0;
    std::int32_t current_page_num = 0;
    std::int32_t temp = -1;

    void OnStart() override;
    void OnUpdate() override;

    // Bound to each indicator with the indicator's own button.
    void WichBtnClicked(Button *button);
    // The extra easing towards a tapped indicator's page, during the second after the tap.
    void SwipeTarget();
    // Raises the help-visit event for `page` unless it was the last page reported.
    void UpdateFireBaseParmater(std::int32_t page);

private:
    ScrollBar *Bar() const;
    float Step() const;
    // The page whose window of half-width `half` holds scroll_pos, or -1.
    int PageWithin(float half) const;
    void Snap();
    void ShowIndicators();
    // The tapped indicator's name while it is marked "clicked".
    std::string tapped_name_;
};
