// The ad objects of the scenes: the surviving SDK driver with the house ads (start-up scene) and
// the menu scene's pacer with its two hidden buttons, tagged "LoadAD" and "ShowAD", bound to the
// live driver's load and show.
#pragma once

class Engine;

// Start-up scene: IronSourceInit, and the two other games as the house ads.
void BuildAdDriver(Engine &engine);
// Menu scene: IronSourceManager and its hidden buttons.
void BuildAdPacer(Engine &engine);
