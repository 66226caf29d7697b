#include "game/menu/DontDestroy1.h"

#include "engine/scene/Engine.h"

void DontDestroy1::OnCreate() {
    SceneObject *self = Owner();
    if (dontDestroy_instance1 && dontDestroy_instance1.Get() != this) {
        self->GetEngine().Destroy(self);
        return;
    }
    dontDestroy_instance1 = RefAs<DontDestroy1>();
    self->GetEngine().DontDestroyOnLoad(self);
}
