/*
 * Shows the feedback panel on request; with no panel set, the call does nothing.
 */
#include "game/menu/Feedback.h"

void Feedback::OpenFeedback() {
    if (SceneObject *panel = feedback_main_panel.Get()) {
        panel->SetActive(true);
    }
}
