// ResetUIConfig: the reset dialog of a completed level. Each opening replaces the reset button's
// actions, so one press resets and starts only the level the dialog was last opened for, once.
// The blocker behind it catches touches while the dialog is up. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Button;
class LevelIndex;

class ResetUIConfig : public Behaviour {
public:
    Ref<Button> reset;
    Ref<LevelIndex> level;
    Ref<SceneObject> blocker;

    // Shows the blocker with the dialog.
    void OnEnable() override;
    // Sets `level` to `cell` and binds the reset button to it (SetConfig). The dialog, not the
    // menu controller, knows the cell's type, so the controller needs no LevelIndex.
    void OpenFor(LevelIndex &cell);
    // Binds the reset button to the reset of `level`.
    void SetConfig();
    // Hides the dialog and the blocker.
    void Close();
};
