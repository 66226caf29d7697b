/*
 * Ties the reset button to one level cell: OpenFor stores the cell and rebinds the button, whose
 * press resets that cell and then closes the dialog.
 */
#include "game/menu/ResetUIConfig.h"

#include "engine/ui/Button.h"
#include "game/menu/LevelIndex.h"

void ResetUIConfig::OnEnable() {
    if (SceneObject *cover = blocker.Get()) {
        cover->SetActive(true);
    }
}

void ResetUIConfig::OpenFor(LevelIndex &cell) {
    level = cell.RefAs<LevelIndex>();
    SetConfig();
}

void ResetUIConfig::SetConfig() {
    Button *button = reset.Get();
    if (!button) {
        return;
    }
    // Without this, listeners from earlier openings would pile up and one press would reset
    // repeatedly.
    button->RemoveAllListeners();
    // The listener holds a reference, not a raw pointer, and resolves dialog and cell at the
    // press, doing nothing if either is gone.
    Ref<ResetUIConfig> self = RefAs<ResetUIConfig>();
    button->AddListener([self] {
        if (ResetUIConfig *dialog = self.Get()) {
            if (LevelIndex *cell = dialog->level.Get()) {
                cell->ResetLevelProggres();
            }
        }
    });
    button->AddListener(CallOn(self, &ResetUIConfig::Close));
}

void ResetUIConfig::Close() {
    Owner()->SetActive(false);
    if (SceneObject *cover = blocker.Get()) {
        cover->SetActive(false);
    }
}
