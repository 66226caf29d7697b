// UITextManager: a transient status line of the game screen. On request it shows the lives left
// or the differences found for 2 seconds in its holder (hidden when created). A second request
// within the 2 seconds is cut short by the first one's hide. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class GameManager;
class Text;

class UITextManager : public Behaviour {
public:
    static constexpr float SHOW_SECONDS = 2.0f;

    Ref<Text> textMeshPro;
    Ref<SceneObject> TextHolder;
    // Taken from the same scene object when created.
    Ref<GameManager> gameManager;

    void OnCreate() override;

    // "Current lives N of M".
    void ShowHealthStatus();
    // "Differences found N of 5".
    void ShowDifferencesStatus();
    // Shows the holder, waits 2 seconds, hides it.
    Routine ShowText();

private:
    void ShowLine(const std::string &line);
};
