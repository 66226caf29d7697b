#include "game/play/DiffColliderRestrict.h"

void DiffColliderRestrict::OnCreate() {}
void DiffColliderRestrict::OnUpdate() {}
