/*
 * Turns a star choice into either a thank-you or a move to the store stage. StarClick paints the
 * stars and stores the choice, Rate acts on it, and each way out closes the prompt or hands over.
 * The rating in star_rate must survive until RaiseStarEvent has read it.
 */
#include "game/services/InternalRate.h"

#include "engine/io/PreferenceStore.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/services/RateUsManager.h"
#include "game/services/ServiceHelpers.h"
#include "game/services/Stars.h"

namespace {

constexpr int STAR_COUNT = 5;

} // namespace

InternalRate::InternalRate() {
    // Rate schedules AutoClose by this text, so the two strings must stay equal.
    RegisterMethod("AutoClose", [this] { AutoClose(); });
    RegisterMethod("DontAskAgain", [this] { DontAskAgain(); });
}

void InternalRate::OnEnable() {
    // Compared exactly: a value such as 0.5 or 2 leaves the stars and the rating as they were.
    double fill = GameManagerData::RateUsFillStarAtStart.load();
    if (fill == 0) {
        StarClick(STAR_COUNT);
    } else if (fill == 1) {
        StarClick(0);
    }
}

void InternalRate::StarClick(std::int32_t n) {
    if (n < 0 || n > STAR_COUNT) {
        return;
    }
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        SceneObject *object = stars[static_cast<size_t>(i)].Get();
        Stars *star = object ? object->GetComponent<Stars>() : nullptr;
        if (!star) {
            continue;
        }
        // With n = 3, indexes 0 to 2 light up and 3 and 4 go dim. Entries without a Stars were
        // skipped above.
        if (i < n) {
            star->ActiveStar();
        } else {
            star->DisableStar();
        }
    }
    // StarClick(0) only dims the stars and keeps star_rate, which is why Rate zeroes it
    // separately.
    if (n >= 1) {
        star_rate = n;
    }
}

void InternalRate::RaiseStarEvent() {
    static constexpr void (GameEvents::*STAR_EVENTS[STAR_COUNT])() = {
        &GameEvents::RateUs1Start, &GameEvents::RateUs2Start, &GameEvents::RateUs3Start,
        &GameEvents::RateUs4Start, &GameEvents::RateUs5Start};
    if (star_rate >= 1 && star_rate <= STAR_COUNT) {
        // Ratings start at 1 and the array at 0: four stars pick index 3, RateUs4Start.
        RaiseOnHub(STAR_EVENTS[star_rate - 1]);
    }
}

void InternalRate::Rate() {
    if (star_rate <= 0) {
        return;
    }
    RaiseOnHub(&GameEvents::RateUsShown);
    FireBaseParameters::Rate_Us_Star_CONST = true;
    if (star_rate != STAR_COUNT) {
        // Thanked, and never asked again.
        RaiseStarEvent();
        SetActiveIfPresent(rate, false);
        SetActiveIfPresent(Dont, false);
        SetActiveIfPresent(Text, false);
        SetActiveIfPresent(thank_you, true);
        // Cleared only after the event was raised; a second Rate call during the thank-you then
        // returns at once unless a star is chosen again.
        star_rate = 0;
        PreferenceStore::Shared().SetInt(dont_ask_again_KEY, 1);
        Invoke("AutoClose", AUTO_CLOSE_SECONDS);
        return;
    }
    // Five stars go on to the store stage.
    RaiseOnHub(&GameEvents::RateUsExternal);
    RaiseStarEvent();
    StarClick(0);
    SetActiveIfPresent(external_rate, true);
    Owner()->SetActive(false);
    star_rate = 0;
}

void InternalRate::AutoClose() {
    StarClick(0);
    // Undoes the hiding done in Rate, so the panel is back in its rating layout before the prompt
    // closes.
    SetActiveIfPresent(Text, true);
    SetActiveIfPresent(rate, true);
    SetActiveIfPresent(thank_you, false);
    SetActiveIfPresent(Dont, true);
    RateUsManager::ClosePrompt(Root());
}

void InternalRate::ClosePopUp() {
    RaiseOnHub(&GameEvents::RateUsShown);
    RaiseOnHub(&GameEvents::RateUsClosed);
    StarClick(0);
    // The manager is optional here: without one nothing is recorded, but the prompt still closes.
    if (RateUsManager *manager = rateUsManager.Get()) {
        manager->RecordLowRate();
    }
    RateUsManager::ClosePrompt(Root());
}

void InternalRate::DontAskAgainClick() {
    RateUsManager::BeginNeverAsk(*this, toggle, DONT_ASK_SECONDS);
}

void InternalRate::DontAskAgain() {
    PreferenceStore::Shared().SetInt(dont_ask_again_KEY, 1);
    StarClick(0);
    RateUsManager::ClosePrompt(Root());
}
