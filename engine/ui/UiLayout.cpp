#include "engine/ui/UiLayout.h"

#include "engine/scene/Engine.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

void UiLayout::Update(Engine &engine) {
    // Roots by index: a controller must not add roots, but stay safe if one does.
    const auto &roots = engine.Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        std::shared_ptr<SceneObject> root = roots[i];
        if (root->IsActiveInHierarchy()) {
            UpdateTree(*root);
        }
    }
}

void UiLayout::UpdateTree(SceneObject &object) {
    if (auto *rect = object.GetComponent<RectTransform>()) {
        LayoutController::ArrangeObject(object);
        rect->Apply();
    }
    const auto &children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<SceneObject> child = children[i];
        if (child->IsActiveSelf()) {
            UpdateTree(*child);
        }
    }
}
