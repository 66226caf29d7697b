/*
 * Connects the button on its own object to the scene's FirstTimeManager, reading the manager
 * reference at tap time, so one found after the action was installed still works.
 */
#include "game/menu/FirstTimeHelp.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/menu/FirstTimeManager.h"

void FirstTimeHelp::OnEnable() {
    if (firstTime) {
        return;
    }
    if (auto *manager = Owner()->GetEngine().FindObjectOfType<FirstTimeManager>()) {
        firstTime = manager->RefAs<FirstTimeManager>();
    }
}

void FirstTimeHelp::OnStart() {
    if (help) {
        return; // installed already
    }
    auto *button = Owner()->GetComponent<Button>();
    if (!button) {
        return;
    }
    help = button->RefAs<Button>();
    // The action holds a Ref rather than this, so a tap after the component is gone does nothing.
    Ref<FirstTimeHelp> self = RefAs<FirstTimeHelp>();
    button->AddListener([self] {
        FirstTimeHelp *me = self.Get();
        if (FirstTimeManager *manager = me ? me->firstTime.Get() : nullptr) {
            manager->ShowFirstTimeHelp();
        }
    });
}
