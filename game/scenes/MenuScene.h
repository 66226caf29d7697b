// The menu scene (build index 1): the button bar with the two other games' logos, the settings
// and statistics panels (found by the tags "Settings" and "Acievment"), the black cover (tag
// "Black", kept across scene loads), the quit confirmation and the feedback panel. The level
// grid, its tabs and label come with the surviving menu canvas of the start-up scene.
#pragma once

class Engine;

// Store pages of the maker's two other games, bound to their logos.
constexpr const char *BORRIK_STORE_URL =
    "https://play.google.com/store/apps/details?id=com.lanternworks.borrik";
constexpr const char *TESSALY_STORE_URL =
    "https://apps.apple.com/app/tessaly-tile-journeys/id6443180275";

void BuildMenuScene(Engine &engine);
