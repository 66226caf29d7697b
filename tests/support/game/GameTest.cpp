/*
 * Resets the game's static state on both sides of a test, so nothing carries over, and counts
 * raised hub events by name.
 */
#include "tests/support/game/GameTest.h"

#include "game/core/EventNames.h"
#include "game/core/StaticRecords.h"

#include <algorithm>

GameTest::GameTest() {
    ResetStaticRecords();
    GameEvents::current.Reset();
    hub = engine.CreateObject("GameEvents")->AddComponent<GameEvents>();
}

GameTest::~GameTest() {
    GameEvents::current.Reset();
    ResetStaticRecords();
}

void GameTest::RecordEvents() {
    ForEachHubEvent(*hub, [this](const char *name, GameEvent &event) {
        // The name pointer is captured, not copied, so it must outlive the subscription.
        event.AddCallback(this, [this, name] { raised_events_.push_back(name); });
    });
}

int GameTest::CountRaised(const std::string &event_name) const {
    return static_cast<int>(std::count(raised_events_.begin(), raised_events_.end(), event_name));
}
