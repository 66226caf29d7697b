// The rate prompt of the game scene: a canvas above the game's screens carrying RateUsManager,
// with the prompt (hidden until it opens) under it: the in-app stage (five large stars, the rate
// button, a close button, "Don't ask again", the thank-you panel) and the two store-stage panels.
// Objects a player presses are named for scripts: Star1..Star5, RateButton, RateCloseButton,
// DontAskButton, ThankYouOkButton, StoreSureButton, StoreLaterButton, StoreCloseButton,
// StoreDontAskButton, and the same with "Second" for the second store panel.
#pragma once

class Engine;
class RateUsManager;

// The app's store page, opened by the store stage's "Rate now".
constexpr const char *RATE_STORE_URL =
    "https://play.google.com/store/apps/details?id=com.lanternworks.glimmerfold";
// Canvas order of the prompt: above the win (10), lose (15) and pause (20) screens.
constexpr int RATE_PROMPT_SORT_ORDER = 25;

RateUsManager *BuildRatePrompt(Engine &engine);
