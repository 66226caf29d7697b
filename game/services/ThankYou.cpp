/*
 * Closes the in-app stage in two steps: record the low rate now, hide the prompt after a delay.
 */
#include "game/services/ThankYou.h"

#include "game/services/RateUsManager.h"
#include "game/services/ServiceHelpers.h"

ThankYou::ThankYou() {
    // Invoke finds the method by this name.
    RegisterMethod("Close", [this] { Close(); });
}

void ThankYou::AutoClose() {
    if (RateUsManager *manager = rateUsManager.Get()) {
        manager->RecordLowRate();
    }
    Invoke("Close", CLOSE_SECONDS);
}

void ThankYou::Close() {
    // Left active under its hidden parent, ready for the next opening.
    SetActiveIfPresent(internal_rate, true);
    // The prompt's root is the in-app panel's parent.
    if (SceneObject *panel = internal_rate.Get(); panel && panel->Parent()) {
        panel->Parent()->SetActive(false);
    }
    Owner()->SetActive(false);
}
