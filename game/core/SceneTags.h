// SceneTags: the tags of scene objects that a scene builder sets and a behaviour looks for, each
// written once so the two sides cannot drift apart. The level cells' state tags ("Level",
// "Unsolved", "Complete") are in Const.
#pragma once

struct SceneTags {
    // The surviving menu canvas, looked up when the menu scene is entered again.
    static constexpr const char *MENU = "Menu";
    // Holders of the settings and statistics panels, and of the black cover.
    static constexpr const char *SETTINGS = "Settings";
    static constexpr const char *ACIEVMENT = "Acievment";
    static constexpr const char *BLACK = "Black";
    // The level grid's content and the logo in its first place.
    static constexpr const char *CONTENT = "Content";
    static constexpr const char *LOGO = "Logo";
    // A difference's hit shape: "Yes" while it lies inside its picture's visible window, "No"
    // otherwise.
    static constexpr const char *YES = "Yes";
    static constexpr const char *NO = "No";
    // The visible window of a picture: a tap on it that finds no difference is a miss.
    static constexpr const char *IMAGE = "Image";
    // The help panel, which the first-run help shows over the menu.
    static constexpr const char *HELP = "Help";
    // The music player's object.
    static constexpr const char *MUSIC = "Music";
    // The menu scene's hidden buttons that load and show an interstitial.
    static constexpr const char *LOAD_AD = "LoadAD";
    static constexpr const char *SHOW_AD = "ShowAD";
};
