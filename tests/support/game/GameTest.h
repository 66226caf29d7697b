// GameTest: the engine fixture plus the game's process state at its start values: every static
// record back at its defaults and a live event hub (`GameEvents::current`) on a surviving object.
#pragma once

#include "game/core/GameEvents.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    // Records the name of every hub event raised from now on, in order.
    void RecordEvents();
    const std::vector<std::string> &RaisedEvents() const { return raised_events_; }
    int CountRaised(const std::string &event_name) const;

    GameEvents *hub = nullptr;

private:
    std::vector<std::string> raised_events_;
};
