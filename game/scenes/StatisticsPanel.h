// StatisticsPanel: the contents of the menu's statistics panel: thirteen rows, each a label and
// its value text (Stats<Key>, e.g. StatsLevelPlayed, StatsAverageWinTime), under the two headings
// "Totals" and "Averages"; the two views that fill the values each time the panel is shown; and
// the ActivateAchievmentButtoms that holds the back button and keeps the panel across scene loads.
// Thread: main thread only.
#pragma once

class Button;
class SceneObject;

// Fills the statistics panel: `holder` is the tagged "Acievment" object, `panel` its first child
// (shown and hidden by the menu), `face` the panel's visible card, `back` its back button.
void BuildStatisticsPanel(SceneObject *holder, SceneObject *panel, SceneObject *face,
                          Button *back);
