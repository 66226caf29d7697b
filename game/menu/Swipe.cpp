/*
 * Drives the pager once per frame: page positions first, then the easing after a tap, then drag or
 * snap, and the indicators last. scroll_pos ties the steps together: a drag or a tap writes it,
 * and PageWithin turns it into the page that the snap and the indicators use. A tap just records
 * its target and sets runIt; the following updates do the moving. Taps are refused until the first
 * full update has filled pos.
 */
#include "game/menu/Swipe.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"

#include <string>

namespace {
constexpr const char *CLICKED_MARK = "clicked";

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
} // namespace

void Swipe::OnStart() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseSettingScreenHelp();
    }
}

ScrollBar *Swipe::Bar() const {
    SceneObject *object = scrollbar.Get();
    return object ? object->GetComponent<ScrollBar>() : nullptr;
}

// The spacing between neighbouring pages, 0.25 for five pages. One child would divide by zero,
// which the page check in OnUpdate prevents for the calls made from there.
float Swipe::Step() const {
    return 1.0f / static_cast<float>(Owner()->ChildCount() - 1);
}

int Swipe::PageWithin(float half) const {
    for (size_t k = 0; k < pos.size(); ++k) {
        // With five pages and a half-width of 0.125, page 1 covers 0.125 to 0.375, so a position
        // of 0.3 gives 1.
        if (pos[k] - half < scroll_pos && scroll_pos < pos[k] + half) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void Swipe::OnUpdate() {
    int pages = Owner()->ChildCount();
    ScrollBar *bar = Bar();
    if (pages < 2 || !bar) {
        return; // one page has no step
    }
    // 1. page positions
    float step = Step();
    pos.resize(static_cast<size_t>(pages));
    for (int k = 0; k < pages; ++k) {
        pos[static_cast<size_t>(k)] = step * static_cast<float>(k);
    }
    // 2. the second after an indicator tap
    if (runIt) {
        // Runs ahead of the snap, so with no finger down both easings move the bar in the same
        // frame, towards the same page.
        SwipeTarget();
        time += static_cast<float>(Time::Delta());
        if (time > TAP_SECONDS) {
            time = 0;
            runIt = false;
        }
    }
    // 3. a finger down: follow the drag; 4. otherwise snap
    if (Input::GetMouseButton(0)) {
        // scroll_pos is read from the bar just while the finger is down. After release it keeps
        // the last dragged position, so the snap target stays the same while the bar moves.
        scroll_pos = bar->Value();
    } else {
        Snap();
    }
    // 5. indicators
    ShowIndicators();
}

void Swipe::Snap() {
    int k = PageWithin(Step() / 2);
    if (k < 0) {
        return;
    }
    ScrollBar *bar = Bar();
    float target = pos[static_cast<size_t>(k)];
    // Covers a tenth of the remaining distance: from 0 towards 0.5 the bar goes to 0.05, then
    // 0.095. The bar needs no check here, as OnUpdate has already returned if there is none.
    bar->SetValue(Lerp(bar->Value(), target, EASE));
    // With nine pages, page 3 sits at 0.375 and is reported as 3; the cast drops any fraction.
    current_page_num = static_cast<std::int32_t>(target * REPORTED_PAGES_SPAN);
    UpdateFireBaseParmater(current_page_num);
}

void Swipe::ShowIndicators() {
    SceneObject *row = scrollSnapPoints.Get();
    int current = PageWithin(Step() / 2);
    // Both colour entries are indexed below, so a shorter list changes nothing. A position in no
    // page's window leaves the indicators as they were.
    if (!row || current < 0 || colors.size() < 2) {
        return;
    }
    for (int i = 0; i < row->ChildCount(); ++i) {
        SceneObject *indicator = row->GetChild(i);
        SceneObject *dot = indicator ? indicator->GetChild(0) : nullptr;
        auto *image = dot ? dot->GetComponent<Image>() : nullptr;
        if (!image) {
            continue;
        }
        bool is_current = i == current;
        image->color = colors[is_current ? 1 : 0];
        float goal = is_current ? CURRENT_SCALE : OTHER_SCALE;
        dot->local_scale.x = Lerp(dot->local_scale.x, goal, EASE);
        dot->local_scale.y = Lerp(dot->local_scale.y, goal, EASE);
    }
}

void Swipe::UpdateFireBaseParmater(std::int32_t page) {
    // Snap calls this every frame it finds a page, so the comparison keeps the event from
    // repeating. temp starts at -1, which lets page 0 be reported too.
    if (page == temp) {
        return;
    }
    temp = page;
    FireBaseParameters::help_screen_number_CONST = std::to_string(page);
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseHelpScreenVisit();
    }
}

void Swipe::WichBtnClicked(Button *button) {
    SceneObject *indicator = button ? button->Owner() : nullptr;
    SceneObject *row = indicator ? indicator->Parent() : nullptr;
    if (!row) {
        return;
    }
    // The tapped indicator is found among its siblings by a mark on its name.
    tapped_name_ = indicator->name;
    indicator->name = CLICKED_MARK;
    int k = 0;
    while (k < row->ChildCount() && row->GetChild(k)->name != CLICKED_MARK) {
        ++k;
    }
    // The mark is removed here because SwipeTarget, which normally restores the name, is not
    // started for this tap.
    if (k >= static_cast<int>(pos.size())) {
        indicator->name = tapped_name_;
        return; // no page of that number (or the pager has not run yet)
    }
    btnNumber = k;
    takeTheBtn = button->RefAs<Button>();
    time = 0;
    // Moving scroll_pos to the tapped page makes the snap and the indicators choose it from the
    // next update on, before the bar has arrived.
    scroll_pos = pos[static_cast<size_t>(k)];
    FireBaseParameters::help_screen_number_CONST = std::to_string(k);
    runIt = true;
}

void Swipe::SwipeTarget() {
    ScrollBar *bar = Bar();
    // The window is a sixteenth of a step to each side of a page. A tap puts scroll_pos exactly on
    // a page and so passes; a drag that leaves it between pages suspends the extra easing.
    if (bar && PageWithin(Step() / 16) >= 0 && static_cast<size_t>(btnNumber) < pos.size()) {
        float dt = static_cast<float>(Time::Delta());
        // The frame time is the easing factor: a frame of 0.02 seconds covers 2 % of the remaining
        // distance.
        bar->SetValue(Lerp(bar->Value(), pos[static_cast<size_t>(btnNumber)], dt));
    }
    // The mark comes off, so the next tap is found by its own mark.
    if (Button *button = takeTheBtn.Get(); button && button->Owner()->name == CLICKED_MARK) {
        button->Owner()->name = tapped_name_;
    }
}
