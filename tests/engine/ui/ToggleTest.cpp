// A toggle flips on click and runs its actions with the new value; a value set from code runs
// them only when it changes (or not at all without notify); the check mark shows the value.
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;

namespace {

class ToggleTest : public EngineTest {
protected:
    ToggleTest() {
        SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
        toggle = ui::MakeToggle(canvas, "Music", ui::Centered({100, 100}), {}, {}, true);
        toggle->on_value_changed.AddListener([this](bool on) { values.push_back(on); });
        check = toggle->Owner()->FindChild("Checkmark");
    }

    Toggle *toggle = nullptr;
    SceneObject *check = nullptr;
    std::vector<bool> values;
    TouchDriver touch{engine};
};

TEST_F(ToggleTest, ClickFlipsTheValueAndFiresWithTheNewValue) {
    EXPECT_TRUE(check->IsActiveSelf());
    touch.TapObject(*toggle->Owner());
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->IsActiveSelf());
    touch.TapObject(*toggle->Owner());
    EXPECT_THAT(values, ElementsAre(false, true));
    EXPECT_TRUE(check->IsActiveSelf());
}

TEST_F(ToggleTest, ValuesSetFromCode) {
    toggle->SetIsOn(true);
    EXPECT_TRUE(values.empty()) << "no change, no actions";
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(check->IsActiveSelf());
    toggle->SetIsOn(true);
    EXPECT_THAT(values, ElementsAre(true));
}

TEST_F(ToggleTest, NotInteractableToggleIgnoresClicks) {
    toggle->interactable = false;
    touch.TapObject(*toggle->Owner());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(values.empty());
}

} // namespace
