/*
 * Carries the answers given at the store stage of the rate prompt into the preferences, the live
 * player object and the panels. Counters are written to the store first and then copied to the
 * player if there is one, so both agree. Postponing saves the current level count and accepting
 * zeroes it, while the permanent opt-out is a separate flag that DontAskAgain writes.
 */
#include "game/services/ExternalRate.h"

#include "engine/device/Device.h"
#include "engine/io/PreferenceStore.h"
#include "game/menu/PlayerStats.h"
#include "game/services/RateUsManager.h"
#include "game/services/ServiceHelpers.h"

ExternalRate::ExternalRate() {
    // The name must match the string that Sure passes to Invoke.
    RegisterMethod("DontAskAgain", [this] { DontAskAgain(); });
}

namespace {

// Falls back to the shared player only when the manager is gone; a manager whose Player() is null
// yields null, so callers check the result.
PlayerStats *PlayerOf(const Ref<RateUsManager> &manager) {
    RateUsManager *m = manager.Get();
    return m ? m->Player() : PlayerStats::playerStats.Get();
}

} // namespace

void ExternalRate::NextActivationBookkeeping() {
    std::int32_t count = RateUsManager::LevelProgress();
    PreferenceStore &prefs = PreferenceStore::Shared();
    prefs.SetInt(PlayerStats::EXTERNAL_RATE_KEY, count);
    prefs.SetInt(PlayerStats::LOW_RATE_KEY, 0);
    if (PlayerStats *player = PlayerOf(rateUsManager)) {
        player->Low_rate_level = 0;
        player->low_rate_init = false;
        player->external_RateLevel = count;
    }
}

void ExternalRate::SwitchToSecondPanel() {
    SetActiveIfPresent(internal_rate, false);
    SetActiveIfPresent(SecondExternal, true);
    second = true;
}

void ExternalRate::Sure(const std::string &url) {
    // A link that is not a web or store page is refused (and logged) by the device.
    Device::Of(Owner()->GetEngine()).OpenURL(url);
    RaiseOnHub(&GameEvents::RateUsStore);
    PreferenceStore &prefs = PreferenceStore::Shared();
    prefs.SetInt(PlayerStats::EXTERNAL_RATE_KEY, 0);
    prefs.SetInt(PlayerStats::LOW_RATE_KEY, 0);
    if (PlayerStats *player = PlayerOf(rateUsManager)) {
        player->Low_rate_level = 0;
        player->low_rate_init = false;
        player->external_RateLevel = 0;
        player->external_later_init = false;
    }
    // The opt-out flag is written half a second later, after this panel has already been hidden
    // below.
    Invoke("DontAskAgain", DONT_ASK_SECONDS);
    SetActiveIfPresent(internal_rate, true);
    Owner()->SetActive(false);
    RateUsManager::ClosePrompt(Root());
}

void ExternalRate::Later() {
    RaiseOnHub(&GameEvents::RateUsClosed);
    NextActivationBookkeeping();
    // Read before SwitchToSecondPanel sets `second`, so the first Later still hides this panel.
    if (!second) {
        Owner()->SetActive(false);
    }
    SwitchToSecondPanel();
    RateUsManager::ClosePrompt(Root());
}

void ExternalRate::ClosePopUp() {
    NextActivationBookkeeping();
    SwitchToSecondPanel();
    RaiseOnHub(&GameEvents::RateUsClosed);
    // Turns `internal_rate` back on after SwitchToSecondPanel hid it; Later leaves it off.
    SetActiveIfPresent(internal_rate, true);
    Owner()->SetActive(false);
    RateUsManager::ClosePrompt(Root());
}

void ExternalRate::DontAskAgainClick() {
    RateUsManager::BeginNeverAsk(*this, toggle, DONT_ASK_SECONDS);
}

void ExternalRate::DontAskAgain() {
    PreferenceStore::Shared().SetInt(dont_ask_again_KEY, 1);
    RateUsManager::ClosePrompt(Root());
}
