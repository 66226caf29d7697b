// The rate prompt, in three sections like the other scene builders:
//   1. layout: sizes and places in canvas units (1080 wide), colours and texts
//   2. objects: the canvas with the manager, the prompt's root, the in-app panel with its stars
//      and thank-you panel, the two store panels
//   3. wiring (with the objects): the stages' references and the buttons' actions
#include "game/scenes/RatePromptPanel.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/menu/OpenRelevent.h"
#include "game/scenes/ScenePictures.h"
#include "game/services/ExternalRate.h"
#include "game/services/InternalRate.h"
#include "game/services/RateUsManager.h"
#include "game/services/StarAnimator.h"
#include "game/services/Stars.h"
#include "game/services/ThankYou.h"

#include <string>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
constexpr Vec2 PANEL_SIZE{960, 1300};
constexpr Vec2 CLOSE_SIZE{120, 120};
constexpr Vec2 CLOSE_POSITION{-30, -30};
constexpr Vec2 TITLE_SIZE{680, 100};
// The Y values count from the panel's centre, upwards positive, and name each element's middle. On
// the 1300-unit panel (650 to -650) the title takes 570 to 470, the art 460 to -20, the stars -30
// to -190, the rate button -250 to -390 and the never-ask control -450 to -550. Changing one
// height or Y means checking its neighbours.
constexpr float TITLE_Y = 520;
constexpr Vec2 ART_SIZE{800, 480};
constexpr float ART_Y = 220;
constexpr Vec2 STAR_SIZE{160, 160};
// Centre to centre: a 160-unit star plus a gap of 16. The row is 4 * 176 + 160 = 864 units wide,
// which fits the 960-unit panel.
constexpr float STAR_STEP = 176;
constexpr float STARS_Y = -110;
constexpr Vec2 RATE_SIZE{400, 140};
constexpr float RATE_Y = -320;
constexpr Vec2 DONT_SIZE{420, 100};
constexpr float DONT_Y = -500;
constexpr Vec2 CHECK_SIZE{72, 72};
constexpr float CHECK_GAP = 20;
constexpr Vec2 THANKS_TEXT_SIZE{800, 300};
constexpr float THANKS_TEXT_Y = 150;
constexpr float THANKS_OK_Y = -250;

constexpr Vec2 STORE_SIZE{960, 760};
constexpr Vec2 STORE_TEXT_SIZE{800, 260};
// On the 760-unit store panel (380 to -380) the text takes 300 to 40, the sure button 30 to -110
// and the bottom row, at its tallest, -175 to -285.
constexpr float STORE_TEXT_Y = 170;
constexpr Vec2 SURE_SIZE{460, 140};
constexpr float SURE_Y = -40;
constexpr Vec2 LATER_SIZE{360, 110};
constexpr float LATER_X = -230;
constexpr float LATER_Y = -230;
constexpr Vec2 STORE_DONT_SIZE{400, 100};
// Shares the bottom row with the later button: that one spans -410 to -50 and this one 20 to 420,
// which leaves 70 units between them.
constexpr float STORE_DONT_X = 220;

constexpr float TITLE_FONT = 54;
constexpr float CLOSE_FONT = 72;
constexpr float BODY_FONT = 46;
constexpr float BUTTON_FONT = 48;
constexpr float SMALL_FONT = 38;

constexpr Color DIM{0, 0, 0, 0.65f};
// FACE, BUTTON and the two star colours are passed only as placeholders, so they show when a
// picture is missing or does not decode. DIM, TEXT and PLAIN_BUTTON are applied directly.
constexpr Color FACE{0.98f, 0.95f, 0.88f, 1};
constexpr Color TEXT{0.16f, 0.13f, 0.32f, 1};
constexpr Color BUTTON{1, 1, 1, 1};
constexpr Color PLAIN_BUTTON{0.55f, 0.48f, 0.78f, 1};
constexpr Color STAR_LIT{1.0f, 0.8f, 0.1f, 1};
constexpr Color STAR_EMPTY{0.7f, 0.7f, 0.75f, 1};
} // namespace layout

namespace texts {
constexpr const char *TITLE = "Enjoying Glimmerfold?";
constexpr const char *RATE = "Rate";
constexpr const char *DONT_ASK = "Don't ask again";
constexpr const char *THANKS = "Thank you for your rating!";
constexpr const char *OK = "OK";
constexpr const char *STORE = "Thank you! Would you give Glimmerfold five stars on the store too?";
constexpr const char *SECOND_STORE = "Still enjoying Glimmerfold? A rating on the store helps "
                                     "us make more levels.";
constexpr const char *SURE = "Rate now";
constexpr const char *LATER = "Later";
} // namespace texts

// ---- 2. objects -------------------------------------------------------------------------

Button *PillButton(SceneObject *parent, const std::string &name, const ui::Place &place,
                   const std::string &label, float font_size = layout::BUTTON_FONT) {
    return ui::MakeButton(parent, name, place,
                          LoadScenePictureWhenDrawn("hint_button", layout::BUTTON), label,
                          font_size);
}

// A button that is only its dark label on the panel's face.
Button *PlainButton(SceneObject *panel, const std::string &name, const ui::Place &place,
                    const std::string &label, float font_size) {
    Button *button = ui::MakeButton(panel, name, place, {}, label, font_size);
    // Alpha 0 hides the image without removing or disabling it; its raycast_target stays as
    // MakeButton set it.
    button->Owner()->GetComponent<Image>()->color = {1, 1, 1, 0};
    if (SceneObject *text = button->Owner()->FindChild("Text")) {
        text->GetComponent<::Text>()->color = layout::TEXT;
    }
    return button;
}

// A large cross in the panel's top-right corner, clear of the title.
Button *CloseButton(SceneObject *panel, const std::string &name) {
    return PlainButton(panel, name,
                       ui::Anchored({1, 1}, layout::CLOSE_SIZE, layout::CLOSE_POSITION), "X",
                       layout::CLOSE_FONT);
}

// The never-ask control: its label with a check box at its left.
Button *DontAskButton(SceneObject *panel, const std::string &name, Vec2 size, Vec2 position,
                      Toggle **check) {
    // The button is what takes the press. The box's own image ignores raycasts, so it only shows
    // the state, and callers add the listeners that act on a press. `check` must not be null, as
    // the new toggle is written through it.
    Button *button =
        PlainButton(panel, name, ui::Centered(size, position), texts::DONT_ASK, layout::SMALL_FONT);
    // The label starts right of the box.
    if (SceneObject *label = button->Owner()->FindChild("Text")) {
        // The left inset is 72 + 20 = 92 units, which clears the box anchored to the button's left
        // edge.
        ui::AddRect(*label, ui::Fill(layout::CHECK_SIZE.x + layout::CHECK_GAP, 0, 0, 0));
        label->GetComponent<::Text>()->alignment = TextAlignment::Left;
    }
    *check =
        ui::MakeToggle(button->Owner(), name + "Check", ui::Anchored({0, 0.5f}, layout::CHECK_SIZE),
                       {}, LoadScenePictureWhenDrawn("star_filled", layout::STAR_LIT));
    (*check)->Owner()->GetComponent<Image>()->color = layout::PLAIN_BUTTON;
    (*check)->Owner()->GetComponent<Image>()->raycast_target = false;
    return button;
}

// The prompt is hidden until it opens, so its faces' art is decoded then.
Image *Face(SceneObject *parent, const std::string &name, Vec2 size, const char *art) {
    Image *face = ui::MakeImage(parent, name, ui::Centered(size));
    LoadScenePictureWhenShown(*face, art, layout::FACE);
    return face;
}

::Text *Words(SceneObject *parent, const std::string &name, Vec2 size, float y,
              const std::string &words, float font_size) {
    ::Text *text = ui::MakeText(parent, name, ui::Centered(size, {0, y}), words, font_size,
                                TextAlignment::Center, layout::TEXT);
    // Lets the longer store texts break into lines inside their box instead of running on in one
    // line.
    text->wrap = true;
    return text;
}

// The in-app stage: title, art, five stars, rate, close, never ask; the thank-you panel on top.
InternalRate *BuildInternalStage(SceneObject *root, RateUsManager *manager) {
    // The stage component goes on the panel before any child exists, so each button can be bound
    // to it and each reference stored as soon as its object is made.
    Image *face = Face(root, "InternalRate", layout::PANEL_SIZE, "panel_background");
    SceneObject *panel = face->Owner();
    auto *stage = panel->AddComponent<InternalRate>();
    stage->rateUsManager = manager->RefAs<RateUsManager>();
    // Shared by the star, rate, close and never-ask listeners.
    const Ref<InternalRate> bound = stage->RefAs<InternalRate>();

    ::Text *title = Words(panel, "RateTitle", layout::TITLE_SIZE, layout::TITLE_Y, texts::TITLE,
                          layout::TITLE_FONT);
    title->bold = true;
    // Holds the title's scene object, not its text component, despite the field's name.
    stage->Text = title->Owner()->Self();
    Image *art =
        ui::MakeImage(panel, "RateArt", ui::Centered(layout::ART_SIZE, {0, layout::ART_Y}));
    art->raycast_target = false;
    LoadScenePictureWhenShown(*art, "rate_prompt", layout::FACE);

    // Loaded once and shared by all five stars; each is decoded only when first drawn.
    const Picture empty = LoadScenePictureWhenDrawn("star_empty", layout::STAR_EMPTY);
    const Picture lit = LoadScenePictureWhenDrawn("star_filled", layout::STAR_LIT);
    for (int n = 1; n <= 5; ++n) {
        // Centres the row on the third star: n = 1 gives -352, n = 3 gives 0 and n = 5 gives 352.
        float x = layout::STAR_STEP * static_cast<float>(n - 3);
        Button *star_button =
            ui::MakeButton(panel, "Star" + std::to_string(n),
                           ui::Centered(layout::STAR_SIZE, {x, layout::STARS_Y}), empty);
        SceneObject *star_object = star_button->Owner();
        auto *animator = star_object->AddComponent<StarAnimator>();
        animator->lit_sprite = lit;
        // Added switched off, so the animation waits until something enables it.
        animator->SetEnabled(false);
        auto *star = star_object->AddComponent<Stars>();
        star->star = star_object->Self();
        // The same picture the button starts with, so the star keeps a copy of its unlit look.
        star->original_sprite = empty;
        // Pushed in order, so stars[0] is Star1, while StarClick below receives the number counted
        // from 1.
        stage->stars.push_back(star_object->Self());
        star_button->AddListener(CallOn(bound, &InternalRate::StarClick, n));
    }

    Button *rate = PillButton(panel, "RateButton",
                              ui::Centered(layout::RATE_SIZE, {0, layout::RATE_Y}), texts::RATE);
    rate->AddListener(CallOn(bound, &InternalRate::Rate));
    stage->rate = rate->Owner()->Self();
    CloseButton(panel, "RateCloseButton")->AddListener(CallOn(bound, &InternalRate::ClosePopUp));
    Toggle *check = nullptr;
    Button *dont =
        DontAskButton(panel, "DontAskButton", layout::DONT_SIZE, {0, layout::DONT_Y}, &check);
    // No listener added here ticks the box, unlike in the store panels; the stage reaches it
    // through `toggle`, set below.
    dont->AddListener(CallOn(bound, &InternalRate::DontAskAgainClick));
    stage->Dont = dont->Owner()->Self();
    // DontAskButton has filled `check` by now, so it is no longer null.
    stage->toggle = check->RefAs<Toggle>();

    // The thank-you panel covers the stage; OK records the close and hides the prompt.
    Image *thanks = ui::MakeImage(panel, "ThankYou", ui::Fill());
    LoadScenePictureWhenShown(*thanks, "panel_background", layout::FACE);
    auto *thank_you = thanks->Owner()->AddComponent<ThankYou>();
    thank_you->internal_rate = panel->Self();
    thank_you->rateUsManager = manager->RefAs<RateUsManager>();
    Words(thanks->Owner(), "ThankYouText", layout::THANKS_TEXT_SIZE, layout::THANKS_TEXT_Y,
          texts::THANKS, layout::TITLE_FONT);
    PillButton(thanks->Owner(), "ThankYouOkButton",
               ui::Centered(layout::RATE_SIZE, {0, layout::THANKS_OK_Y}), texts::OK)
        ->AddListener(CallOn(thank_you->RefAs<ThankYou>(), &ThankYou::AutoClose));
    thanks->Owner()->SetActive(false);
    stage->thank_you = thanks->Owner()->Self();
    return stage;
}

// One store-stage panel: its text and the four answers, all bound to `stage`.
void AddStoreAnswers(SceneObject *panel, const std::string &prefix, const char *words,
                     const Ref<ExternalRate> &stage, Toggle **check) {
    // The prefix keeps the two panels' object names apart: "" gives StoreSureButton and "Second"
    // gives SecondStoreSureButton. Scripts find the buttons by these names.
    Words(panel, prefix + "StoreText", layout::STORE_TEXT_SIZE, layout::STORE_TEXT_Y, words,
          layout::BODY_FONT);
    PillButton(panel, prefix + "StoreSureButton",
               ui::Centered(layout::SURE_SIZE, {0, layout::SURE_Y}), texts::SURE)
        ->AddListener(CallOn(stage, &ExternalRate::Sure, std::string(RATE_STORE_URL)));
    PillButton(panel, prefix + "StoreLaterButton",
               ui::Centered(layout::LATER_SIZE, {layout::LATER_X, layout::LATER_Y}), texts::LATER,
               layout::SMALL_FONT)
        ->AddListener(CallOn(stage, &ExternalRate::Later));
    CloseButton(panel, prefix + "StoreCloseButton")
        ->AddListener(CallOn(stage, &ExternalRate::ClosePopUp));
    Button *dont = DontAskButton(panel, prefix + "StoreDontAskButton", layout::STORE_DONT_SIZE,
                                 {layout::STORE_DONT_X, layout::LATER_Y}, check);
    // Each panel ticks its own box; the stage ticks the first panel's.
    dont->AddListener(CallOn((*check)->RefAs<Toggle>(), &Toggle::SetIsOn, true));
    // Both panels report to the same stage. The listener added before this one passes a fixed true
    // instead of flipping the box.
    dont->AddListener(CallOn(stage, &ExternalRate::DontAskAgainClick));
}

// The store stage: its first panel (carrying the stage) and the second, shown on later openings.
ExternalRate *BuildStoreStage(SceneObject *root, RateUsManager *manager, SceneObject *internal) {
    SceneObject *first = Face(root, "ExternalRate", layout::STORE_SIZE, "panel_small")->Owner();
    // The only ExternalRate component sits on the first panel; the second panel has none, and its
    // buttons call this one.
    auto *stage = first->AddComponent<ExternalRate>();
    SceneObject *second = Face(root, "SecondExternal", layout::STORE_SIZE, "panel_small")->Owner();
    stage->internal_rate = internal->Self();
    stage->SecondExternal = second->Self();
    stage->rateUsManager = manager->RefAs<RateUsManager>();
    Toggle *check = nullptr;
    const Ref<ExternalRate> bound = stage->RefAs<ExternalRate>();
    AddStoreAnswers(first, "", texts::STORE, bound, &check);
    // Must be read between the two AddStoreAnswers calls: the second call overwrites `check` with
    // the second panel's box.
    stage->toggle = check->RefAs<Toggle>();
    AddStoreAnswers(second, "Second", texts::SECOND_STORE, bound, &check);
    first->SetActive(false);
    second->SetActive(false);
    return stage;
}

} // namespace

// Builds from the outside in: canvas and manager, dimming root, then the stages under it. The
// manager comes first because both stages keep a reference to it.
RateUsManager *BuildRatePrompt(Engine &engine) {
    SceneObject *canvas = ui::MakeCanvas(engine, "RateUsCanvas", RATE_PROMPT_SORT_ORDER);
    auto *manager = canvas->AddComponent<RateUsManager>();
    // The root dims the game and takes every press, so nothing under the prompt reacts.
    Image *root_image = ui::MakeImage(canvas, "RateUsPopUp", ui::Fill(), {}, layout::DIM);
    SceneObject *root = root_image->Owner();
    manager->RateUsPopUp = root->Self();

    InternalRate *internal = BuildInternalStage(root, manager);
    // Adds ExternalRate and then SecondExternal, which leaves the latter as the root's last child.
    // The opening check below relies on that place, so a panel added to the root after this would
    // take it.
    ExternalRate *store = BuildStoreStage(root, manager, internal->Owner());
    // The stages refer to each other. The store stage got its link while being built; this one has
    // to wait until the store stage exists.
    internal->external_rate = store->Owner()->Self();
    // Each opening shows the in-app stage unless the second store panel (the last child) is in.
    root->AddComponent<OpenRelevent>()->internal_rateus = internal->Owner()->Self();
    // Only the root is hidden. The canvas, and the manager on it, stay active, and the manager
    // holds the root in RateUsPopUp. The in-app panel is left active under the root, while both
    // store panels are already hidden.
    root->SetActive(false);
    return manager;
}
