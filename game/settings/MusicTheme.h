// MusicTheme: the settings' theme window, three theme buttons and a close button. A pick
// colours the chosen button and tells the scene's settings screen, which hands the theme to the
// music player. The window does not show the player's theme when it opens: its buttons keep the
// colours of the last pick made in this window. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <cstdint>

class Image;

class MusicTheme : public Behaviour {
public:
    Color original_color{1, 1, 1, 1};
    Color press_color{1, 1, 1, 1};
    Ref<Image> option1;
    Ref<Image> option2;
    Ref<Image> option3;

    // The theme last picked in this window, 0..2.
    std::int32_t index() const { return index_; }

    void Option1() { Choose(0); }
    void Option2() { Choose(1); }
    void Option3() { Choose(2); }
    // Asks the settings screen to close the window (after the button's press animation).
    void CloseWindow();
    // The button of theme `i` gets press_color, the other two original_color; any other `i`
    // changes nothing.
    void SwitchButtomColor(std::int32_t i);

private:
    void Choose(std::int32_t theme);
    std::int32_t index_ = 0;
};
