#include "game/menu/ActivateAchievmentButtoms.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

void ActivateAchievmentButtoms::OnCreate() {
    if (!achievmentButtoms_instance) {
        achievmentButtoms_instance = RefAs<ActivateAchievmentButtoms>();
        Owner()->GetEngine().DontDestroyOnLoad(Owner());
    } else if (achievmentButtoms_instance.Get() != this) {
        Owner()->GetEngine().Destroy(Owner());
    }
}
