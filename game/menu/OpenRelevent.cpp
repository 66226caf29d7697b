/*
 * Walks the owner's children on enable; with one shown and then one hidden, the view ends up
 * shown.
 */
#include "game/menu/OpenRelevent.h"

#include "game/menu/GetChildList.h"

void OpenRelevent::OnEnable() {
    SceneObject *view = internal_rateus.Get();
    if (!view) {
        return;
    }
    for (SceneObject *child : GetChildList::GetAllChilds(Owner())) {
        view->SetActive(!child->IsActiveSelf());
    }
}
