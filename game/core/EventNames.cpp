/*
 * Expands the hub's event list into one visit per event, pairing each name with its member.
 */
#include "game/core/EventNames.h"

void ForEachHubEvent(GameEvents &hub, const std::function<void(const char *, GameEvent &)> &visit) {
#define GLIMMERFOLD_VISIT_HUB_EVENT(name) visit(#name, hub.name);
    GLIMMERFOLD_HUB_EVENTS(GLIMMERFOLD_VISIT_HUB_EVENT)
#undef GLIMMERFOLD_VISIT_HUB_EVENT
}
