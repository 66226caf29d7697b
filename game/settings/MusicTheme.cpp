/*
 * Passes a theme pick to the settings screen, which is looked up at each call instead of being
 * held. The pick travels by pull: the screen is told of a change and reads index() back.
 */
#include "game/settings/MusicTheme.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/settings/Settings_Manager.h"

namespace {
Settings_Manager *SettingsScreen() {
    return Engine::Current().FindObjectOfType<Settings_Manager>();
}
} // namespace

void MusicTheme::Choose(std::int32_t theme) {
    // Must be stored before ChangeMusicTheme runs, which reads it through index().
    index_ = theme;
    SwitchButtomColor(index_);
    if (Settings_Manager *settings = SettingsScreen()) {
        settings->ChangeMusicTheme();
    }
}

void MusicTheme::CloseWindow() {
    if (Settings_Manager *settings = SettingsScreen()) {
        settings->CloseMusicTheme();
    }
}

void MusicTheme::SwitchButtomColor(std::int32_t i) {
    if (i < 0 || i > 2) {
        return;
    }
    // Button order matches theme numbers: i = 1 gives option2 press_color.
    Ref<Image> *options[] = {&option1, &option2, &option3};
    for (std::int32_t k = 0; k < 3; ++k) {
        if (Image *image = options[k]->Get()) {
            image->color = k == i ? press_color : original_color;
        }
    }
}
