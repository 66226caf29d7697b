// DiffStarManager: a strip display that shows exactly one of its prepared state objects (found
// differences 0..5, lives 0..3, a level cell's progress). The owner sets show_index and then
// asks for a refresh; the strip refreshes once by itself when it is first enabled.
// An index outside `stars` hides every state rather than failing. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

class DiffStarManager : public Behaviour {
public:
    // One object per state, from the scene.
    std::vector<Ref<SceneObject>> stars;
    // The state to show.
    int show_index = 0;

    void OnEnable() override;

    // Hides every state object, then shows stars[show_index].
    void UpdateStars();

private:
    bool refreshed_on_enable_ = false;
};
